/*
 * Checks that pictures Qt cannot draw survive RTF reading and writing. Most tests wrap the small
 * Windows metafile from TinyWmf in a \pict group, as hex through Hex or as raw bytes after \bin,
 * and read it with ReadRtf. They then find the pictures with ObjectFormats and check each one's
 * image format, RtfProp properties and frame image. Each test writes the document with WriteRtf,
 * sometimes with RtfWriteOptions, and looks for the original picture group in the output byte for
 * byte. The rows cover shown sizes, the places pictures stand, objects with result pictures, and
 * shppict and nonshppict twins.
 */
#include "editor/rtf/RtfFormatProperties.h"
#include "editor/rtf/RtfReader.h"
#include "editor/rtf/RtfWriter.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QFile>

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QtTest>

// Pictures Qt cannot draw (Windows and enhanced metafiles, QuickDraw and OS/2
// pictures) are kept byte for byte and shown as a frame of their size.
namespace {

// A Windows metafile as RTF holds it (without the placeable header): the
// header, a window of 100 x 50 units with a rectangle in it, and the end record.
QByteArray TinyWmf() {
  QByteArray b;
  // w16 appends a 16-bit value low byte first, and w32 writes its low half first, so w16(0x0300)
  // appends the bytes 00 03.
  const auto w16 = [&b](quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
  };
  const auto w32 = [&w16](quint32 v) {
    w16(quint16(v & 0xFFFF));
    w16(quint16(v >> 16));
  };
  // These are the sizes in words that the four records below give in their first w32: 5, 5, 7 and
  // 3. Added to the 9 header words they give the total of 29 written after the version.
  const quint32 recordWords = 5 + 5 + 7 + 3;
  w16(1);      // in memory
  w16(9);      // header words
  w16(0x0300); // version
  w32(9 + recordWords);
  w16(0); // objects
  w32(7); // largest record
  w16(0);
  w32(5), w16(0x020B), w16(0), w16(0);                    // SetWindowOrg 0, 0
  w32(5), w16(0x020C), w16(50), w16(100);                 // SetWindowExt 100 x 50
  w32(7), w16(0x041B), w16(50), w16(100), w16(0), w16(0); // Rectangle
  w32(3), w16(0);                                         // end
  return b;
}

QByteArray Png() {
  // A 4 x 2 red image saved as PNG, a picture Qt can draw, used in the twin rows.
  QImage image(4, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray Hex(const QByteArray &bytes) {
  QByteArray hex = bytes.toHex();
  // A break goes in after every 64 hex digits, and the step is 66 because each inserted \r\n adds
  // two characters. For 130 digits the breaks go in at 64 and 130, leaving lines of 64, 64 and 2.
  for (qsizetype at = 64; at < hex.size(); at += 66)
    hex.insert(at, "\r\n");
  return hex;
}

void Load(QTextDocument &doc, const QByteArray &rtf) {
  QTextCursor cursor(&doc);
  QVERIFY(ReadRtf(rtf, cursor));
}

QList<QTextCharFormat> ObjectFormats(const QTextDocument &doc) {
  QList<QTextCharFormat> formats;
  // Each object replacement character in a fragment gives one entry, so two pictures in one
  // fragment give two formats, in document order.
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      for (const QChar c : it.fragment().text())
        if (c == QChar::ObjectReplacementCharacter)
          formats.append(it.fragment().charFormat());
  return formats;
}

} // namespace

class TestRtfMetafiles : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void keptAndShownAsAFrame_data();
  void keptAndShownAsAFrame();
  void keptInEveryPlaceAPictureCanStand_data();
  void keptInEveryPlaceAPictureCanStand();
  void objectKeepsItsResultPicture();
  void twinForOlderReadersIsKept_data();
  void twinForOlderReadersIsKept();
  void wordDocumentKeepsEveryPicture();
  void noObjectsStillWritesMetafiles();
};

void TestRtfMetafiles::keptAndShownAsAFrame_data() {
  QTest::addColumn<QByteArray>("group");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QSizeF>("shown");
  const QByteArray wmf = Hex(TinyWmf());
  // Goal sizes are in twips: 1500 x 750 is expected to show at 100 x 50, which is 15 twips to a
  // pixel.
  QTest::newRow("wmf with goal size")
      << "{\\pict\\wmetafile8\\picw2646\\pich1323\\picwgoal1500\\pichgoal750 " + wmf + "}"
      << "wmf" << QSizeF(100, 50);
  // picscalex50 and picscaley200 scale the shown size to 50 and 200 percent, so 100 x 50 becomes
  // 50 x 100.
  QTest::newRow("wmf scaled")
      << "{\\pict\\picscalex50\\picscaley200\\wmetafile8\\picw2646\\pich1323\\picwgoal1500\\pichgoal750\r\n" +
             wmf + "}"
      << "wmf" << QSizeF(50, 100);
  // Without a goal size a metafile's extent is in hundredths of a millimetre.
  QTest::newRow("wmf without goal size") << "{\\pict\\wmetafile8\\picw2646\\pich1323 " + wmf + "}"
                                         << "wmf" << QSizeF(100, 50);
  // 3000 x 1500 twips show at 200 x 100, and the short hex data is kept as it stands.
  QTest::newRow("emf") << QByteArray("{\\pict\\emfblip\\picw5292\\pich2646\\picwgoal3000\\pichgoal1500 "
                                     "0100000084000000}")
                       << "emf" << QSizeF(200, 100);
  // This row has only picw and pich, and 40 x 30 is expected as given.
  QTest::newRow("quickdraw") << QByteArray("{\\pict\\macpict\\picw40\\pich30 1122334455}") << "pict"
                             << QSizeF(40, 30);
  // This row has only goal sizes: 600 x 300 twips give 40 x 20.
  QTest::newRow("os2 metafile") << QByteArray("{\\pict\\pmmetafile4\\picwgoal600\\pichgoal300 d7cdc69a}")
                                << "pmf" << QSizeF(40, 20);
  // \bin is followed by the byte count and a space, then the raw bytes instead of hex.
  QTest::newRow("binary data") << "{\\pict\\wmetafile8\\picwgoal1500\\pichgoal750\\bin" +
                                      QByteArray::number(TinyWmf().size()) + " " + TinyWmf() + "}"
                               << "wmf" << QSizeF(100, 50);
}

void TestRtfMetafiles::keptAndShownAsAFrame() {
  QFETCH(QByteArray, group);
  QFETCH(QString, kind);
  QFETCH(QSizeF, shown);
  QTextDocument doc;
  Load(doc, "{\\rtf1\\ansi before " + group + " after\\par}");
  // The picture takes one object replacement character between the surrounding words.
  QCOMPARE(doc.toPlainText(), QString("before ") + QChar::ObjectReplacementCharacter + " after");
  const QList<QTextCharFormat> objects = ObjectFormats(doc);
  QCOMPARE(objects.size(), 1);
  QVERIFY2(objects[0].isImageFormat(), "the picture takes its place in the layout");
  const QTextImageFormat image = objects[0].toImageFormat();
  QCOMPARE(QSizeF(image.width(), image.height()), shown);
  QCOMPARE(image.stringProperty(RtfProp::PictureKind), kind);
  // The frame is fetched as the document's image resource under the format's name, and it must
  // have the shown size.
  const QImage frame = doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
  QCOMPARE(frame.size(), shown.toSize());
  QVERIFY2(frame.pixelColor(0, 0) != frame.pixelColor(frame.width() / 2, frame.height() / 2),
           "a frame: its edge differs from its inside");

  const QByteArray written = WriteRtf(doc);
  // The written RTF must contain the group exactly as read, and reading it again must store that
  // same group in OpaqueGroup.
  QVERIFY2(written.contains(group), written.constData());
  QTextDocument again;
  Load(again, written);
  QCOMPARE(ObjectFormats(again).value(0).property(RtfProp::OpaqueGroup).toByteArray(), group);
}

// Places Word and other programs put metafiles in, each read and written back
// with the picture group unchanged.
void TestRtfMetafiles::keptInEveryPlaceAPictureCanStand_data() {
  QTest::addColumn<QByteArray>("body");
  const QByteArray pict =
      "{\\pict\\wmetafile8\\picw2646\\pich1323\\picwgoal1500\\pichgoal750 " + Hex(TinyWmf()) + "}";
  // Here a shppict wmf with picprop and blip words is followed by a nonshppict copy, so both
  // groups are wmf.
  QTest::newRow("shape picture with its fallback")
      << "{\\*\\shppict{\\pict{\\*\\picprop\\shplid1025{\\sp{\\sn shapeType}{\\sv 75}}}\\picscalex100"
         "\\picscaley100\\picw2646\\pich1323\\picwgoal1500\\pichgoal750\\wmetafile8\\bliptag-12{\\*\\blipuid "
         "00ff}" +
             Hex(TinyWmf()) + "}}{\\nonshppict" + pict + "}";
  QTest::newRow("formatted group") << "{\\b\\fs28 " + pict + "}";
  // A table row of two cells, with the picture in the first.
  QTest::newRow("table cell") << "\\trowd\\cellx3000\\cellx6000\\pard\\intbl " + pict +
                                     "\\cell b\\cell\\row\\pard";
  QTest::newRow("field result") << "{\\field{\\*\\fldinst INCLUDEPICTURE \"logo.wmf\"}{\\fldrslt " + pict +
                                       "}}";
  QTest::newRow("link") << "{\\field{\\*\\fldinst HYPERLINK \"http://example.com/\"}{\\fldrslt " + pict +
                               "}}";
  QTest::newRow("two in a row") << pict + pict;
  QTest::newRow("beside a png") << pict + "{\\pict\\pngblip 89504e470d0a1a0a}";
}

void TestRtfMetafiles::keptInEveryPlaceAPictureCanStand() {
  QFETCH(QByteArray, body);
  QTextDocument doc;
  Load(doc, "{\\rtf1\\ansi a " + body + " z\\par}");
  QList<QByteArray> groups;
  // Only wmf pictures are collected, so the png in the last row is left out.
  for (const QTextCharFormat &f : ObjectFormats(doc))
    if (f.stringProperty(RtfProp::PictureKind) == QLatin1String("wmf")) {
      QVERIFY(f.isImageFormat());
      groups.append(f.property(RtfProp::OpaqueGroup).toByteArray());
    }
  QVERIFY(!groups.isEmpty());
  const QByteArray written = WriteRtf(doc);
  for (const QByteArray &group : std::as_const(groups)) {
    QVERIFY(group.startsWith("{\\pict"));
    // Each group must appear in the output as often as it was read, so two identical pictures in a
    // row must both be written.
    QVERIFY2(written.count(group) == groups.count(group), written.constData());
  }
}

// An embedded object keeps its whole group, and shows the picture of its
// \result, a metafile as a frame like any other.
void TestRtfMetafiles::objectKeepsItsResultPicture() {
  // An object whose result holds a metafile: the result shows at 100 x 50 from its goal size.
  const QByteArray object =
      "{\\object\\objemb{\\*\\objclass Equation.3}\\objw1500\\objh750{\\*\\objdata 0105}"
      "{\\result{\\pict\\wmetafile8\\picwgoal1500\\pichgoal750 " +
      Hex(TinyWmf()) + "}}}";
  QTextDocument doc;
  Load(doc, "{\\rtf1\\ansi x" + object + "y}");
  const QList<QTextCharFormat> objects = ObjectFormats(doc);
  QCOMPARE(objects.size(), 1);
  QVERIFY(objects[0].isImageFormat());
  QCOMPARE(objects[0].toImageFormat().width(), 100.0);
  QCOMPARE(objects[0].toImageFormat().height(), 50.0);
  // PictureData holds the hex decoded back to TinyWmf's bytes.
  QCOMPARE(objects[0].property(RtfProp::PictureData).toByteArray(), TinyWmf());
  // With default options the whole object group is written back between x and y.
  QVERIFY(WriteRtf(doc).contains("x" + object + "y"));

  // Without objects, the result picture is what is written.
  RtfWriteOptions noObjects;
  noObjects.noObjects = true;
  const QByteArray without = WriteRtf(doc, noObjects);
  QVERIFY(!without.contains("\\object"));
  QVERIFY2(without.contains("\\wmetafile8"), without.constData());
  // The picture's words, then its data on lines of their own.
  QString hex = QString::fromLatin1(without.mid(without.indexOf("\\wmetafile8")));
  hex = hex.mid(hex.indexOf(QStringLiteral("\r\n")));
  hex.truncate(hex.indexOf(u'}'));
  hex.remove(QRegularExpression(QStringLiteral("[^0-9a-f]")));
  QCOMPARE(hex.toLatin1(), TinyWmf().toHex());
}

// Word and LibreOffice write each picture twice: in \\shppict as drawn, and
// in \\nonshppict for older readers, mostly as a metafile. The first is
// shown; both are written back.
void TestRtfMetafiles::twinForOlderReadersIsKept_data() {
  QTest::addColumn<QByteArray>("shape");
  QTest::addColumn<bool>("twin"); // the second group is the first's twin
  const QByteArray wmf = "{\\pict\\wmetafile8\\picwgoal1500\\pichgoal750 " + Hex(TinyWmf()) + "}";
  QTest::newRow("png and its metafile") << "{\\*\\shppict{\\pict\\pngblip\\picwgoal1500\\pichgoal750 " +
                                               Png().toHex() + "}}\r\n{\\nonshppict" + wmf + "}"
                                        << true;
  QTest::newRow("metafile and its metafile")
      << "{\\*\\shppict" + wmf + "}{\\nonshppict{\\pict\\wmetafile8 " + Hex(TinyWmf()) + "}}" << true;
  // Text between the two groups breaks the pairing, so the nonshppict group is not expected back
  // as written.
  QTest::newRow("text between") << "{\\*\\shppict" + wmf + "} x {\\nonshppict" + wmf + "}" << false;
}

void TestRtfMetafiles::twinForOlderReadersIsKept() {
  QFETCH(QByteArray, shape);
  QFETCH(bool, twin);
  // The variable second holds the nonshppict group and the rest of the shape after it, and it is
  // found in the output only when the twin is kept.
  const QByteArray second = shape.mid(shape.indexOf("{\\nonshppict"));
  QTextDocument doc;
  Load(doc, "{\\rtf1\\ansi a" + shape + "b}");
  // Only the shppict picture is shown, and its twin adds no object.
  QCOMPARE(ObjectFormats(doc).size(), 1);
  const QByteArray written = WriteRtf(doc);
  QCOMPARE(written.contains(second), twin);
  QTextDocument again;
  Load(again, written);
  QCOMPARE(ObjectFormats(again).size(), 1);
  // Reading the output again gives the same result, so a second save neither loses nor doubles the
  // twin.
  QCOMPARE(WriteRtf(again).contains(second), twin);
}

// A document Word wrote: its picture and the picture's metafile twin are both
// in the saved copy.
void TestRtfMetafiles::wordDocumentKeepsEveryPicture() {
  QFile file(TestDataPath(QStringLiteral("rtf/reader/word-sample.rtf")));
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray original = file.readAll();
  QTextDocument doc;
  Load(doc, original);
  const QByteArray written = WriteRtf(doc);
  // The saved copy must hold as many picture groups as the original.
  QCOMPARE(written.count("{\\pict"), original.count("{\\pict"));
  const qsizetype twin = original.indexOf("{\\nonshppict");
  QVERIFY(twin > 0);
  // The nonshppict group, taken up to the first '}}' after it, must appear unchanged in the
  // output.
  QVERIFY(written.contains(original.mid(twin, original.indexOf("}}", twin) + 2 - twin)));
}

// A metafile is a picture, not an object: every kind of RTF output keeps it.
void TestRtfMetafiles::noObjectsStillWritesMetafiles() {
  const QByteArray pict = "{\\pict\\wmetafile8\\picwgoal1500\\pichgoal750 " + Hex(TinyWmf()) + "}";
  QTextDocument doc;
  Load(doc, "{\\rtf1\\ansi " + pict + "}");
  // There are two option sets, noObjects alone and then plainRtf alone, and the picture group must
  // be written unchanged under both.
  for (const bool plain : {false, true}) {
    RtfWriteOptions options;
    options.noObjects = !plain;
    options.plainRtf = plain;
    QVERIFY2(WriteRtf(doc, options).contains(pict), plain ? "plain RTF" : "no objects");
  }
}

QTEST_MAIN(TestRtfMetafiles)
#include "tst_rtfmetafiles.moc"

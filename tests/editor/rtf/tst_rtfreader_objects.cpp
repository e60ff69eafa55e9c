/*
 * Checks how ReadRtf turns fields, pictures and embedded objects into document content. Each test
 * wraps an RTF fragment between literal text, loads it with Load, and then inspects either the
 * format of the field's result text through FormatAt or the formats that ObjectFormats collects
 * from fragments holding U+FFFC object characters. Pictures are built at run time by EncodedImage
 * as a 4 by 3 image in one colour, so the expected bytes and pixel size are known exactly.
 */
#include "editor/rtf/RtfFormatProperties.h"
#include "editor/rtf/RtfReader.h"
#include "tests/editor/rtf/RtfTestFormat.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QtTest>

namespace {

// Writes the image into an in-memory byte array through a QBuffer, in the format named by format.
QByteArray EncodedImage(const char *format, int w = 4, int h = 3) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(QColor(200, 10, 10));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// Reads rtf at the start of doc and verifies that ReadRtf accepted it.
void Load(QTextDocument &doc, const QByteArray &rtf) {
  QTextCursor cursor(&doc);
  QVERIFY(ReadRtf(rtf, cursor));
}

// Every character format in document order that is not plain text.
QList<QTextCharFormat> ObjectFormats(const QTextDocument &doc) {
  QList<QTextCharFormat> formats;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().text().contains(QChar::ObjectReplacementCharacter))
        formats.append(it.fragment().charFormat());
  return formats;
}

} // namespace

class TestRtfReaderObjects : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Each row gives the field group, its visible text, the expected link target and the stored
  // instruction; an empty href means no anchor, and an empty instruction means no FieldInstruction
  // property.
  void fields_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("instruction");
    QTest::newRow("hyperlink") << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"http://example.com/a b\"}"
                                             "{\\fldrslt {\\ul\\cf1 Link}}}")
                               << "Link"
                               << "http://example.com/a b"
                               << "";
    // Instruction text split across groups is joined, and the starred datafield is left out.
    QTest::newRow("instruction in groups")
        << QByteArray("{\\field{\\*\\fldinst {\\rtlch HYPER}{LINK \"http://x/\" }"
                      "{\\*\\datafield 00ff}}{\\fldrslt Link}}")
        << "Link"
        << "http://x/"
        << "";
    QTest::newRow("unquoted") << QByteArray("{\\field{\\*\\fldinst HYPERLINK http://u/}{\\fldrslt Link}}")
                              << "Link"
                              << "http://u/"
                              << "";
    // The \l switch links to a bookmark inside the document, written as #top.
    QTest::newRow("bookmark") << QByteArray("{\\field{\\*\\fldinst HYPERLINK \\\\l \"top\"}{\\fldrslt Link}}")
                              << "Link"
                              << "#top"
                              << "";
    QTest::newRow("file path backslashes")
        << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"C:\\\\\\\\dir\\\\\\\\a.doc\"}{\\fldrslt Link}}")
        << "Link"
        << "C:\\dir\\a.doc"
        << "";
    QTest::newRow("other field keeps instruction")
        << QByteArray("{\\field{\\*\\fldinst DATE \\\\@ \"d.M.yyyy\" }{\\fldrslt Link}}") << "Link"
        << ""
        << "DATE \\@ \"d.M.yyyy\"";
    // \plain inside the result resets character formatting but not the link.
    QTest::newRow("plain resets nothing of the field")
        << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"http://p/\"}{\\fldrslt \\plain Link}}") << "Link"
        << "http://p/"
        << "";
    QTest::newRow("field computing a link's address")
        << QByteArray("{\\field{\\*\\fldinst {HYPERLINK \"}{\\field{\\*\\fldinst {MERGEFIELD Site}}"
                      "{\\fldrslt {http://m/}}}{\"}}{\\fldrslt {\\ul Link}}}")
        << "Link"
        << "http://m/"
        << "";
    QTest::newRow("field computing another field's argument")
        << QByteArray("{\\field{\\*\\fldinst INCLUDETEXT \"{\\field{\\*\\fldinst MERGEFIELD Doc}"
                      "{\\fldrslt a.txt}}\"}{\\fldrslt Link}}")
        << "Link"
        << ""
        << "INCLUDETEXT \"a.txt\"";
    // The inner field sits in the link's result, so its text keeps the outer link and gets no
    // instruction of its own.
    QTest::newRow("field in a link's result stays in the link")
        << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"http://o/\"}{\\fldrslt {\\field{\\*\\fldinst QUOTE "
                      "\"Link\"}"
                      "{\\fldrslt Link}}}}")
        << "Link"
        << "http://o/"
        << "";
    // When the outer field is not a link, the result text carries the innermost field's
    // instruction, PAGE.
    QTest::newRow("field in another field's result keeps its instruction")
        << QByteArray("{\\field{\\*\\fldinst IF 1 = 1 \"x\"}{\\fldrslt {\\field{\\*\\fldinst PAGE}{\\fldrslt "
                      "Link}}}}")
        << "Link"
        << ""
        << "PAGE";
  }
  void fields() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(QString, href);
    QFETCH(QString, instruction);
    QTextDocument doc;
    // The colour table defines \cf1 for the hyperlink row.
    Load(doc, "{\\rtf1\\ansi{\\colortbl;\\red0\\green0\\blue255;}before " + rtf + " after}");
    QCOMPARE(doc.toPlainText(), "before " + text + " after");
    const QTextCharFormat f = FormatAt(doc, text);
    QCOMPARE(f.anchorHref(), href);
    // Only fields with a link target become anchors.
    QCOMPARE(f.isAnchor(), !href.isEmpty());
    QCOMPARE(f.stringProperty(RtfProp::FieldInstruction), instruction);
    // Field properties must end with the field group.
    const QTextCharFormat after = FormatAt(doc, " after");
    QVERIFY(!after.isAnchor());
    QVERIFY(!after.hasProperty(RtfProp::FieldInstruction));
  }

  // The \o switch supplies the tooltip, and a field with no \fldrslt adds no text.
  void hyperlinkToolTipAndEmptyResult() {
    QTextDocument doc;
    Load(doc, "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://t/\" \\\\o \"Tip\"}{\\fldrslt Go}}"
              "{\\field{\\*\\fldinst PAGE}}}");
    QCOMPARE(doc.toPlainText(), QStringLiteral("Go"));
    QCOMPARE(FormatAt(doc, "Go").toolTip(), QStringLiteral("Tip"));
  }

  // Expected sizes follow from goal sizes in twips divided by 15: 600 gives 40 and 450 gives 30.
  void pictures_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    const QByteArray png = EncodedImage("PNG");
    const QByteArray jpeg = EncodedImage("JPEG");
    QTest::newRow("png hex with goal size")
        << "{\\pict\\pngblip\\picw4\\pich3\\picwgoal600\\pichgoal450 " + png.toHex() + "}" << png << "png"
        << 40.0 << 30.0;
    // Whitespace and line ends inside the hex data are ignored.
    QTest::newRow("hex split across lines") << "{\\pict\\pngblip\\picwgoal600\\pichgoal450 " +
                                                   png.toHex().insert(10, "\r\n").insert(31, " \n") + "}"
                                            << png << "png" << 40.0 << 30.0;
    // Scale percentages apply to the goal size: 600 × 50% / 15 = 20 and 450 × 200% / 15 = 60.
    QTest::newRow("scaled") << "{\\pict\\pngblip\\picwgoal600\\pichgoal450\\picscalex50\\picscaley200 " +
                                   png.toHex() + "}"
                            << png << "png" << 20.0 << 60.0;
    // Without goal sizes the decoded image's pixel size, 4 by 3, is used.
    QTest::newRow("no goal: image pixels")
        << "{\\pict\\pngblip " + png.toHex() + "}" << png << "png" << 4.0 << 3.0;
    // \bin takes the raw PNG bytes, counted exactly by png.size().
    QTest::newRow("binary") << "{\\pict\\pngblip\\picwgoal600\\pichgoal450\\bin" +
                                   QByteArray::number(png.size()) + " " + png + "}"
                            << png << "png" << 40.0 << 30.0;
    QTest::newRow("jpeg") << "{\\pict\\jpegblip\\picwgoal150\\pichgoal150 " + jpeg.toHex() + "}" << jpeg
                          << "jpeg" << 10.0 << 10.0;
    // Only the \shppict picture is read; the \nonshppict fallback and the \picprop shape
    // properties add nothing.
    QTest::newRow("shppict wins over its fallback")
        << "{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn x}{\\sv 1}}}\\pngblip " + png.toHex() +
               "}}{\\nonshppict{\\pict\\wmetafile8 0102}}"
        << png << "png" << 4.0 << 3.0;
  }
  void pictures() {
    QFETCH(QByteArray, rtf);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    QFETCH(double, width);
    QFETCH(double, height);
    QTextDocument doc;
    Load(doc, "{\\rtf1\\ansi a" + rtf + "b}");
    QCOMPARE(doc.toPlainText(), QString("a") + QChar::ObjectReplacementCharacter + "b");
    const QList<QTextCharFormat> objects = ObjectFormats(doc);
    QCOMPARE(objects.size(), 1);
    QVERIFY(objects[0].isImageFormat());
    const QTextImageFormat image = objects[0].toImageFormat();
    QCOMPARE(image.width(), width);
    QCOMPARE(image.height(), height);
    // The picture bytes are stored exactly as they were read.
    QCOMPARE(image.property(RtfProp::PictureData).toByteArray(), bytes);
    QCOMPARE(image.stringProperty(RtfProp::PictureKind), kind);
    QVERIFY(!image.hasProperty(RtfProp::OpaqueGroup));
    // The image's name must resolve to a document resource that decodes back to the 4 by 3 image.
    const QImage shown = doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    QCOMPARE(shown.size(), QSize(4, 3));
  }

  // Reading the same picture twice must register two resources under different names, so the
  // second load does not replace the image of the first.
  void picturesOfTwoLoadsKeepTheirOwnNames() {
    QTextDocument doc;
    QTextCursor c(&doc);
    const QByteArray pict = "{\\rtf1{\\pict\\pngblip " + EncodedImage("PNG").toHex() + "}}";
    QVERIFY(ReadRtf(pict, c));
    QVERIFY(ReadRtf(pict, c));
    const QList<QTextCharFormat> objects = ObjectFormats(doc);
    QCOMPARE(objects.size(), 2);
    QVERIFY(objects[0].toImageFormat().name() != objects[1].toImageFormat().name());
  }

  // shown says whether the object becomes an image format; kind is the picture kind, and is empty
  // when there is no picture.
  void opaqueGroups_data() {
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("shown");
    // Pictures Qt cannot draw are shown as a frame and kept as read.
    QTest::newRow("wmf") << QByteArray("{\\pict\\wmetafile8\\picw100\\pich100 0102{\\}}0304}") << "wmf"
                         << true;
    QTest::newRow("emf") << QByteArray("{\\pict\\emfblip 0a0b}") << "emf" << true;
    QTest::newRow("broken png") << QByteArray("{\\pict\\pngblip 0102}") << "png" << true;
    QTest::newRow("object without result")
        << QByteArray("{\\object\\objemb{\\*\\objclass Paint.Picture}\\objw100\\objh100{\\*\\objdata 0105}}")
        << "" << false;
    // The \bin2 data }} inside objdata must not close groups; the kind comes from the picture in
    // \result.
    QTest::newRow("object with result picture")
        << "{\\object\\objemb{\\*\\objclass Package}{\\*\\objdata 0105\\bin2 }}}{\\result{\\pict\\pngblip " +
               EncodedImage("PNG").toHex() + "}}}"
        << "png" << true;
    QTest::newRow("object with metafile result")
        << QByteArray("{\\object\\objemb{\\*\\objdata 01}{\\result{\\pict\\wmetafile8 0102}}}") << "wmf"
        << true;
  }
  void opaqueGroups() {
    QFETCH(QByteArray, group);
    QFETCH(QString, kind);
    QFETCH(bool, shown);
    QTextDocument doc;
    Load(doc, "{\\rtf1 a" + group + "b}");
    QCOMPARE(doc.toPlainText(), QString("a") + QChar::ObjectReplacementCharacter + "b");
    const QList<QTextCharFormat> objects = ObjectFormats(doc);
    QCOMPARE(objects.size(), 1);
    // OpaqueGroup holds the whole group byte for byte, from its opening brace to its closing one.
    QCOMPARE(objects[0].property(RtfProp::OpaqueGroup).toByteArray(), group);
    QCOMPARE(objects[0].stringProperty(RtfProp::PictureKind), kind);
    QCOMPARE(objects[0].isImageFormat(), shown);
  }
};

QTEST_MAIN(TestRtfReaderObjects)
#include "tst_rtfreader_objects.moc"

/*
 * Checks inserting picture files into a TRichEditPro. Each readable file becomes an image whose
 * RTF properties record a picture kind and the data, sized from pixels or from a metafile header.
 * Empty, truncated, mislabelled, oversized or missing files insert nothing and raise exactly one
 * message. Helpers build the files in memory: images encoded by Qt, a two-size icon joined from
 * two one-size icons, and WMF and EMF headers with chosen sizes. All files go into one temporary
 * directory that lives as long as the test object.
 */
#include "commands/insert/MetafileHeader.h"
#include "commands/insert/PictureFile.h"
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "editor/rtf/RtfFormatProperties.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QtEndian>
#include <QtTest>

namespace {

// Encodes into a byte array with Qt's image writer for the named format, with no file involved.
QByteArray Encoded(const QImage &image, const char *format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

QImage Filled(int w, int h, QColor colour) {
  // ARGB32 keeps the alpha channel, and the PNG row relies on it.
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

// An icon holding two sizes, joined from two single-image icons.
QByteArray TwoSizeIcon() {
  // Each one-size icon is a 6-byte header, one 16-byte directory entry and the image body. The
  // entries are copied and the data offset at byte 12 is rewritten in each.
  const QByteArray small = Encoded(Filled(16, 16, Qt::red), "ico");
  const QByteArray large = Encoded(Filled(48, 48, Qt::green), "ico");
  const auto body = [](const QByteArray &ico) { return ico.mid(6 + 16); };
  QByteArray out("\0\0\1\0\2\0", 6);
  QByteArray entrySmall = small.mid(6, 16), entryLarge = large.mid(6, 16);
  // The first body starts after the header and two entries, 6 + 32 = 38. The second starts at 38
  // plus the length of the first body.
  const quint32 first = 6 + 32;
  qToLittleEndian<quint32>(first, entrySmall.data() + 12);
  qToLittleEndian<quint32>(first + quint32(body(small).size()), entryLarge.data() + 12);
  return out + entrySmall + entryLarge + body(small) + body(large);
}

// A 1 × 1 GIF.
QByteArray TinyGif() {
  return QByteArray::fromHex(
      "47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");
}

// A placeable WMF of width × height units at `inch` units per inch.
QByteArray Wmf(int width, int height, int inch, int sizeWords = 12) {
  // The first 22 bytes are a header that the RTF output leaves out, and 24 bytes follow. The size
  // at offset 28 defaults to 12 words, exactly those 24 bytes, so a larger value claims data the
  // file does not have.
  QByteArray d(22 + 24, '\0');
  qToLittleEndian<quint32>(0x9AC6CDD7, d.data());
  qToLittleEndian<qint16>(qint16(width), d.data() + 10);
  qToLittleEndian<qint16>(qint16(height), d.data() + 12);
  qToLittleEndian<quint16>(quint16(inch), d.data() + 14);
  qToLittleEndian<quint16>(1, d.data() + 22);
  qToLittleEndian<quint16>(9, d.data() + 24);
  qToLittleEndian<quint16>(0x300, d.data() + 26);
  qToLittleEndian<quint32>(quint32(sizeWords), d.data() + 28);
  return d;
}

QByteArray Emf(int frameW, int frameH, int total = 100) {
  // The buffer is 100 bytes long. The total at offset 48 defaults to 100 so that it matches the
  // real length.
  QByteArray d(100, '\0');
  qToLittleEndian<quint32>(1, d.data());
  qToLittleEndian<quint32>(88, d.data() + 4);
  qToLittleEndian<qint32>(frameW, d.data() + 32);
  qToLittleEndian<qint32>(frameH, d.data() + 36);
  qToLittleEndian<quint32>(0x464D4520, d.data() + 40);
  qToLittleEndian<quint32>(quint32(total), d.data() + 48);
  return d;
}

} // namespace

class TestPictureFile : public QObject {
  Q_OBJECT
private slots:
  // The directory must exist before any file is written into it.
  void initTestCase() { QVERIFY(m_dir.isValid()); }

  void readsPictures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind"); // picture kind written to RTF
    QTest::addColumn<QSize>("size");
    QTest::newRow("png with transparency")
        << "a.png" << Encoded(Filled(7, 5, QColor(0, 0, 255, 100)), "png") << "png" << QSize(7, 5);
    QTest::newRow("bmp") << "a.bmp" << Encoded(Filled(3, 4, Qt::yellow), "bmp") << "png" << QSize(3, 4);
    QTest::newRow("gif") << "a.gif" << TinyGif() << "png" << QSize(1, 1);
    QTest::newRow("icon: largest image") << "a.ico" << TwoSizeIcon() << "png" << QSize(48, 48);
    QTest::newRow("jpeg keeps its bytes")
        << "a.jpg" << Encoded(Filled(9, 6, Qt::red), "jpeg") << "jpeg" << QSize(9, 6);
    // 1440 × 720 units at 1440 per inch is 1 × 0.5 inch, which is expected as 96 × 48.
    QTest::newRow("wmf") << "a.wmf" << Wmf(1440, 720, 1440) << "wmf" << QSize(96, 48);
    // A frame of 2540 × 1270 is expected as the same 96 × 48.
    QTest::newRow("emf") << "a.emf" << Emf(2540, 1270) << "emf" << QSize(96, 48);
  }
  void readsPictures() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    const QString path = Write(name, bytes);
    TRichEditPro editor;
    editor.SetText(QStringLiteral("ab"));
    editor.SetSelection(1, 1, false);
    QVERIFY(InsertPictureFile(editor, path));
    // "ab" with the caret at 1 becomes a, picture, b, so the caret ends at 2.
    QCOMPARE(editor.SelStart(), 2); // right after the picture
    QTextCursor c(editor.document());
    // A cursor reports the format of the character to its left, so position 2 reads the picture at
    // 1.
    c.setPosition(2);
    const QTextImageFormat f = c.charFormat().toImageFormat();
    QVERIFY(f.isValid());
    QCOMPARE(f.property(RtfProp::PictureKind).toString(), kind);
    QCOMPARE(QSize(qRound(f.width()), qRound(f.height())), size);
    // JPEG data is kept byte for byte, while the other raster rows are stored with kind png.
    if (kind == QLatin1String("jpeg"))
      QCOMPARE(f.property(RtfProp::PictureData).toByteArray(), bytes);
    if (name.endsWith(QLatin1String(".png"))) {
      const QImage kept = QImage::fromData(f.property(RtfProp::PictureData).toByteArray());
      // The alpha of 100 from the fill survives the re-encoding.
      QCOMPARE(kept.pixelColor(0, 0).alpha(), 100);
    }
  }

  // Nothing is inserted; the message names the file and the reason.
  void badFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray png = Encoded(Filled(40, 40, Qt::red), "png");
    // A PNG header claiming 100000 × 100000 pixels.
    QByteArray huge = png;
    // Only the size fields change; the pixel data still describes 40 × 40.
    qToBigEndian<quint32>(100000, huge.data() + 16);
    qToBigEndian<quint32>(100000, huge.data() + 20);
    QTest::newRow("zero bytes") << "empty.png" << QByteArray();
    QTest::newRow("truncated") << "cut.png" << png.left(30);
    QTest::newRow("text named png") << "text.png" << QByteArray("just some text\n");
    QTest::newRow("100000 x 100000") << "huge.png" << huge;
    // The header claims 5000 words, but only 24 bytes follow it.
    QTest::newRow("wmf claiming more data than it has") << "false.wmf" << Wmf(100, 100, 96, 5000);
    QTest::newRow("wmf without size") << "nosize.wmf" << Wmf(0, 100, 96);
    // 30000 units at 1 unit per inch claims 30000 inches on each side.
    QTest::newRow("wmf of absurd size") << "absurd.wmf" << Wmf(30000, 30000, 1);
    QTest::newRow("emf claiming more data than it has") << "false.emf" << Emf(100, 100, 999999);
    QTest::newRow("png named wmf") << "png.wmf" << png;
    // An empty name makes badFiles use a path that is never written.
    QTest::newRow("vanished") << "" << QByteArray();
  }
  void badFiles() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    // The "vanished" row never writes gone.png, so the path names a file that does not exist.
    const QString path = name.isEmpty() ? m_dir.filePath(QStringLiteral("gone.png")) : Write(name, bytes);
    QStringList messages;
    const MessageHandler old = SetMessageHandler([&messages](const MessageRequest &r) {
      messages << r.text;
      return MsgResult::Ok;
    });
    TRichEditPro editor;
    editor.SetText(QStringLiteral("keep"));
    const bool inserted = InsertPictureFile(editor, path);
    SetMessageHandler(old);
    QVERIFY(!inserted);
    QCOMPARE(editor.Text(), QStringLiteral("keep"));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(path), qPrintable(messages.first()));
    // The part after the last line break holds the reason, and it must be more than a few
    // characters long.
    QVERIFY(messages.first().split(QLatin1String(kLineBreak)).last().size() > 3);
  }

  void wmfRtfAsTheWordProcessorWritesIt() {
    const QByteArray wmf = Wmf(1440, 720, 1440);
    const std::optional<TMetafileInfo> info = ReadMetafileHeader(wmf);
    QVERIFY(info);
    // The goals of 1440 × 720 twips are 1 × 0.5 inch at 1440 twips per inch. The hex is upper
    // case, framed by CR LF, and covers only the bytes after the 22-byte header.
    QCOMPARE(MetafileRtf(wmf, *info),
             "{\\rtf1\\ansi\\deff0{\\pict\\wmetafile8\\picw2544\\pich1272\\picwgoal1440"
             "\\pichgoal720\r\n" +
                 wmf.mid(22).toHex().toUpper() + "\r\n}}");
  }

private:
  // Returns the path even when the file cannot be opened, so the caller then finds no file.
  QString Write(const QString &name, const QByteArray &bytes) {
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
      return path;
    f.write(bytes);
    return path;
  }
  QTemporaryDir m_dir;
};

QTEST_MAIN(TestPictureFile)
#include "tst_picturefile.moc"

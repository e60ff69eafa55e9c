// What the Clipboard Manager's viewer shows for each clipboard, and the files
// its Open and Save read and write.
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "organizers/clipboard/ClipboardFiles.h"
#include "organizers/clipboard/ClipboardViewerEx.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Builds mime data whose formats appear in the order given, each holding the raw bytes given.
QMimeData *clipOf(const QList<std::pair<QString, QByteArray>> &formats) {
  auto *data = new QMimeData;
  for (const auto &[f, bytes] : formats)
    data->setData(f, bytes);
  return data;
}

QByteArray readFile(const QString &path) {
  QFile f(path);
  // A file that cannot be opened reads as "<missing>", so a comparison with it fails instead of
  // matching empty content.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A minimal EMF: its header record with the " EMF" signature, then EOF.
QByteArray emfBytes() {
  // Starts from a zero-filled 108-byte buffer. Fields not written stay zero.
  QByteArray b(108, '\0');
  // Writes v as four little-endian bytes starting at offset at, lowest byte first.
  auto put32 = [&b](int at, quint32 v) {
    for (int i = 0; i < 4; ++i)
      b[at + i] = char((v >> (8 * i)) & 0xFF);
  };
  put32(0, 1);           // EMR_HEADER
  put32(4, 108);         // record size
  put32(16, 99);         // bounds right
  put32(20, 99);         // bounds bottom
  put32(32, 2000);       // frame right (0.01 mm)
  put32(36, 2000);       // frame bottom
  put32(40, 0x464D4520); // " EMF"
  put32(44, 0x10000);
  put32(48, 108); // total size
  put32(52, 1);   // records
  put32(72, 1024);
  put32(76, 768);
  put32(80, 320);
  put32(84, 240);
  return b;
}
} // namespace

// A message handler records every message the program would show. Slots can then count those
// messages and check their text without any dialog appearing.
class TestClipboardViewer : public QObject {
  Q_OBJECT
  QStringList m_messages;
  // The handler that was installed before this one, put back once all slots have run.
  MessageHandler m_previous;

private slots:
  void initTestCase() {
    // Records each message's text and answers Ok at once, so no message waits for a user.
    m_previous = SetMessageHandler([this](const MessageRequest &r) {
      m_messages.append(r.text);
      return MsgResult::Ok;
    });
  }
  void cleanupTestCase() { SetMessageHandler(m_previous); }
  void init() {
    m_messages.clear();
    // Clearing the clipboard makes each slot start from cvEmpty.
    QGuiApplication::clipboard()->clear();
  }

  // The rows show the rules. A text/plain format with parameters still counts as text. Both
  // text/rtf and application/rtf count as rich text. Between text and rich text, the one listed
  // first wins. Text beats a picture even when the picture comes first.
  void chooseView_data() {
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<int>("view");
    QTest::newRow("nothing") << QStringList() << int(cvEmpty);
    QTest::newRow("text") << QStringList{"text/plain"} << int(cvText);
    QTest::newRow("text with charset") << QStringList{"text/plain;charset=utf-8"} << int(cvText);
    QTest::newRow("rich text first") << QStringList{"text/rtf", "text/plain"} << int(cvRichText);
    QTest::newRow("rich text after text") << QStringList{"text/plain", "application/rtf"} << int(cvText);
    QTest::newRow("rich text alone") << QStringList{"application/rtf"} << int(cvRichText);
    QTest::newRow("picture") << QStringList{"application/x-qt-image", "image/png"} << int(cvBitmap);
    QTest::newRow("text before picture") << QStringList{"image/png", "text/plain"} << int(cvText);
    QTest::newRow("metafile") << QStringList{"image/x-wmf"} << int(cvMetafile);
    QTest::newRow("enhanced metafile") << QStringList{"image/x-emf"} << int(cvEnhMetafile);
    // An unrecognised format gives cvUnknown, while no formats at all give cvEmpty.
    QTest::newRow("private format") << QStringList{"application/x-private"} << int(cvUnknown);
  }
  void chooseView() {
    QFETCH(QStringList, formats);
    QFETCH(int, view);
    QCOMPARE(int(ChooseClipboardView(formats)), view);
  }

  void showsWhatIsOnTheClipboard() {
    TClipboardViewerEx viewer;
    viewer.resize(300, 200);
    viewer.show();
    QCOMPARE(viewer.CurrentView(), cvEmpty);
    // An empty clipboard leaves the viewer with neither a text widget nor a picture widget.
    QVERIFY(!viewer.TextView() && !viewer.PictureView());

    QGuiApplication::clipboard()->setMimeData(
        clipOf({{"text/rtf", "{\\rtf1\\ansi {\\i slanted}}"}, {"text/plain", "slanted"}}));
    // QTRY_COMPARE keeps processing events until the viewer has reacted to the clipboard change,
    // or until it times out.
    QTRY_COMPARE(viewer.CurrentView(), cvRichText);
    QCOMPARE(viewer.TextView()->toPlainText(), QStringLiteral("slanted"));
    // The character from 1 to 2 is italic, so the viewer renders the RTF instead of showing only
    // the plain text.
    QVERIFY(viewer.TextView()->CursorFor(1, 2).charFormat().fontItalic());
    // The view is read-only, so the clipboard's contents cannot be edited there.
    QVERIFY(viewer.TextView()->isReadOnly());

    QGuiApplication::clipboard()->setMimeData(clipOf({{"application/x-private", "??"}}));
    QTRY_COMPARE(viewer.CurrentView(), cvUnknown);
    // A format the viewer cannot show puts the standard unknown-clipboard text into the text view.
    QCOMPARE(viewer.TextView()->toPlainText(), UnknownClipboardText());

    // Broken RTF still shows the text that came with it.
    QGuiApplication::clipboard()->setMimeData(
        clipOf({{"text/rtf", "{\\rtf1{{{"}, {"text/plain", "rescued"}}));
    // Broken RTF still selects the rich-text view.
    QTRY_COMPARE(viewer.CurrentView(), cvRichText);
    // contains rather than an equal comparison, since the shown text may hold more than the
    // rescued words.
    QVERIFY(viewer.TextView()->toPlainText().contains(QStringLiteral("rescued")));

    // A picture no reader can decode is unknown, not a crash.
    QGuiApplication::clipboard()->setMimeData(clipOf({{"image/png", "not a png"}}));
    // The undecodable picture ends up in a text view instead of a picture view.
    QTRY_VERIFY(viewer.TextView());
    QCOMPARE(viewer.TextView()->toPlainText(), UnknownClipboardText());

    QGuiApplication::clipboard()->clear();
    // Clearing the clipboard brings the viewer back to the empty view.
    QTRY_COMPARE(viewer.CurrentView(), cvEmpty);
  }

  // A large picture scrolls by dragging it.
  void pictureDragsToScroll() {
    TClipboardViewerEx viewer;
    // The viewer is much smaller than the 800×600 picture, so both scroll bars have room to move.
    viewer.resize(200, 150);
    viewer.show();
    QImage big(800, 600, QImage::Format_RGB32);
    big.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(big);
    QTRY_COMPARE(viewer.CurrentView(), cvBitmap);
    // Waits until the window is on screen, so that mapToGlobal and the widget geometry are valid.
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QScrollArea *area = viewer.PictureView();
    QWidget *picture = area->widget();
    QCOMPARE(picture->cursor().shape(), Qt::OpenHandCursor);
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(picture->cursor().shape(), Qt::ClosedHandCursor);
    // A move sent by hand, with the left button among the held buttons, as during a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 70), picture->mapToGlobal(QPointF(60, 70)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
    // The drag goes from (100,100) to (60,70), a move of (-40,-30). The view scrolls by (40,30),
    // so the picture follows the hand.
    QCOMPARE(area->horizontalScrollBar()->value(), 40);
    QCOMPARE(area->verticalScrollBar()->value(), 30);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(60, 70));
    QCOMPARE(picture->cursor().shape(), Qt::OpenHandCursor);
  }

  // entry is the position of the chosen file type in the save dialog, counting from 1. For both
  // text views, 1 is RTF, 2 is plain text and 3 is All Files. For pictures, 1 is the picture's own
  // type and 2 is All Files. A name that already has an extension is kept unchanged.
  void saveNamesFollowTheEntry_data() {
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("rtf") << int(cvText) << 1 << "clip"
                         << "clip.rtf";
    QTest::newRow("text") << int(cvRichText) << 2 << "clip"
                          << "clip.txt";
    QTest::newRow("all files") << int(cvText) << 3 << "clip"
                               << "clip";
    QTest::newRow("own extension") << int(cvText) << 1 << "clip.doc"
                                   << "clip.doc";
    QTest::newRow("bitmap") << int(cvBitmap) << 1 << "pic"
                            << "pic.bmp";
    QTest::newRow("emf") << int(cvEnhMetafile) << 1 << "pic"
                         << "pic.emf";
    QTest::newRow("picture, all files") << int(cvBitmap) << 2 << "pic"
                                        << "pic";
  }
  void saveNamesFollowTheEntry() {
    QFETCH(int, view);
    QFETCH(int, entry);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    // The view is stored as an int in the row and cast back to the enum here.
    QCOMPARE(ClipboardSaveName(typed, entry, TClipboardViewFormat(view)), saved);
  }

  // Text: saved as RTF and as plain text, new files private; a failing save
  // says so and leaves the file and the clipboard alone.
  void saveText() {
    QTemporaryDir dir;
    TClipboardViewerEx viewer;
    QGuiApplication::clipboard()->setText(QStringLiteral("saved words"));
    QTRY_COMPARE(viewer.CurrentView(), cvText);

    const QString rtf = dir.filePath(QStringLiteral("c.rtf"));
    // Entry 1 writes RTF even though the clipboard holds only plain text.
    QVERIFY(SaveClipboardView(viewer, rtf, 1));
    QVERIFY(readFile(rtf).startsWith("{\\rtf"));
    QVERIFY(readFile(rtf).contains("saved words"));
    // The read and write bits for group and others. None of them may be set on a newly saved file.
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    QCOMPARE(QFile::permissions(rtf) & others, QFileDevice::Permissions());
    const QString txt = dir.filePath(QStringLiteral("c.txt"));
    QVERIFY(SaveClipboardView(viewer, txt, 2));
    // trimmed allows a line end after the words.
    QCOMPARE(readFile(txt).trimmed(), QByteArray("saved words"));

    // The directory "missing" does not exist, so opening the file for writing fails.
    const QString blocked = dir.filePath(QStringLiteral("missing/c.txt"));
    QVERIFY(!SaveClipboardView(viewer, blocked, 2));
    // Exactly one message appears, and it ends with the cannot-save text.
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages[0].endsWith(QStringLiteral("Cannot save the document!")));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("saved words"));
  }

  void openFilesOntoTheClipboard() {
    QTemporaryDir dir;
    const QString rtf = dir.filePath(QStringLiteral("a.rtf"));
    QFile(rtf).open(QIODevice::WriteOnly);
    {
      QFile f(rtf);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("{\\rtf1\\ansi {\\b strong} words}");
    }
    // The clipboard's plain text comes from the RTF, with its markup stripped, and the RTF format
    // itself is kept alongside.
    QVERIFY(LoadFileToClipboard(rtf, coRichText));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("strong words"));
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf")));

    // All Files tells RTF from text by its content.
    const QString other = dir.filePath(QStringLiteral("a.dat"));
    {
      QFile f(other);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("{\\rtf1 rich}");
    }
    // With All Files, the ".dat" name gives no hint; content that starts with {\rtf is read as
    // RTF.
    QVERIFY(LoadFileToClipboard(other, coAllFiles));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("rich"));

    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString bmp = dir.filePath(QStringLiteral("p.bmp"));
    QVERIFY(image.save(bmp, "BMP"));
    QVERIFY(LoadFileToClipboard(bmp, coBitmap));
    // The bitmap arrives on the clipboard at its own size.
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(3, 2));

    // An EMF travels as its bytes and is saved back unchanged.
    const QString emf = dir.filePath(QStringLiteral("m.emf"));
    {
      QFile f(emf);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(emfBytes());
    }
    // The viewer exists before the load, so it sees the clipboard change.
    TClipboardViewerEx viewer;
    QVERIFY(LoadFileToClipboard(emf, coEnhMetafile));
    QTRY_COMPARE(viewer.CurrentView(), cvEnhMetafile);
    // An EMF has no picture view here; the text view shows the unknown-clipboard text.
    QCOMPARE(viewer.TextView()->toPlainText(), UnknownClipboardText());
    const QString copy = dir.filePath(QStringLiteral("copy.emf"));
    QVERIFY(SaveClipboardView(viewer, copy, 1));
    // The saved bytes are identical to the loaded file.
    QCOMPARE(readFile(copy), emfBytes());

    // What cannot be read leaves the clipboard as it was, with a message.
    QVERIFY(m_messages.isEmpty());
    // The same non-picture file is loaded as a bitmap and then as an EMF.
    const QString fake = dir.filePath(QStringLiteral("fake.bmp"));
    {
      QFile f(fake);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("no picture here");
    }
    QVERIFY(!LoadFileToClipboard(fake, coBitmap));
    QVERIFY(!LoadFileToClipboard(fake, coEnhMetafile));
    // One message for each failed load.
    QCOMPARE(m_messages.size(), 2);
    QVERIFY(m_messages[0].endsWith(QStringLiteral("Cannot open the document!")));
    // The EMF loaded earlier is still on the clipboard.
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/x-emf")));
  }

  void savePicture() {
    QTemporaryDir dir;
    TClipboardViewerEx viewer;
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QGuiApplication::clipboard()->setImage(image);
    QTRY_COMPARE(viewer.CurrentView(), cvBitmap);
    const QString bmp = dir.filePath(QStringLiteral("p.bmp"));
    QVERIFY(SaveClipboardView(viewer, bmp, 1));
    // A BMP file starts with the "BM" signature.
    QVERIFY(readFile(bmp).startsWith("BM"));
    // Read back, the file gives the picture's 5×4 size.
    QCOMPARE(QImage(bmp).size(), QSize(5, 4));
  }
};

QTEST_MAIN(TestClipboardViewer)
#include "tst_clipboardviewer.moc"

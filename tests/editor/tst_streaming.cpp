/*
 * Checks loading and saving through the editor's Lines(). Load and Save set StreamFormat and
 * StreamMode, then stream through a QBuffer. The tests cover ANSI and Unicode plain text, RTF with
 * a fallback to text, selection-only modes, and where the caret ends after inserts. They also
 * cover an RTF round trip, keeping named styles, failure messages and progress signals.
 */
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QtTest>

namespace {

bool Load(TRichEditPro &editor, const QByteArray &bytes, TRichStreamFormat format,
          TRichStreamModes modes = 0) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  // Format and mode stay set on Lines() after the call, so each helper sets both every time.
  editor.Lines().StreamFormat = format;
  editor.Lines().StreamMode = modes;
  return editor.Lines().LoadFromStream(buffer);
}

QByteArray Save(TRichEditPro &editor, TRichStreamFormat format, TRichStreamModes modes = 0) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  editor.Lines().StreamFormat = format;
  editor.Lines().StreamMode = modes;
  editor.Lines().SaveToStream(buffer);
  return buffer.data();
}

// A device that takes nothing.
class FullDevice : public QIODevice {
protected:
  // Every read and write returns -1, an error, so any stream through this device fails.
  qint64 readData(char *, qint64) override { return -1; }
  qint64 writeData(const char *, qint64) override { return -1; }
};

} // namespace

class TestStreaming : public QObject {
  Q_OBJECT
private slots:
  void plainText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("modes");
    QTest::addColumn<QString>("text");
    // Byte E9 reads as é and 80 as €, and "\r\n" becomes a single "\r".
    QTest::newRow("ansi") << QByteArray("caf\xE9 \x80 1\r\n2") << int(sfPlainText) << 0
                          << QString::fromUtf8("café € 1\r2");
    QTest::newRow("not rtf read as rich text falls back to text")
        << QByteArray("plain words") << int(sfRichText) << 0 << QStringLiteral("plain words");
    // With smUnicode the first two bytes are skipped whether or not they are the FF FE mark, so
    // "x\0" is dropped like the mark.
    QTest::newRow("unicode skips two bytes that are a mark")
        << QByteArray("\xFF\xFE"
                      "a\0b\0",
                      6)
        << int(sfPlainText) << int(smUnicode) << QStringLiteral("ab");
    QTest::newRow("unicode skips two bytes that are not a mark")
        << QByteArray("x\0a\0b\0", 6) << int(sfPlainText) << int(smUnicode) << QStringLiteral("ab");
    // \par becomes the paragraph separator "\r".
    QTest::newRow("rtf") << QByteArray("{\\rtf1\\ansi Hello\\par World}") << int(sfRichText) << 0
                         << QStringLiteral("Hello\rWorld");
    QTest::newRow("default format reads rtf")
        << QByteArray("{\\rtf1\\ansi Hi}") << int(sfDefault) << 0 << QStringLiteral("Hi");
  }
  void plainText() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, format);
    QFETCH(int, modes);
    QFETCH(QString, text);
    TRichEditPro editor;
    editor.SetText(QStringLiteral("old content"));
    QVERIFY(Load(editor, bytes, TRichStreamFormat(format), modes));
    // The text is trimmed so a trailing paragraph end left by the load does not affect the
    // comparison.
    QCOMPARE(editor.Text().trimmed(), text);
    // After a whole load the caret is at 0, nothing can be undone and the document is not
    // modified.
    QCOMPARE(editor.SelStart(), 0);
    QCOMPARE(editor.SelLength(), 0);
    QVERIFY(!editor.CanUndo()); // a whole load is not undoable
    QVERIFY(!editor.Modified());
  }

  void selectionLoadReplacesOnlySelection() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("keep THIS keep"));
    editor.SetSelection(5, 9, false);
    // With smSelection the loaded bytes replace only "THIS" at 5..9.
    QVERIFY(Load(editor, QByteArray("that"), sfPlainText, smSelection));
    QCOMPARE(editor.Text(), QStringLiteral("keep that keep"));
  }

  void failedRtfSelectionLoadKeepsTheRest() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("keep THIS keep"));
    editor.SetSelection(5, 9, false);
    // Not RTF: read again as text, still into the selection only.
    QVERIFY(Load(editor, QByteArray("that"), sfRichText, smSelection));
    QCOMPARE(editor.Text(), QStringLiteral("keep that keep"));
  }

  void insertRtfLeavesCaretAtStart() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("ab"));
    editor.SetSelection(1, 1, false);
    // Inserted RTF leaves the caret at 1, before the new text, while InsertTextAtCaret below moves
    // it to 4, past the three inserted characters.
    editor.InsertRtf("{\\rtf1\\ansi XYZ}");
    QCOMPARE(editor.Text(), QStringLiteral("aXYZb"));
    QCOMPARE(editor.GetSelection(), (TCharRange{1, 1}));
  }

  void caretRules() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("ab"));
    editor.SetSelection(1, 1, false);
    editor.InsertTextAtCaret(QStringLiteral("123"));
    QCOMPARE(editor.GetSelection(), (TCharRange{4, 4}));
    editor.SetSelection(0, 1, false);
    // "\r\n" is stored as one "\r", and the selection covers the inserted "xy\rz".
    editor.SetSelText(QStringLiteral("xy\r\nz"));
    QCOMPARE(editor.Text(), QStringLiteral("xy\rz123b"));
    QCOMPARE(editor.SelText(), QStringLiteral("xy\rz"));
    QVERIFY(editor.CanUndo());
    // A single undo reverts the whole replacement.
    editor.Undo();
    QCOMPARE(editor.Text(), QStringLiteral("a123b"));
  }

  void saveText_data() {
    QTest::addColumn<int>("modes");
    QTest::addColumn<QByteArray>("bytes");
    // In ANSI, é is E9, the paragraph end is CR LF and € is 80. In Unicode the output starts with
    // the FF FE mark and uses two bytes per character, so € is AC 20. The selection 1..3 of
    // "café\r€" saves just "af", with no mark.
    QTest::newRow("ansi with CR LF") << 0 << QByteArray("caf\xE9\r\n\x80");
    QTest::newRow("unicode with mark") << int(smUnicode)
                                       << QByteArray("\xFF\xFE"
                                                     "c\0a\0f\0\xE9\0\r\0\n\0\xAC\x20",
                                                     16);
    QTest::newRow("selection") << int(smSelection) << QByteArray("af");
  }
  void saveText() {
    QFETCH(int, modes);
    QFETCH(QByteArray, bytes);
    TRichEditPro editor;
    editor.SetText(QString::fromUtf8("café\r€"));
    editor.SetSelection(1, 3, false);
    QCOMPARE(Save(editor, sfPlainText, modes), bytes);
  }

  void rtfRoundTrip() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("one\rtwo"));
    const QByteArray rtf = editor.GetRtfText();
    QVERIFY(rtf.startsWith("{\\rtf"));
    TRichEditPro other;
    other.SetRtfText(rtf);
    QCOMPARE(other.Text(), QStringLiteral("one\rtwo"));
    other.SetRtfText(QByteArray());
    // Loading empty RTF leaves a length of 1, the final paragraph mark.
    QCOMPARE(other.TextLength(), 1);
  }

  // A styled document's names are saved with it; a cleared editor, or one
  // loaded with a document without styles, saves none of them.
  void namedStylesGoWithTheirDocument() {
    TRichEditPro editor;
    const QByteArray styled =
        "{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}{\\s1\\qc Title Style;}}\\pard\\s1 Hi\\par}";
    editor.SetRtfText(styled);
    QVERIFY(editor.GetRtfText().contains("Title Style;"));
    // Clearing drops the stylesheet, loading the styled text brings it back, and loading RTF
    // without styles drops it again.
    editor.Clear();
    editor.SetText(QStringLiteral("typed"));
    QVERIFY(!editor.GetRtfText().contains("\\stylesheet"));
    editor.SetRtfText(styled);
    QVERIFY(editor.GetRtfText().contains("Title Style;"));
    editor.SetRtfText("{\\rtf1 plain}");
    QVERIFY(!editor.GetRtfText().contains("\\stylesheet"));
  }

  void failures() {
    // The recorder collects the messages shown, so each failure is expected to give exactly one,
    // in order.
    MessageRecorder messages;
    TRichEditPro editor;
    editor.SetText(QStringLiteral("text"));
    FullDevice full;
    full.open(QIODevice::WriteOnly);
    editor.Lines().StreamFormat = sfPlainText;
    QVERIFY(!editor.Lines().SaveToStream(full));
    FullDevice closed;
    // This device was never opened.
    QVERIFY(!editor.Lines().LoadFromStream(closed));
    QCOMPARE(messages.texts(), (QStringList{"Failed to Save Stream", "Failed to Load Stream"}));
    // A failed load leaves the existing text in place.
    QCOMPARE(editor.Text(), QStringLiteral("text"));
  }

  void progressIsReported() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("abc"));
    QSignalSpy saved(&editor, &TRichEditPro::OnSaveProgress);
    const QByteArray bytes = Save(editor, sfPlainText);
    QVERIFY(!saved.isEmpty());
    // The last save progress value equals the total number of bytes written.
    QCOMPARE(saved.last().at(0).toLongLong(), bytes.size());
    QSignalSpy loaded(&editor, &TRichEditPro::OnLoadProgress);
    QVERIFY(Load(editor, bytes, sfPlainText));
    QVERIFY(!loaded.isEmpty());
  }
};

QTEST_MAIN(TestStreaming)
#include "tst_streaming.moc"

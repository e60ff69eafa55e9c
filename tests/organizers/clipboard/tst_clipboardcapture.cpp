// Clipboard capture on real editors and the real (in-process) clipboard: what
// is captured, what is passed over, and what each capture inserts.
#include "editor/control/RichEditPro.h"
#include "organizers/clipboard/ClipboardCapture.h"
#include "settings/Options.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QtTest>

namespace {
// Replaces the whole clipboard with plain text, so each call is a new clipboard change even when
// the text repeats.
void putText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

// Builds a 4×4 red picture clip. With withText it also carries a caption, which is the case where
// a clip with an object still has text to capture. The caller owns the result until it hands it to
// the clipboard.
QMimeData *pictureClip(bool withText) {
  auto *data = new QMimeData;
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  data->setImageData(image);
  if (withText)
    data->setText(QStringLiteral("caption"));
  return data;
}

// The model text of an editor with CR for paragraph ends, without the
// document's own final mark.
QString textOf(TRichEditPro &e) { return e.GetTextRange(0, e.TextLength() - 1); }
} // namespace

// Each slot builds its own editor and capture. init resets the shared options, so a setting
// changed in one slot does not carry into the next.
class TestClipboardCapture : public QObject {
  Q_OBJECT
private slots:
  void init() {
    // Restores the default clipboard manager options, then turns the beep off so that captures run
    // silently.
    Options().ClipboardManager = TClipboardOptions{};
    Options().ClipboardManager.BeepOnCapture = false;
    // With the clipboard emptied, the first clip a slot puts there is a real change.
    QGuiApplication::clipboard()->clear();
  }

  // Each row gives the four facts about the situation (programActive, targetActive, hasText,
  // secret), then two option values, then the expected verdict.
  void judgement_data() {
    QTest::addColumn<bool>("programActive");
    QTest::addColumn<bool>("targetActive");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<bool>("secret");
    QTest::addColumn<bool>("ignoreOwn");
    QTest::addColumn<bool>("ignoreObjects");
    QTest::addColumn<int>("verdict");
    // The verdicts are kept as int because the verdict column is declared as int.
    const int capture = int(TClipVerdict::Capture), own = int(TClipVerdict::OwnClip),
              noText = int(TClipVerdict::NoText), secret = int(TClipVerdict::Secret);
    // The rows show the rules. While another program is active, the clip is captured even with
    // IgnoreOwnClips set. A clip made in the target itself is OwnClip. A clip from another
    // document is captured unless own clips are ignored. A clip without text is NoText only when
    // objects are ignored.
    QTest::newRow("another program") << false << false << true << false << true << false << capture;
    QTest::newRow("another program, target active")
        << false << true << true << false << false << false << capture;
    QTest::newRow("in the target") << true << true << true << false << false << false << own;
    QTest::newRow("another document") << true << false << true << false << false << false << capture;
    QTest::newRow("another document, own ignored") << true << false << true << false << true << false << own;
    QTest::newRow("picture alone, objects ignored")
        << false << false << false << false << false << true << noText;
    QTest::newRow("picture alone") << false << false << false << false << false << false << capture;
    QTest::newRow("picture with text, objects ignored")
        << false << false << true << false << false << true << capture;
    // This row has text and no ignoring options, so the Secret verdict comes from the secret flag
    // alone.
    QTest::newRow("secret") << false << false << true << true << false << false << secret;
  }
  void judgement() {
    QFETCH(bool, programActive);
    QFETCH(bool, targetActive);
    QFETCH(bool, hasText);
    QFETCH(bool, secret);
    QFETCH(bool, ignoreOwn);
    QFETCH(bool, ignoreObjects);
    QFETCH(int, verdict);
    // A fresh options value, not the global Options(), so only the two row values differ from the
    // defaults.
    TClipboardOptions o;
    o.IgnoreOwnClips = ignoreOwn;
    o.IgnoreObjects = ignoreObjects;
    QCOMPARE(int(JudgeClip({programActive, targetActive, hasText, secret}, o)), verdict);
  }

  // A, A, B, A: the repeated A is passed over only right after itself.
  void duplicatesAreTheLastClipOnly() {
    TRichEditPro target;
    TClipboardCapture capture;
    capture.Start(&target);
    QStringList verdicts;
    for (const char *clip : {"A", "A", "B", "A"}) {
      putText(QLatin1String(clip));
      const QMimeData *data = QGuiApplication::clipboard()->mimeData();
      // Each verdict is recorded as in or out, so one comparison checks the whole sequence.
      verdicts << (capture.ClipboardChanged(*data, false, false) == TClipVerdict::Capture ? "in" : "out");
    }
    QCOMPARE(verdicts, (QStringList{"in", "out", "in", "in"}));
    // Only the three captured clips reach the target, in the order they arrived, each followed by
    // a paragraph mark.
    QCOMPARE(textOf(target), QStringLiteral("A\rB\rA\r"));

    // Switching capture on again forgets the last clip.
    capture.Stop();
    // The clipboard still holds the A that was captured last, which would be passed over without
    // this restart.
    capture.Start(&target);
    QCOMPARE(capture.ClipboardChanged(*QGuiApplication::clipboard()->mimeData(), false, false),
             TClipVerdict::Capture);
  }

  void duplicatesKeptWhenAllowed() {
    // With duplicates allowed, the same clipboard content offered twice is inserted twice.
    Options().ClipboardManager.IgnoreDupClips = false;
    TRichEditPro target;
    TClipboardCapture capture;
    capture.Start(&target);
    putText(QStringLiteral("same"));
    for (int i = 0; i < 2; ++i)
      capture.ClipboardChanged(*QGuiApplication::clipboard()->mimeData(), false, false);
    QCOMPARE(textOf(target), QStringLiteral("same\rsame\r"));
  }

  // The divider's fields are expanded before each clip; clips go in at the
  // caret, replacing a selection, as one undo step each.
  void dividerCaretAndUndo() {
    Options().ClipboardManager.Divider = QStringLiteral("--{$DATE}--{$LINE BREAK}");
    TRichEditPro target;
    target.SetText(QStringLiteral("head XX tail"));
    // Selects the "XX" between positions 5 and 7, which the capture must replace.
    target.SetSelection(5, 7, false);
    TClipboardCapture capture;
    // Returns a date format and a time format. Because the date format is "yyyy", {$DATE} expands
    // to the year alone, so the expected text can be built from the current date.
    capture.DateTimeFormats = [] { return std::pair{QStringLiteral("yyyy"), QStringLiteral("hh")}; };
    capture.Start(&target);
    putText(QStringLiteral("clip"));
    capture.ClipboardChanged(*QGuiApplication::clipboard()->mimeData(), false, false);
    const QString year = QString::number(QDate::currentDate().year());
    // "XX" becomes "--", the year, "--", a CR from {$LINE BREAK}, then "clip" and its own CR. The
    // rest of the line, " tail", follows.
    QCOMPARE(textOf(target), QStringLiteral("head --") + year + QStringLiteral("--\rclip\r tail"));
    // The caret ends after the inserted text: 5 for "head ", 2 for "--", 4 for the year, 3 for
    // "--" and the break, and 5 for "clip" and its mark, giving 19. This assumes a four-digit
    // year.
    QCOMPARE(target.SelStart(), 5 + 2 + 4 + 3 + 5);
    // A single Undo restores "XX", so the divider, the clip and the replaced selection form one
    // undo step.
    target.Undo();
    QCOMPARE(textOf(target), QStringLiteral("head XX tail"));
  }

  void plainTextSetting() {
    // The source stays outside the loop. Each pass copies its formats into a new object, because
    // the clipboard takes ownership of what setMimeData receives.
    auto *rich = new QMimeData;
    rich->setText(QStringLiteral("bold"));
    rich->setData(QStringLiteral("text/rtf"), "{\\rtf1\\ansi {\\b bold}}");
    for (bool plain : {false, true}) {
      Options().ClipboardManager.PasteAsPlainText = plain;
      TRichEditPro target;
      TClipboardCapture capture;
      capture.Start(&target);
      auto *copy = new QMimeData;
      for (const QString &f : rich->formats())
        copy->setData(f, rich->data(f));
      QGuiApplication::clipboard()->setMimeData(copy);
      capture.ClipboardChanged(*QGuiApplication::clipboard()->mimeData(), false, false);
      // The text is the same with either setting; only its formatting differs.
      QCOMPARE(textOf(target), QStringLiteral("bold\r"));
      // Checks the character from 1 to 2, the "o" of "bold". It must be bold exactly when
      // PasteAsPlainText is off.
      QCOMPARE(target.CursorFor(1, 2).charFormat().fontWeight() >= QFont::Bold, !plain);
    }
    delete rich;
  }

  void picturesAndObjects() {
    Options().ClipboardManager.IgnoreObjects = true;
    TRichEditPro target;
    TClipboardCapture capture;
    capture.Start(&target);
    // The picture carries no text, so with objects ignored nothing is left to capture.
    QGuiApplication::clipboard()->setMimeData(pictureClip(false));
    QCOMPARE(capture.ClipboardChanged(*QGuiApplication::clipboard()->mimeData(), false, false),
             TClipVerdict::NoText);
    // A NoText verdict inserts nothing into the target.
    QCOMPARE(textOf(target), QString());

    Options().ClipboardManager.IgnoreObjects = false;
    // The same clipboard content is offered again after the option changes. It is captured, so the
    // option is read on each call, and because the earlier offer was not captured it does not
    // count as a duplicate.
    QCOMPARE(capture.ClipboardChanged(*QGuiApplication::clipboard()->mimeData(), false, false),
             TClipVerdict::Capture);
    // The picture and the paragraph mark after it.
    QCOMPARE(textOf(target), QString(QChar(0xFFFC)) + u'\r');
  }

  void secretClipsAreNeverCaptured() {
    TRichEditPro target;
    TClipboardCapture capture;
    capture.Start(&target);
    auto *data = new QMimeData;
    data->setText(QStringLiteral("hunter2"));
    // Marks the clip with the password-manager hint format; its text must never reach the target.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
    QGuiApplication::clipboard()->setMimeData(data);
    QCOMPARE(capture.ClipboardChanged(*QGuiApplication::clipboard()->mimeData(), false, false),
             TClipVerdict::Secret);
    // A Secret verdict inserts nothing into the target.
    QCOMPARE(textOf(target), QString());
  }

  // Capture ends with its target.
  void targetGoneEndsCapture() {
    // Created on the heap so that it can be deleted while capture is on.
    auto *target = new TRichEditPro;
    TClipboardCapture capture;
    int changes = 0;
    connect(&capture, &TClipboardCapture::StateChanged, this, [&changes] { ++changes; });
    capture.Start(target);
    QVERIFY(capture.IsOn());
    // Deleting the editor turns capture off without any call to Stop.
    delete target;
    QVERIFY(!capture.IsOn());
    putText(QStringLiteral("late"));
    // With the target gone, a new clip gets OwnClip rather than Capture, and nothing is inserted.
    QCOMPARE(capture.ClipboardChanged(*QGuiApplication::clipboard()->mimeData(), false, false),
             TClipVerdict::OwnClip);
    // Start and the target's deletion together raise StateChanged exactly once.
    QCOMPARE(changes, 1);
  }
};

// QTEST_MAIN creates a full QApplication, which the clipboard and the editors need.
QTEST_MAIN(TestClipboardCapture)
#include "tst_clipboardcapture.moc"

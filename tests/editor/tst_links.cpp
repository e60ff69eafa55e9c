/*
 * Checks URL recognition and link behaviour. FindUrls is compared against a table of texts. The
 * editor's detected links are then checked as ranges from LinkRangeAt, without any change to
 * character formats. Mouse events sent to the viewport are checked against the OnURLClick and
 * OnURLDblClick signals. A link stored as an anchor format is checked through LinkRangeAt and
 * through the selection attributes.
 */
#include "editor/control/RichEditPro.h"
#include "editor/control/UrlDetector.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The centre of the character at pos, in viewport coordinates.
QPoint CentreOf(TRichEditPro &editor, int pos) {
  const QPoint a = editor.GetCharPos(pos);
  const QPoint b = editor.GetCharPos(pos + 1);
  // x is the midpoint between this character's left edge and the next one's, and y adds half a
  // line height to the top, so the point falls inside the glyph.
  return QPoint((a.x() + b.x()) / 2, a.y() + editor.fontMetrics().height() / 2);
}

} // namespace

class TestLinks : public QObject {
  Q_OBJECT
private slots:
  // Each row pairs a text with the exact substrings expected from FindUrls, in order; a trailing
  // period and enclosing parentheses are expected to stay out of the URL.
  void detection_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("urls");
    QTest::newRow("http") << "see http://example.com/a?b=1 now" << QStringList{"http://example.com/a?b=1"};
    QTest::newRow("www and trailing period") << "visit www.example.org." << QStringList{"www.example.org"};
    QTest::newRow("mailto") << "mailto:someone@example.com" << QStringList{"mailto:someone@example.com"};
    QTest::newRow("two") << "ftp://a.b and https://c.d" << QStringList{"ftp://a.b", "https://c.d"};
    QTest::newRow("none") << "no links here." << QStringList{};
    QTest::newRow("in parentheses") << "(http://x.y/z)" << QStringList{"http://x.y/z"};
  }
  void detection() {
    QFETCH(QString, text);
    QFETCH(QStringList, urls);
    QStringList found;
    // Spans are start and length into the text, turned into substrings so a mismatch shows
    // readable text.
    for (const TUrlSpan &span : FindUrls(text))
      found << text.mid(span.start, span.length);
    QCOMPARE(found, urls);
  }

  void detectedUrlsDoNotBecomeAnchors() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("go http://example.com now"));
    QCOMPARE(editor.LinkRangeAt(5), (TCharRange{3, 21}));
    QCOMPARE(editor.LinkRangeAt(1), (TCharRange{-1, -1}));
    // The detected link is reported by LinkRangeAt only; the characters themselves are expected to
    // keep a non-anchor format.
    QVERIFY(!editor.CursorFor(5, 6).charFormat().isAnchor());
    // With detection off the same position is no longer part of any link.
    editor.SetAutoURLDetect(false);
    QCOMPARE(editor.LinkRangeAt(5), (TCharRange{-1, -1}));
  }

  // The press is always at character 8, inside the URL; a click is expected only when the release
  // uses the same button and lands at character 8, since character 1 is in "go".
  void clickRule_data() {
    QTest::addColumn<int>("pressButton");
    QTest::addColumn<int>("releaseButton");
    QTest::addColumn<int>("releaseAt");
    QTest::addColumn<bool>("clicked");
    QTest::newRow("left press and release") << int(Qt::LeftButton) << int(Qt::LeftButton) << 8 << true;
    QTest::newRow("right press and release") << int(Qt::RightButton) << int(Qt::RightButton) << 8 << true;
    QTest::newRow("left press, right release") << int(Qt::LeftButton) << int(Qt::RightButton) << 8 << false;
    QTest::newRow("released outside the link") << int(Qt::LeftButton) << int(Qt::LeftButton) << 1 << false;
  }
  void clickRule() {
    QFETCH(int, pressButton);
    QFETCH(int, releaseButton);
    QFETCH(int, releaseAt);
    QFETCH(bool, clicked);
    TRichEditPro editor;
    editor.resize(500, 200);
    editor.SetText(QStringLiteral("go http://example.com now"));
    editor.show();
    // Positions come from GetCharPos, so the editor must be shown and laid out before events are
    // sent.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QSignalSpy clicks(&editor, &TRichEditPro::OnURLClick);
    QTest::mousePress(editor.viewport(), Qt::MouseButton(pressButton), Qt::NoModifier, CentreOf(editor, 8));
    QTest::mouseRelease(editor.viewport(), Qt::MouseButton(releaseButton), Qt::NoModifier,
                        CentreOf(editor, releaseAt));
    QCOMPARE(clicks.count(), clicked ? 1 : 0);
    if (clicked) {
      QCOMPARE(clicks.first().at(0).toString(), QStringLiteral("http://example.com"));
      // The signal's second argument carries the button of the release.
      QCOMPARE(clicks.first().at(1).value<Qt::MouseButton>(), Qt::MouseButton(releaseButton));
    }
  }

  void doubleClick() {
    TRichEditPro editor;
    editor.resize(500, 200);
    editor.SetText(QStringLiteral("go http://example.com now"));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QSignalSpy doubles(&editor, &TRichEditPro::OnURLDblClick);
    // A double click with Control held on character 8 emits the URL once; a plain double click at
    // character 0, outside the link, adds nothing.
    QTest::mouseDClick(editor.viewport(), Qt::LeftButton, Qt::ControlModifier, CentreOf(editor, 8));
    QCOMPARE(doubles.count(), 1);
    QCOMPARE(doubles.first().at(0).toString(), QStringLiteral("http://example.com"));
    QTest::mouseDClick(editor.viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(editor, 0));
    QCOMPARE(doubles.count(), 1);
  }

  void storedLinkReportsItsTarget() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("read the manual please"));
    QTextCharFormat f;
    f.setAnchor(true);
    f.setAnchorHref(QStringLiteral("https://example.com/manual"));
    // The anchor with its target is merged onto 9..15, the word "manual".
    editor.CursorFor(9, 15).mergeCharFormat(f);
    QCOMPARE(editor.LinkRangeAt(10), (TCharRange{9, 15}));
    // A caret inside the stored link makes the selection attributes report a link.
    editor.SetSelection(10, 10, false);
    QVERIFY(editor.SelAttributes().Link());
  }
};

QTEST_MAIN(TestLinks)
#include "tst_links.moc"

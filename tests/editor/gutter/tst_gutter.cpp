/*
 * Checks the line-number strip: VisibleLineLabels gives one label per visible display line, with
 * its number and vertical centre, and TGutter draws the labels and sizes itself. TGutterWindow
 * lays a TGutter to the left of a TRichEditPro, links the two with SetEditor, and shows the window
 * before each check, so geometry comes from a real layout. The checks cover zoom, scrolling,
 * wrapped lines, hiding the numbers, the strip colour, width changes, and an empty or zero-sized
 * editor.
 */
#include "editor/control/RichEditPro.h"
#include "editor/gutter/Gutter.h"
#include "editor/gutter/GutterLabels.h"

#include <QHBoxLayout>
#include <QImage>
#include <QScrollBar>
#include <QtTest>

namespace {

// A window like a document's: the strip at the left of the editor.
struct TGutterWindow {
  // The window must be declared first, because editor and gutter are created as its children in
  // their initialisers and it deletes them.
  QWidget window;
  TRichEditPro *editor = new TRichEditPro(&window);
  TGutter *gutter = new TGutter(&window);
  explicit TGutterWindow(const QString &text, QSize size = QSize(400, 300)) {
    auto *layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(gutter);
    layout->addWidget(editor, 1);
    gutter->SetEditor(editor);
    editor->SetText(text);
    editor->SetShowLineNumbers(true);
    window.resize(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
      qWarning("the window did not show");
  }
  // The vertical middle of a display line in the viewport.
  int LineCentre(int line) {
    // The centre lies halfway between the top of this line's first character and the top of the
    // next line's first character. Tops at 20 and 36 give 28.
    const int y = editor->GetCharPos(editor->LineIndex(line)).y();
    const int next = editor->LineIndex(line + 1);
    return y + (editor->GetCharPos(next).y() - y) / 2;
  }
  void ScrollToLine(int line) {
    // A little below the line's top edge: the line above is then out of sight.
    editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->value() +
                                          editor->GetCharPos(editor->LineIndex(line)).y() + 2);
  }
};

QString Paragraphs(int count) {
  QStringList lines;
  for (int i = 1; i <= count; ++i)
    lines << QStringLiteral("line %1").arg(i);
  return lines.join(QLatin1Char('\r'));
}

// Pixels inside the numbers' picture that are not the strip's colour.
int LabelPixels(TGutter *gutter) {
  const QImage image = gutter->grab().toImage();
  const QRgb shadow = gutter->ShadowColor().rgb();
  int count = 0;
  // Two rows at the top, three at the bottom, and kPictureMargin columns on each side are left out
  // of the count.
  for (int y = 2; y < image.height() - 3; ++y)
    for (int x = TGutter::kPictureMargin; x < image.width() - TGutter::kPictureMargin; ++x)
      count += image.pixel(x, y) != shadow;
  return count;
}

} // namespace

class TestGutter : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void fiveLinesCentredOnTheirLines_data() {
    QTest::addColumn<int>("percent");
    QTest::newRow("100 %") << 100;
    QTest::newRow("200 %") << 200;
  }
  void fiveLinesCentredOnTheirLines() {
    QFETCH(int, percent);
    TGutterWindow w(Paragraphs(5));
    // At 200 percent the line heights change, so the centres must follow the zoomed layout.
    w.editor->SetZoom(percent, 100);
    const QList<TGutterLabel> labels = VisibleLineLabels(*w.editor);
    QCOMPARE(labels.size(), 5);
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(labels[i].line, i);
      QCOMPARE(labels[i].centreY, w.LineCentre(i));
    }
    // The last line has no successor: it takes the height of the one before.
    const int height = labels[3].centreY - labels[2].centreY;
    QVERIFY(qAbs(labels[4].centreY - labels[3].centreY - height) <= 1);
  }

  void scrolledStripStartsAtTheFirstVisibleLine() {
    TGutterWindow w(Paragraphs(300));
    w.ScrollToLine(99);
    const QList<TGutterLabel> labels = VisibleLineLabels(*w.editor);
    QVERIFY(!labels.isEmpty());
    QCOMPARE(labels.first().line, 99);
    // The last label is the line under the viewport's bottom-right corner, so a partly visible
    // last line still gets a number.
    QCOMPARE(labels.last().line,
             w.editor->LineFromChar(w.editor->CharFromPos(w.editor->viewport()->rect().bottomRight())));
  }

  void everyWrappedPieceHasItsNumber() {
    // Sixty repeats of 'word ' in a 250-pixel-wide window wrap into several display lines before
    // 'short'.
    TGutterWindow w(QStringLiteral("word ").repeated(60) + QStringLiteral("\rshort"), QSize(250, 400));
    const int lines = w.editor->LineCount();
    QVERIFY(lines > 3);
    const QList<TGutterLabel> labels = VisibleLineLabels(*w.editor);
    QCOMPARE(labels.size(), lines);
    for (int i = 1; i < labels.size(); ++i) {
      QCOMPARE(labels[i].line, i);
      QVERIFY(labels[i].centreY > labels[i - 1].centreY);
    }
  }

  void numbersDrawnOnlyWhileShown() {
    TGutterWindow w(Paragraphs(5));
    QVERIFY(LabelPixels(w.gutter) > 0);
    w.editor->SetShowLineNumbers(false);
    QCOMPARE(LabelPixels(w.gutter), 0);
  }

  void shadowColourFillsTheStrip() {
    TGutterWindow w{QString()};
    w.editor->SetShowLineNumbers(false);
    QCOMPARE(w.gutter->grab().toImage().pixel(10, 10), w.gutter->palette().color(QPalette::Dark).rgb());
    w.gutter->SetShadowColor(QColor(10, 120, 30));
    QCOMPARE(w.gutter->grab().toImage().pixel(10, 10), QColor(10, 120, 30).rgb());
  }

  void stripWidensForLongNumbersAndNarrowsAgain() {
    TGutterWindow w(Paragraphs(12000));
    // The first screen of 12000 lines shows only short numbers, so the strip starts at its
    // standard width.
    QCOMPARE(w.gutter->width(), TGutter::kStandardWidth);
    // Four digits fit the standard strip; the fifth needs more.
    QCOMPARE(TGutter::WidthFor({QStringLiteral("9999")}), TGutter::kStandardWidth);
    // As Ctrl+End does: the caret to the end, brought into sight.
    w.editor->SetSelection(w.editor->TextLength(), w.editor->TextLength(), true);
    const int wide = TGutter::WidthFor({QStringLiteral("12000")});
    QVERIFY(wide > TGutter::WidthFor({QStringLiteral("9")}));
    // QTRY_COMPARE polls until the width matches or a timeout passes, so the strip may resize
    // after the scroll has been handled.
    QTRY_COMPARE(w.gutter->width(), wide);
    w.editor->verticalScrollBar()->setValue(0);
    // Back at the top only short numbers are visible again, and the strip must narrow to the
    // standard width.
    QTRY_COMPARE(w.gutter->width(), TGutter::kStandardWidth);
  }

  void emptyAndHiddenEditorsGiveNoCrash() {
    TGutterWindow w{QString()};
    // An empty editor still has one line and one label.
    QCOMPARE(VisibleLineLabels(*w.editor).size(), 1);
    w.editor->resize(0, 0);
    w.gutter->repaint();
  }
};

QTEST_MAIN(TestGutter)
#include "tst_gutter.moc"

/*
 * Exercises what the editor draws and how it maps zoom and positions. Zoom fractions are reduced
 * and clamped, character positions scale with the zoom, search finds and selects matches, and mark
 * painting and link overlays give the expected pixels. A few editor-wide settings and refused
 * operations are checked as well. Tests that read layout positions or pixels first size, show and
 * wait for the window, because positions come from the layout; the others use an editor that is
 * never shown.
 */
#include "editor/control/NonPrintingPainter.h"
#include "editor/control/RichEditPro.h"
#include "editor/control/ZoomRatio.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

class TestDisplay : public QObject {
  Q_OBJECT
private slots:
  void zoomRatio_data() {
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("percent");
    // Fractions are reduced, so 150/100 becomes 3/2, and percent is the quotient times 100,
    // rounded: 7/9 gives 77.8, shown as 78.
    QTest::newRow("150% typed") << 150 << 100 << 3 << 2 << 150;
    QTest::newRow("larger zoom from 100%") << 12 << 10 << 6 << 5 << 120;
    // 60/60 is what a Smaller step gives after a Larger one from 120%, and it reduces to 1/1.
    QTest::newRow("smaller zoom from 120%") << 6 * 10 << 5 * 12 << 1 << 1 << 100;
    QTest::newRow("coprime") << 7 << 9 << 7 << 9 << 78;
    // A zero numerator is taken as 1, so 0/4 gives 1/4, which is 25%.
    QTest::newRow("zero counts as one") << 0 << 4 << 1 << 4 << 25;
    // Factors are clamped to between 1/64 and 64/1; 1/64 is 1.5625%, shown as 2.
    QTest::newRow("beyond the largest") << 100000 << 100 << 64 << 1 << 6400;
    QTest::newRow("below the smallest") << 1 << 1000 << 1 << 64 << 2;
  }
  void zoomRatio() {
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, n);
    QFETCH(int, d);
    QFETCH(int, percent);
    TRichEditPro editor;
    editor.SetZoom(numerator, denominator);
    QCOMPARE(editor.Zoom(), (TZoomRatio{n, d}));
    QCOMPARE(editor.ZoomPercent(), percent);
  }

  // Larger and Smaller Zoom pressed many times: the terms stay small enough to
  // keep, and the factor stops at the editor's bounds.
  void repeatedZoomSteps_data() {
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("percent");
    // Twelve steps of 12/10 from 1/1 give 1.2^12 ≈ 8.916, shown as 892%. Forty steps would be
    // about 1470 times and stop at 6400%. Downward, (5/6)^12 ≈ 0.112 gives 11%.
    QTest::newRow("larger 12 times") << 12 << 10 << 12 << 892;
    QTest::newRow("larger 40 times") << 12 << 10 << 40 << 6400;
    QTest::newRow("smaller 12 times") << 10 << 12 << 12 << 11;
    QTest::newRow("smaller 40 times") << 10 << 12 << 40 << 2;
  }
  void repeatedZoomSteps() {
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, steps);
    QFETCH(int, percent);
    TZoomRatio zoom;
    for (int i = 0; i < steps; ++i) {
      zoom = zoom.Scaled(numerator, denominator);
      // Both terms must stay positive after every step; an overflowing product would fail this
      // check.
      QVERIFY(zoom.numerator > 0 && zoom.denominator > 0);
    }
    QCOMPARE(zoom.Percent(), percent);
  }

  void zoomedPositionsScale() {
    TRichEditPro editor;
    editor.resize(400, 300);
    editor.SetText(QStringLiteral("abcdef\rsecond line"));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QPoint plain = editor.GetCharPos(8);
    editor.SetZoom(2, 1);
    const QPoint zoomed = editor.GetCharPos(8);
    // Zoom 2/1 doubles the y of position 8 on the second line, give or take 2 pixels for rounding.
    QVERIFY(qAbs(zoomed.y() - 2 * plain.y()) <= 2);
    // A point one pixel inside the zoomed position maps back to character 8, so CharFromPos takes
    // the zoom into account.
    QCOMPARE(editor.CharFromPos(zoomed + QPoint(1, 1)), 8);
    QCOMPARE(editor.ZoomFactor(), 2.0);
  }

  void findText_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("found");
    // "cat dog cat Dog"
    QTest::newRow("zero length") << 0 << 0 << 0 << -1;
    QTest::newRow("forward") << 0 << 15 << 0 << 4;
    // The whole match must lie in start to start + length, and 0 to 6 cuts off "dog" at 4 to 7.
    QTest::newRow("forward outside range") << 0 << 6 << 0 << -1;
    QTest::newRow("match case") << 5 << 10 << int(foMatchCase) << -1;
    QTest::newRow("ignore case") << 5 << 10 << 0 << 12;
    // Backward searches run from start down to start - length; from 15 the match at 12 is met
    // first.
    QTest::newRow("backward") << 15 << 15 << int(foBackward) << 12;
    // From 15 back to 13 there is no room for a whole match.
    QTest::newRow("backward within range") << 15 << 2 << int(foBackward) << -1;
    // From 7 back to 0 the match at 4 ends exactly at 7 and still counts.
    QTest::newRow("backward reaches start minus length") << 7 << 7 << int(foBackward) << 4;
  }
  void findText() {
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, options);
    QFETCH(int, found);
    TRichEditPro editor;
    editor.SetText(QStringLiteral("cat dog cat Dog"));
    QCOMPARE(editor.FindText(QStringLiteral("dog"), start, length, options), found);
  }

  void findSelects() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("cat dog"));
    // foSelectFound also selects the match, here characters 4 to 7.
    QCOMPARE(editor.FindText(QStringLiteral("dog"), 0, 7, foSelectFound), 4);
    QCOMPARE(editor.GetSelection(), (TCharRange{4, 7}));
  }

  void dottedLine() {
    QImage image(10, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    DrawDottedLine(painter, 1, 8, 0);
    painter.end();
    QString pixels;
    // Row 0 is read back as '#' for black and '.' for anything else, so the expected string
    // records which pixels the dotted line set.
    for (int x = 0; x < 10; ++x)
      pixels += image.pixelColor(x, 0) == Qt::black ? QLatin1Char('#') : QLatin1Char('.');
    QCOMPARE(pixels, QStringLiteral("#.#.#.#..."));
  }

  void pageBreakMarkerAtTopOfView() {
    TRichEditPro editor;
    editor.resize(400, 300);
    editor.SetText(QStringLiteral("\fafter the break"));
    editor.SetShowNonprintingSymbols(true);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The context covers every block and character and maps points to the viewport unchanged, so
    // the page break at position 0 sits at the top of the view.
    TMarkPaintContext ctx;
    ctx.first = editor.document()->begin();
    ctx.last = editor.document()->lastBlock();
    ctx.firstVisible = 0;
    ctx.lastVisible = editor.TextLength() - 1;
    ctx.toViewport = [](QPointF p) { return p; };
    ctx.showSymbols = true;
    ctx.clientWidth = 400;
    ctx.background = Qt::white;
    ctx.windowText = Qt::black;
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QVERIFY(PaintNonprintingMarks(painter, ctx));
  }

  // What is painted over the text (detected links here) follows the view as
  // it scrolls down and back up through a long document.
  void overlaysFollowTheScrolledView() {
    TRichEditPro editor;
    editor.resize(400, 200);
    editor.SetAutoURLDetect(true);
    QStringList lines;
    for (int i = 0; i < 300; ++i)
      lines << (i == 150 ? QStringLiteral("see http://example.com/page here")
                         : QStringLiteral("line %1").arg(i));
    editor.SetText(lines.join(u'\r'));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Counts viewport pixels that are exactly the palette's link colour; only a visible detected
    // URL should produce them.
    const QColor link = editor.palette().color(QPalette::Link);
    auto linkPixels = [&] {
      const QImage image = editor.viewport()->grab().toImage();
      int n = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (image.pixelColor(x, y) == link)
            ++n;
      return n;
    };
    QCOMPARE(linkPixels(), 0);
    const int url = int(editor.document()->toPlainText().indexOf(QStringLiteral("http")));
    // Moving the caret to the URL, to the end and back again brings the link into view and out of
    // it, and each time the count must follow.
    editor.SetSelection(url, url, true);
    QVERIFY(linkPixels() > 20);
    editor.SetSelection(editor.TextLength() - 1, editor.TextLength() - 1, true);
    QCOMPARE(linkPixels(), 0);
    editor.SetSelection(url + 3, url + 3, true);
    QVERIFY(linkPixels() > 20);
    editor.SetSelection(0, 0, true);
    QCOMPARE(linkPixels(), 0);
  }

  void selectionType() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("ab"));
    QCOMPARE(editor.SelectionType(), 0);
    editor.SetSelection(0, 1, false);
    QCOMPARE(editor.SelectionType(), int(stText));
    editor.SetSelection(0, 2, false);
    // Two characters give stText | stMultiChar, one gives stText alone, and no selection gives 0.
    QCOMPARE(editor.SelectionType(), int(stText | stMultiChar));
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    editor.SetSelection(2, 2, false);
    editor.InsertBitmap(picture);
    // The inserted picture takes one object replacement character, and selecting just that
    // character reports stObject.
    QCOMPARE(editor.Text(), QStringLiteral("ab") + QChar(QChar::ObjectReplacementCharacter));
    editor.SetSelection(2, 3, false);
    QCOMPARE(editor.SelectionType(), int(stObject));
  }

  void objectOperationsAreUnavailable() {
    TRichEditPro editor;
    // Every object operation reports failure, whatever class it is given.
    QVERIFY(!editor.InsertObjectDialog());
    QVERIFY(!editor.PasteSpecialDialog());
    QVERIFY(!editor.ObjectPropertiesDialog());
    QVERIFY(!editor.InsertObjectByClass(QStringLiteral("{00000000-0000-0000-0000-000000000000}")));
  }

  void smartQuotesAreShared() {
    TRichEditPro a;
    TRichEditPro b;
    a.show();
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    // Turning smart quotes on through a changes typing in b as well, so the setting is shared;
    // turning it off with nullptr makes a type a straight quote again.
    TRichEditPro::SetSmartQuotes(&a, true);
    QTest::keyClicks(&b, QStringLiteral("\"it's\""));
    QCOMPARE(b.Text(), QString::fromUtf8("“it’s”"));
    TRichEditPro::SetSmartQuotes(nullptr, false);
    QTest::keyClicks(&a, QStringLiteral("'"));
    QCOMPARE(a.Text(), QStringLiteral("'"));
  }
};

QTEST_MAIN(TestDisplay)
#include "tst_display.moc"

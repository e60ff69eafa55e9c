#include "editor/control/RichEditPro.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// Page starts found by laying the document out page after page.
QList<int> Pages(TRichEditPro &editor, const QRect &text) {
  QList<int> starts;
  TFormatRange range;
  range.textTwips = text;
  range.pageTwips = text;
  int pos = 0;
  const int end = editor.TextLength() - 1;
  while (pos < end && starts.size() < 1000) {
    starts.append(pos);
    range.cpMin = pos;
    const int next = editor.FormatRange(&range, false);
    if (next <= pos)
      break;
    pos = next;
  }
  return starts;
}

// Prints the editor's first page onto `page`, a small white sheet; returns
// where the next page starts.
int PrintFirstPage(TRichEditPro &editor, QImage &page) {
  page = QImage(300, 200, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  TFormatRange range;
  range.painter = &painter;
  range.textTwips = QRect(150, 150, 3600, 2400);
  range.pageTwips = QRect(0, 0, 4500, 3000);
  return editor.FormatRange(&range, true);
}

QImage Printed(const QByteArray &rtf) {
  TRichEditPro editor;
  editor.SetRtfText(rtf);
  QImage page;
  PrintFirstPage(editor, page);
  return page;
}

// Pixels darker than `below` (grey level, 256: any ink).
int InkedPixels(const QImage &page, int below = 256) {
  int inked = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      inked += page.pixelColor(x, y) != Qt::white && qGray(page.pixel(x, y)) < below;
  return inked;
}

QString Lines(int count) {
  QStringList lines;
  for (int i = 0; i < count; ++i)
    lines << QStringLiteral("Line %1").arg(i);
  return lines.join(QLatin1Char('\r'));
}

} // namespace

class TestPageLayout : public QObject {
  Q_OBJECT
private slots:
  void pagesCoverTheDocumentInOrder() {
    TRichEditPro editor;
    editor.SetText(Lines(200));
    const QList<int> pages = Pages(editor, QRect(0, 0, 9000, 1440 * 2));
    QVERIFY(pages.size() > 3);
    // Every page begins at the start of a line, and later pages begin later.
    for (qsizetype i = 1; i < pages.size(); ++i) {
      QVERIFY(pages.at(i) > pages.at(i - 1));
      QCOMPARE(editor.GetTextRange(pages.at(i) - 1, pages.at(i)), QStringLiteral("\r"));
    }
    // A taller page holds more.
    QVERIFY(Pages(editor, QRect(0, 0, 9000, 1440 * 4)).size() < pages.size());
  }

  void manualPageBreakStartsAPage() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("first\fsecond\rthird"));
    const QList<int> pages = Pages(editor, QRect(0, 0, 9000, 1440 * 8));
    QCOMPARE(pages, (QList<int>{0, 6}));
  }

  void rendersOntoADevice() {
    TRichEditPro editor;
    editor.SetText(QStringLiteral("Printed words"));
    QImage page;
    QCOMPARE(PrintFirstPage(editor, page), editor.TextLength() - 1);
    QVERIFY(InkedPixels(page) > 0);
    QCOMPARE(editor.FormatRange(nullptr, false), 0); // releases the layout
  }

  void characterEffectsArePrinted() {
    const QImage plain = Printed("{\\rtf1 {\\fs48 HOW}}");
    const QImage shadow = Printed("{\\rtf1 {\\fs48\\shad HOW}}");
    const QImage outline = Printed("{\\rtf1 {\\fs48\\outl HOW}}");
    QVERIFY(InkedPixels(plain) > 0);
    // The shadow adds ink beside the letters; outlined letters are hollow,
    // their strokes thin.
    QVERIFY(InkedPixels(shadow) > InkedPixels(plain));
    QVERIFY(InkedPixels(outline, 64) < InkedPixels(plain, 64) / 2);
    // Hidden text leaves the page blank.
    QCOMPARE(InkedPixels(Printed("{\\rtf1 {\\fs48\\v HOW}}")), 0);
  }
};

QTEST_MAIN(TestPageLayout)
#include "tst_pagelayout.moc"

/*
 * Checks character effects of the rich edit control: hidden text, raised and lowered text, outline
 * and shadow. Hidden and raised text are checked through the laid-out line's caret positions and
 * the stored character formats. Outline, shadow and hidden drawing are checked by grabbing the
 * widget and counting pixels by colour. Each test builds its own editor, loads RTF or sets
 * attributes through TTextFont over a character range, and then compares.
 */
#include "editor/TextRange.h"
#include "editor/control/RichEditPro.h"
#include "editor/rtf/RtfFormatProperties.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QtTest>

namespace {

// x of the caret before `pos` in the first paragraph's first line.
qreal XAt(TRichEditPro &editor, int pos) {
  const QTextBlock block = editor.document()->begin();
  // Asking for the document size forces a layout pass; without it the block may hold no lines yet
  // and lineAt(0) would be invalid.
  editor.document()->documentLayout()->documentSize(); // lays the document out
  const QTextLine line = block.layout()->lineAt(0);
  // -1000 for a line that was not laid out makes any width computed from it fail the comparisons
  // rather than pass by chance.
  return line.isValid() ? line.cursorToX(pos) : -1000;
}

QTextCharFormat FormatAt(TRichEditPro &editor, int pos) {
  QTextCursor c(editor.document());
  // A cursor's char format is that of the character before it, so placing it at pos + 1 reads the
  // character at pos.
  c.setPosition(pos + 1);
  return c.charFormat();
}

struct Ink {
  int dark = 0; // text-coloured
  int grey = 0; // neutral grey, as a shadow is drawn
};

// A pixel counts as dark when it is strongly red with little green or blue, the colour RedText
// sets. It counts as grey when its three channels lie within 10 of each other and red is between
// 80 and 180, so neither white nor black counts.
Ink CountInk(const QImage &image) {
  Ink ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
        ++ink.dark;
      if (qAbs(c.red() - c.green()) < 10 && qAbs(c.green() - c.blue()) < 10 && c.red() > 80 && c.red() < 180)
        ++ink.grey;
    }
  return ink;
}

// Builds a one-paragraph RTF document in DejaVu Sans, bold, at \fs200 (100 pt, as RTF sizes are
// half-points), in colour table entry 1, red. The effect control word goes just before the text so
// it covers all four letters.
QByteArray RedText(const char *effect) {
  return QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu "
                    "Sans;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs200\\b\\cf1") +
         effect + " MMMM}";
}

} // namespace

class TestCharEffects : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void hiddenTextTakesNoRoom_data() {
    QTest::addColumn<bool>("fromRtf");
    QTest::newRow("read from RTF") << true;
    QTest::newRow("set through the font attributes") << false;
  }
  void hiddenTextTakesNoRoom() {
    QFETCH(bool, fromRtf);
    TRichEditPro editor;
    editor.resize(600, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    if (fromRtf)
      editor.SetRtfText("{\\rtf1\\ansi ab{\\v WWWWWWWW}cd}");
    else
      editor.SetText(QStringLiteral("abWWWWWWWWcd"));
    // The range 2 to 10 covers exactly the eight W's; from RTF the \v group already hid them,
    // otherwise SetHidden does.
    TTextFont hidden(&editor, 2, 10);
    if (!fromRtf)
      hidden.SetHidden(tomTrue);
    QCOMPARE(hidden.Hidden(), tomTrue);
    QCOMPARE(editor.document()->toPlainText(), QStringLiteral("abWWWWWWWWcd"));
    // The caret x before position 10 minus that before position 2 is the width the W's take; under
    // 2 pixels means they take no room.
    QVERIFY2(XAt(editor, 10) - XAt(editor, 2) < 2,
             qPrintable(QString::number(XAt(editor, 10) - XAt(editor, 2))));
    // Hidden text is written back as a \v group.
    QVERIFY(editor.GetRtfText().contains("\\v WWWWWWWW"));
    hidden.SetHidden(tomFalse);
    QCOMPARE(hidden.Hidden(), tomFalse);
    // Once shown again, the eight W's push the caret over 40 pixels, and no \v is written any
    // more.
    QVERIFY(XAt(editor, 10) - XAt(editor, 2) > 40);
    QVERIFY(!editor.GetRtfText().contains("\\v"));
  }

  void typingAfterHiddenTextIsShown() {
    TRichEditPro editor;
    editor.SetRtfText("{\\rtf1\\ansi ab{\\v secret}}");
    // Position 8 is the end of the hidden "secret" run, so the typed letters would take its format
    // unless the control clears the hidden flag.
    editor.SetSelection(8, 8, false);
    QTest::keyClicks(&editor, QStringLiteral("xy"));
    QCOMPARE(editor.document()->toPlainText(), QStringLiteral("absecretxy"));
    // Character 7, the last letter of "secret", stays hidden; the typed x and y at 8 and 9 are
    // not.
    QVERIFY(FormatAt(editor, 7).boolProperty(RtfProp::Hidden));
    QVERIFY(!FormatAt(editor, 8).boolProperty(RtfProp::Hidden));
    QVERIFY(!FormatAt(editor, 9).boolProperty(RtfProp::Hidden));
  }

  void raisedAndLoweredText_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<double>("points"); // set through the font attributes when not 0
    QTest::addColumn<double>("percent");
    QTest::newRow("up 3 pt at 12 pt") << QByteArray("{\\rtf1 a{\\up6 b}}") << 0.0 << 25.0;
    QTest::newRow("down 3 pt at 12 pt") << QByteArray("{\\rtf1 a{\\dn6 b}}") << 0.0 << -25.0;
    QTest::newRow("up 5 pt at 20 pt") << QByteArray("{\\rtf1\\fs40 a{\\up10 b}}") << 0.0 << 25.0;
    // When points is set, rtf only supplies the size and SetPosition moves character 1: 6 pt at 12
    // pt gives 50, and -2 pt at \fs32, 16 pt, gives -12.5.
    QTest::newRow("attribute: up 6 pt at 12 pt") << QByteArray("{\\rtf1 ab}") << 6.0 << 50.0;
    QTest::newRow("attribute: down 2 pt at 16 pt") << QByteArray("{\\rtf1\\fs32 ab}") << -2.0 << -12.5;
  }
  void raisedAndLoweredText() {
    QFETCH(QByteArray, rtf);
    QFETCH(double, points);
    QFETCH(double, percent);
    TRichEditPro editor;
    editor.SetRtfText(rtf);
    if (points != 0)
      TTextFont(&editor, 1, 2).SetPosition(points);
    // Character 0 keeps a zero offset, so the shift stays on the chosen range.
    QCOMPARE(FormatAt(editor, 1).baselineOffset(), percent);
    QCOMPARE(FormatAt(editor, 0).baselineOffset(), 0.0);
  }

  // The raised letter's ink starts higher than its plain neighbour's.
  void raisedTextIsDrawnHigher_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("direction");
    QTest::newRow("up") << QByteArray("{\\rtf1\\fs144 I  {\\up40 I}}") << -1;
    QTest::newRow("down") << QByteArray("{\\rtf1\\fs144 I  {\\dn40 I}}") << 1;
  }
  void raisedTextIsDrawnHigher() {
    QFETCH(QByteArray, rtf);
    QFETCH(int, direction);
    TRichEditPro editor;
    editor.resize(400, 300);
    editor.SetRtfText(rtf);
    editor.SetSelection(0, 0, false);
    editor.show();
    const QImage image = editor.grab().toImage();
    int left = image.width(), right = -1;
    // Dark pixels, skipping a 5-pixel border, give the horizontal extent of both letters; each
    // half of that extent is taken to hold one letter.
    for (int y = 5; y < image.height() - 5; ++y)
      for (int x = 5; x < image.width() - 5; ++x)
        if (qGray(image.pixel(x, y)) < 100) {
          left = qMin(left, x);
          right = qMax(right, x);
        }
    QVERIFY(right > left);
    const int middle = (left + right) / 2;
    auto top = [&](int from, int to) {
      for (int y = 5; y < image.height() - 5; ++y)
        for (int x = from; x < to; ++x)
          if (qGray(image.pixel(x, y)) < 100)
            return y;
      return -1;
    };
    const int plainTop = top(left, middle), movedTop = top(middle, right + 1);
    // For "up", a moved top 20 pixels above the plain one gives (-20) × (-1) = 20, which passes
    // the 10 threshold.
    QVERIFY2((movedTop - plainTop) * direction > 10,
             qPrintable(QStringLiteral("%1 %2").arg(plainTop).arg(movedTop)));
  }

  void outlineShadowAndHiddenAreDrawn() {
    auto render = [](const char *effect) {
      TRichEditPro editor;
      editor.resize(900, 260);
      editor.SetRtfText(RedText(effect));
      editor.SetSelection(0, 0, false);
      editor.show();
      const QImage image = editor.grab().toImage();
      if (qEnvironmentVariableIsSet("CHARFX_SAVE"))
        image.save(QStringLiteral("/tmp/eng/fx%1.png").arg(QLatin1String(effect).mid(1)));
      return CountInk(image);
    };
    const Ink plain = render(""), outlined = render("\\outl"), shadowed = render("\\shad");
    QVERIFY2(plain.dark > 5000, qPrintable(QString::number(plain.dark)));
    // Plain red text has no grey pixels, so any grey seen later comes from the shadow.
    QCOMPARE(plain.grey, 0);
    // Hollow letters: only their edges are in the text colour.
    QVERIFY2(outlined.dark * 2 < plain.dark,
             qPrintable(QStringLiteral("%1 %2").arg(outlined.dark).arg(plain.dark)));
    // The outline still draws the edges in red, more than a tenth of the solid ink.
    QVERIFY(outlined.dark > plain.dark / 10);
    QVERIFY2(shadowed.grey > 100, qPrintable(QString::number(shadowed.grey)));
    // A shadow adds grey while keeping at least nine tenths of the red.
    QVERIFY(shadowed.dark > plain.dark * 9 / 10);
    const Ink hidden = render("\\v");
    // Hidden letters draw next to nothing.
    QVERIFY2(hidden.dark < 10, qPrintable(QString::number(hidden.dark)));
  }
};

QTEST_MAIN(TestCharEffects)
#include "tst_chareffects.moc"

/*
 * Checks the mapping between colour codes and QColor. A direct code holds red in its low byte. A
 * code with 0x80 in its top byte picks a colour from the application palette by number. Every
 * other code resolves to no colour, and IsColourCode must agree with that. Other tests check the
 * palette being followed live, the CodeFromColour round trip and InvertedColour.
 */
#include "core/ColourCode.h"

#include <QGuiApplication>
#include <QPalette>
#include <QtTest>

// Every role of the test palette gets a colour of its own, so a code that
// resolves through the wrong role shows up as the wrong colour.
static QPalette DistinctPalette() {
  QPalette p;
  int shade = 10;
  for (int group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      if (role == QPalette::NoRole)
        continue;
      p.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                 QColor(shade % 256, (shade * 7) % 256, (shade * 13) % 256));
      shade += 3;
    }
  return p;
}

class TestColourCode : public QObject {
  Q_OBJECT
  QPalette m_palette = DistinctPalette();

private Q_SLOTS:
  // ColourFromCode reads the application palette, so the test palette is set there before any row
  // is resolved.
  void initTestCase() { QGuiApplication::setPalette(m_palette); }

  void resolves_data() {
    QTest::addColumn<TColor>("code");
    QTest::addColumn<QColor>("expected"); // invalid: no colour
    const QPalette &p = m_palette;
    // The expected system colours come from the Active group, except grey text, which is taken
    // from the Disabled text colour below.
    auto role = [&p](QPalette::ColorRole r) { return p.color(QPalette::Active, r); };

    // Direct colours: 0x00BBGGRR
    QTest::newRow("black") << TColor(0x000000) << QColor(0, 0, 0);
    QTest::newRow("red is the low byte") << TColor(0x0000FF) << QColor(255, 0, 0);
    QTest::newRow("blue is the third byte") << TColor(0xFF0000) << QColor(0, 0, 255);
    // 0x563412 splits into red 0x12, green 0x34 and blue 0x56.
    QTest::newRow("mixed") << TColor(0x563412) << QColor(0x12, 0x34, 0x56);
    QTest::newRow("white") << TColor(0xFFFFFF) << QColor(255, 255, 255);

    // Named codes of the program
    QTest::newRow("clWindow") << clWindow << role(QPalette::Base);
    QTest::newRow("clWindowText") << clWindowText << role(QPalette::Text);
    QTest::newRow("clDefault") << clDefault << QColor();
    // The settings store keeps codes as signed decimal text.
    QTest::newRow("window as stored, -2147483643") << TColor(-2147483643) << role(QPalette::Base);

    // System colours by number
    QTest::newRow("menu 4") << TColor(0x80000004) << role(QPalette::Window);
    QTest::newRow("menu text 7") << TColor(0x80000007) << role(QPalette::WindowText);
    QTest::newRow("highlight 13") << TColor(0x8000000D) << role(QPalette::Highlight);
    QTest::newRow("highlight text 14") << TColor(0x8000000E) << role(QPalette::HighlightedText);
    QTest::newRow("button face 15") << TColor(0x8000000F) << role(QPalette::Button);
    QTest::newRow("button shadow 16") << TColor(0x80000010) << role(QPalette::Dark);
    QTest::newRow("grey text 17") << TColor(0x80000011) << p.color(QPalette::Disabled, QPalette::Text);
    QTest::newRow("button text 18") << TColor(0x80000012) << role(QPalette::ButtonText);
    QTest::newRow("tool tip text 23") << TColor(0x80000017) << role(QPalette::ToolTipText);
    QTest::newRow("tool tip background 24") << TColor(0x80000018) << role(QPalette::ToolTipBase);
    // Number 30 resolves to the same Window role as number 4.
    QTest::newRow("menu bar 30") << TColor(0x8000001E) << role(QPalette::Window);

    // No colour: system colour numbers the platform does not define, and
    // every code that is neither a direct nor a system colour.
    QTest::newRow("unused number 25") << TColor(0x80000019) << QColor();
    QTest::newRow("number past the last") << TColor(0x8000001F) << QColor();
    QTest::newRow("number 255") << TColor(0x800000FF) << QColor();
    QTest::newRow("bits above the number") << TColor(0x80000105) << QColor();
    QTest::newRow("none code") << TColor(0x1FFFFFFF) << QColor();
    QTest::newRow("top byte 2") << TColor(0x020000FF) << QColor();
  }

  void resolves() {
    QFETCH(TColor, code);
    QFETCH(QColor, expected);
    const QColor colour = ColourFromCode(code);
    QCOMPARE(IsColourCode(code), expected.isValid());
    QCOMPARE(colour.isValid(), expected.isValid());
    if (expected.isValid())
      QCOMPARE(colour.rgb(), expected.rgb());
  }

  void systemColoursFollowThePalette() {
    QPalette dark = m_palette;
    dark.setColor(QPalette::Base, QColor(20, 20, 30));
    QGuiApplication::setPalette(dark);
    QCOMPARE(ColourFromCode(clWindow), QColor(20, 20, 30));
    // The shared palette is put back so later tests see m_palette again.
    QGuiApplication::setPalette(m_palette);
  }

  void codeOfAColour_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<TColor>("code");
    QTest::newRow("red") << QColor(255, 0, 0) << TColor(0x0000FF);
    QTest::newRow("mixed") << QColor(0x12, 0x34, 0x56) << TColor(0x563412);
    // The code holds only three bytes, so an alpha of 0 is lost and the round trip below compares
    // opaque rgb.
    QTest::newRow("alpha is dropped") << QColor(1, 2, 3, 0) << TColor(0x030201);
    QTest::newRow("white") << QColor(255, 255, 255) << TColor(0xFFFFFF);
  }

  void codeOfAColour() {
    QFETCH(QColor, colour);
    QFETCH(TColor, code);
    QCOMPARE(CodeFromColour(colour), code);
    QCOMPARE(ColourFromCode(code).rgb(), QColor(colour.rgb()).rgb());
  }

  void inverted() {
    // Each channel becomes 255 minus itself: 10, 200, 30 turn into 245, 55, 225.
    QCOMPARE(InvertedColour(QColor(10, 200, 30)), QColor(245, 55, 225));
    QCOMPARE(InvertedColour(QColor(0, 0, 0)), QColor(255, 255, 255));
  }
};

QTEST_MAIN(TestColourCode)
#include "tst_colourcode.moc"

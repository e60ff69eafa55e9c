/*
 * Qt Test cases for the character formatting commands and for TFormatTarget, which picks the range
 * a command works on. A caret strictly inside a word targets that word; otherwise the selection,
 * or the bare caret, is the target. BoldMap renders bold per character, and Type sends real key
 * clicks so typed text takes the caret's pending format. The cases cover bold on words and on
 * typing, edge carets, mixed selections, which commands emit a selection change, underline
 * toggles, hidden, size, script exclusion, protection, colours, and CopyFont with FontsEqual.
 */
#include "editor/control/RichEditPro.h"
#include "editor/formatting/CharacterCommands.h"
#include "editor/formatting/FormatTarget.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Bold of each character of the text, as 'b' or '.'.
QString BoldMap(TRichEditPro &e) {
  // The loop stops one short of TextLength because that count includes a final end mark: "one word
  // two" has 12 characters and its map has 12 entries.
  QString map;
  for (int i = 0; i < e.TextLength() - 1; ++i)
    map += e.Range(i, i + 1).Font().Bold() == tomTrue ? QLatin1Char('b') : QLatin1Char('.');
  return map;
}

// Key clicks go through the widget's normal typing path, so inserted text takes the format pending
// at the caret.
void Type(TRichEditPro &e, const QString &text) { QTest::keyClicks(&e, text); }

} // namespace

class TestCharacterCommands : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // In "alpha beta", a caret at 2 targets the word 0..5. A caret at a word's start or end, or at
  // the text end, targets only the caret. A real selection is used as it stands.
  void targetIsWordOnlyStrictlyInside_data() {
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selEnd");
    QTest::addColumn<bool>("word");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // "alpha beta": alpha 0..5, beta 6..10
    QTest::newRow("inside") << 2 << 2 << true << 0 << 5;
    QTest::newRow("word start") << 6 << 6 << false << 6 << 6;
    QTest::newRow("word end") << 5 << 5 << false << 5 << 5;
    QTest::newRow("text end") << 10 << 10 << false << 10 << 10;
    QTest::newRow("selection") << 1 << 3 << false << 1 << 3;
  }
  void targetIsWordOnlyStrictlyInside() {
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    QFETCH(bool, word);
    QFETCH(int, start);
    QFETCH(int, end);
    TRichEditPro e;
    e.SetText(QStringLiteral("alpha beta"));
    e.SetSelection(selStart, selEnd, false);
    const TFormatTarget target(&e);
    QCOMPARE(target.IsWord(), word);
    QCOMPARE(target.Start(), start);
    QCOMPARE(target.End(), end);
  }

  // Caret 6 is inside "word" (4..8), so that word turns bold and the caret stays put. The typed
  // "xy" lands at 6 and is bold too, so the map grows to six b's.
  void boldInsideWordBoldsWordAndTyping() {
    TRichEditPro e;
    e.SetText(QStringLiteral("one word two"));
    e.SetSelection(6, 6, false); // wo|rd
    SetTargetBold(&e, true);
    QCOMPARE(BoldMap(e), QStringLiteral("....bbbb...."));
    QCOMPARE(e.GetSelection(), (TCharRange{6, 6}));
    Type(e, QStringLiteral("xy"));
    QCOMPARE(e.Text(), QStringLiteral("one woxyrd two"));
    QCOMPARE(BoldMap(e), QStringLiteral("....bbbbbb...."));
  }

  // Turning bold off inside a bold word unbolds the word, and the typed x is plain.
  void boldOffInsideBoldWordTypesPlain() {
    TRichEditPro e;
    e.SetText(QStringLiteral("one word"));
    e.Range(4, 8).Font().SetBold(tomTrue);
    e.SetSelection(6, 6, false);
    SetTargetBold(&e, false);
    Type(e, QStringLiteral("x"));
    QCOMPARE(BoldMap(e), QStringLiteral("........."));
  }

  void boldAtWordEdgeChangesOnlyTyping_data() {
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");
    QTest::newRow("word start") << 4 << "one xword";
    QTest::newRow("word end") << 8 << "one wordx";
  }
  // At a word's edge no existing character changes. Only the typed character, at index caret,
  // comes out bold.
  void boldAtWordEdgeChangesOnlyTyping() {
    QFETCH(int, caret);
    QFETCH(QString, typed);
    TRichEditPro e;
    e.SetText(QStringLiteral("one word"));
    e.SetSelection(caret, caret, false);
    SetTargetBold(&e, true);
    QCOMPARE(BoldMap(e), QStringLiteral("........"));
    Type(e, QStringLiteral("x"));
    QCOMPARE(e.Text(), typed);
    QString expected(typed.size(), QLatin1Char('.'));
    expected[caret] = QLatin1Char('b');
    QCOMPARE(BoldMap(e), expected);
  }

  // Bold on a mixed selection makes every character bold and keeps the selection.
  void boldOnMixedSelectionBoldsAll() {
    TRichEditPro e;
    e.SetText(QStringLiteral("mixed text"));
    e.Range(0, 3).Font().SetBold(tomTrue);
    e.SetSelection(0, 10, false);
    QCOMPARE(e.SelectionFont().Bold(), tomUndefined);
    SetTargetBold(&e, true);
    QCOMPARE(BoldMap(e), QStringLiteral("bbbbbbbbbb"));
    QCOMPARE(e.GetSelection(), (TCharRange{0, 10}));
  }

  // Bold and face name each emit one OnSelectionChange, while underline and strikeout emit none,
  // yet all four apply.
  void boldAndFaceNameRefreshButUnderlineDoesNot() {
    TRichEditPro e;
    e.SetText(QStringLiteral("some text"));
    e.SetSelection(0, 4, false);
    QSignalSpy spy(&e, &TRichEditPro::OnSelectionChange);
    SetTargetBold(&e, true);
    QCOMPARE(spy.count(), 1);
    SetTargetFaceName(&e, QStringLiteral("Liberation Serif"));
    QCOMPARE(spy.count(), 2);
    SetTargetUnderline(&e, true);
    SetTargetStrikeout(&e, true);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(e.SelectionFont().Name(), QStringLiteral("Liberation Serif"));
    QCOMPARE(e.SelectionFont().Underline(), int(ultSingle));
    QCOMPARE(e.SelectionFont().StrikeThrough(), tomTrue);
  }

  // Any other underline goes to words only and then to none; words only
  // itself toggles to none and back.
  void wordUnderlineToggles_data() {
    QTest::addColumn<int>("before");
    QTest::newRow("none") << int(ultNone);
    QTest::newRow("single") << int(ultSingle);
    QTest::newRow("words") << int(ultWord);
    QTest::newRow("wave") << int(ultWave);
  }
  // Two toggles go from any underline to words only and then to none. Starting from words only,
  // they go to none and back.
  void wordUnderlineToggles() {
    QFETCH(int, before);
    TRichEditPro e;
    e.SetText(QStringLiteral("under line"));
    e.Range(0, 10).Font().SetUnderline(before);
    e.SetSelection(0, 10, false);
    ToggleWordUnderline(&e);
    const int first = e.SelectionFont().Underline();
    ToggleWordUnderline(&e);
    QCOMPARE(first, before == ultWord ? int(ultNone) : int(ultWord));
    QCOMPARE(e.SelectionFont().Underline(), before == ultWord ? int(ultWord) : int(ultNone));
  }

  // A caret inside "wavy" puts the wave underline on that word only, and the selection font
  // reports it.
  void underlineKindInsideWord() {
    TRichEditPro e;
    e.SetText(QStringLiteral("wavy line"));
    e.SetSelection(2, 2, false);
    SetTargetUnderlineKind(&e, ultWave);
    QCOMPARE(e.Range(0, 4).Font().Underline(), int(ultWave));
    QCOMPARE(e.Range(5, 9).Font().Underline(), int(ultNone));
    QCOMPARE(e.SelectionFont().Underline(), int(ultWave));
  }

  // Hidden turns on and off for the whole word around the caret.
  void hiddenTogglesWithoutCarryingToCaret() {
    TRichEditPro e;
    e.SetText(QStringLiteral("secret word"));
    e.SetSelection(2, 2, false);
    ToggleHidden(&e);
    QCOMPARE(e.Range(0, 6).Font().Hidden(), tomTrue);
    ToggleHidden(&e);
    QCOMPARE(e.Range(0, 6).Font().Hidden(), tomFalse);
  }

  void fontSizeOnSelection() {
    TRichEditPro e;
    e.SetText(QStringLiteral("size me"));
    e.SetSelection(0, 4, false);
    // Only the selected 0..4 takes 10.5 points.
    SetTargetFontSize(&e, 10.5);
    QCOMPARE(e.Range(0, 4).Font().Size(), 10.5);
    QVERIFY(e.Range(5, 7).Font().Size() != 10.5);
  }

  void scriptStylesToggleAndExclude_data() {
    QTest::addColumn<bool>("selection");
    QTest::newRow("selection") << true;
    QTest::newRow("word at caret") << false;
  }
  // Both modes act on "H2O" (0..3), since caret 1 is strictly inside it. Superscript clears
  // subscript, a second superscript turns it off, and "water" is never touched.
  void scriptStylesToggleAndExclude() {
    QFETCH(bool, selection);
    TRichEditPro e;
    e.SetText(QStringLiteral("H2O water"));
    if (selection)
      e.SetSelection(0, 3, false);
    else
      e.SetSelection(1, 1, false);
    ToggleSubscript(&e);
    QCOMPARE(e.Range(0, 3).Font().Subscript(), tomTrue);
    ToggleSuperscript(&e);
    QCOMPARE(e.Range(0, 3).Font().Superscript(), tomTrue);
    QCOMPARE(e.Range(0, 3).Font().Subscript(), tomFalse);
    ToggleSuperscript(&e);
    QCOMPARE(e.Range(0, 3).Font().Superscript(), tomFalse);
    QCOMPARE(e.Range(4, 9).Font().Superscript(), tomFalse);
  }

  void protectedToggles() {
    TRichEditPro e;
    // A handler that returns true allows each protection change.
    e.OnProtectChange = [](TRichEditPro *, int, int) { return true; };
    e.SetText(QStringLiteral("guard this"));
    e.SetSelection(0, 5, false);
    ToggleProtected(&e);
    QCOMPARE(e.Range(0, 5).Font().Protected(), tomTrue);
    ToggleProtected(&e);
    QCOMPARE(e.Range(0, 5).Font().Protected(), tomFalse);
  }

  void coloursAndAutomatic() {
    TRichEditPro e;
    e.SetText(QStringLiteral("red text"));
    e.SetSelection(0, 3, false);
    SetTextColor(&e, 0x0000FF);
    SetHighlightColor(&e, 0x00FFFF);
    QCOMPARE(e.Range(0, 3).Font().ForeColor(), 0x0000FF);
    QCOMPARE(e.Range(0, 3).Font().BackColor(), 0x00FFFF);
    // clDefault sets both colours back to automatic.
    SetTextColor(&e, clDefault);
    SetHighlightColor(&e, clDefault);
    QCOMPARE(e.Range(0, 3).Font().ForeColor(), tomAutoColor);
    QCOMPARE(e.Range(0, 3).Font().BackColor(), tomAutoColor);
  }

  // "a" is subscript and "b" superscript. Copying a's font onto b must clear b's superscript
  // rather than leave both set, so the two fonts then compare equal.
  void copyFontKeepsPairedFieldsApart() {
    TRichEditPro e;
    e.SetText(QStringLiteral("ab"));
    e.Range(0, 1).Font().SetSubscript(tomTrue);
    e.Range(1, 2).Font().SetSuperscript(tomTrue);
    TTextFont to = e.Range(1, 2).Font();
    CopyFont(e.Range(0, 1).Font(), to);
    QCOMPARE(e.Range(1, 2).Font().Subscript(), tomTrue);
    QVERIFY(FontsEqual(e.Range(0, 1).Font(), e.Range(1, 2).Font()));
  }
};

QTEST_MAIN(TestCharacterCommands)
#include "tst_charactercommands.moc"

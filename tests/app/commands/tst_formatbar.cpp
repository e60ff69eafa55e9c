/*
 * Tests the formatting commands and the format bar of the main form against the rich editor. The
 * commands covered are bold, italic and underline, alignment, indent, line spacing, numbering,
 * sub- and superscript, the font name and size boxes, the colour palettes and the recent-font
 * list. Each test builds a fresh TWindow, puts text in through keys or the editor API, sets a
 * selection or caret, and triggers commands or emits menu and edit signals directly. It then reads
 * the result back through the editor's font and paragraph objects or the actions' check marks.
 * init clears the settings file and Options before every test, so saved fonts and preview settings
 * never carry over.
 */
#include "app/MainForm.h"
#include "app/commands/CommandTable.h"
#include "app/commands/FormatBar.h"
#include "app/documents/DocumentForm.h"
#include "editor/control/RichEditPro.h"
#include "editor/formatting/UpdateGuard.h"
#include "editor/formatting/dialogs/FontDialog.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestSupport.h"

#include "app/commands/FormatBoxes.h"
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

namespace {

// Wraps a main form with shortcuts to its active editor, its commands by object name, its format
// bar and its command surface.
struct TWindow {
  TMainForm form;
  TRichEditPro *Editor() { return form.ActiveDocument()->Editor(); }
  QAction *Command(const char *name) { return form.Commands().Command(QString::fromLatin1(name)); }
  // Takes the first TFormatBar child found on the form.
  TFormatBar *Bar() { return form.findChild<TFormatBar *>(); }
  const TCommandSurface &Surface() { return form.Surface(); }
  // Text typed into the editor as keys.
  void Type(const QString &text) { QTest::keyClicks(Editor(), text); }
  void Select(int start, int end) { Editor()->SetSelection(start, end, false); }
  // Returns the object names of the checked actions in the named command group, which is how the
  // tests read the radio marks in the submenus.
  QStringList CheckedIn(const char *group) {
    QStringList names;
    for (QAction *a : form.Commands().Group(QString::fromLatin1(group))->actions())
      if (a->isChecked())
        names << a->objectName();
    return names;
  }
  // Finds a palette entry by its visible text; returns null when no entry matches.
  QAction *PaletteItem(QMenu *menu, const QString &text) {
    for (QAction *a : menu->actions())
      if (a->text() == text)
        return a;
    return nullptr;
  }
};

// Builds one character per text position, 'b' for bold and '.' otherwise. It stops before the last
// position, so typing "one word two" (12 characters) gives a 12-character map.
QString BoldMap(TRichEditPro *e) {
  QString map;
  for (int i = 0; i < e->TextLength() - 1; ++i)
    map += e->Range(i, i + 1).Font().Bold() == tomTrue ? QLatin1Char('b') : QLatin1Char('.');
  return map;
}

} // namespace

class TestFormatBar : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // QtTest runs this before every test function. Clearing the settings file and Options keeps, for
  // example, MRUFonts saved by faceNameAcceptedAndRemembered out of the other tests.
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  // On a fresh window with an empty document, every listed command must already be enabled;
  // QVERIFY2 reports the failing name.
  void formattingCommandsAreLive() {
    TWindow w;
    for (const char *name :
         {"EditBold",       "EditItalic",     "EditUnderLine",     "EditStrikeout",     "EditWordUnderline",
          "EditHidden",     "EditSymbolFont", "EditGoToFontField", "EditGoToSizeField", "Subscript1",
          "Superscript1",   "EditProtected",  "EditAlignLeft",     "EditCenter",        "EditAlignRight",
          "EditJustify",    "EditIncrease",   "EditDecrease",      "tbiBullets",        "NumberingArabic1",
          "UnderlineWave1", "tbiLineSpacing", "tbiSpacing25",      "tbiFontColor",      "tbiFontColor2",
          "tbiMark"})
      QVERIFY2(w.Command(name)->isEnabled(), name);
    for (const char *name : {"EditFontCmd", "EditParagraph", "Tabs1", "EditAutoformatCmd",
                             "tbiMoreNumberingStyles", "tbiSpacingMore", "EditLineNumbers", "ViewRuler"})
      QVERIFY2(w.Command(name)->isEnabled(), name);
  }

  // Ctrl+D opens the Font dialog on the word around the caret; OK makes the
  // word bold and the caret types bold, and the bar shows it.
  void fontDialogFromKey() {
    TWindow w;
    // Shown and made active because the shortcut and the focus checks go through the real window.
    w.form.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.Editor()->setFocus();
    w.Type(QStringLiteral("one word two"));
    // Caret at 6 lies inside "word" (positions 4 to 7), so the word-around-caret rule gives the
    // map "....bbbb....".
    w.Select(6, 6);
    // The script is set up before Ctrl+D because the modal dialog runs its own loop; the lambda
    // acts on the dialog once it opens.
    ModalScript script;
    script.then([](QWidget *dialog) {
      auto *font = qobject_cast<TfrmFontDlg *>(dialog);
      QVERIFY(font);
      QCOMPARE(font->chkBold->checkState(), Qt::Unchecked);
      QTest::mouseClick(font->chkBold, Qt::LeftButton, {}, QPoint(5, 5));
      // Return in the name edit accepts the dialog.
      QTest::keyClick(font->edName, Qt::Key_Return);
    });
    QTest::keyClick(w.Editor(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(script.waitFinished());
    QCOMPARE(BoldMap(w.Editor()), QStringLiteral("....bbbb...."));
    QVERIFY(w.Command("EditBold")->isChecked());
    // Focus returns to the editor only after the dialog closes, so it is polled with QTRY.
    QTRY_COMPARE(w.form.focusWidget(), static_cast<QWidget *>(w.Editor()));
    // A single undo must take back the bold on all four letters.
    w.Editor()->Undo();
    QCOMPARE(BoldMap(w.Editor()), QStringLiteral("............"));
  }

  // A caret inside a word bolds the whole word, and a character typed at that caret is bold too.
  // The x lands at 6, so the map grows to 13 with bold at 4 to 8.
  void boldInsideWordThenTyping() {
    TWindow w;
    w.Type(QStringLiteral("one word two"));
    w.Select(6, 6);
    QVERIFY(!w.Command("EditBold")->isChecked());
    w.Command("EditBold")->trigger();
    QCOMPARE(BoldMap(w.Editor()), QStringLiteral("....bbbb...."));
    QVERIFY(w.Command("EditBold")->isChecked());
    w.Type(QStringLiteral("x"));
    QCOMPARE(BoldMap(w.Editor()), QStringLiteral("....bbbbb...."));
  }

  // The caret sits at 8, the end of "word". At a word edge nothing already typed turns bold, only
  // the next typed character.
  void boldAtWordEdgeOnlyForTyping() {
    TWindow w;
    w.Type(QStringLiteral("one word"));
    w.Command("EditBold")->trigger();
    QCOMPARE(BoldMap(w.Editor()), QStringLiteral("........"));
    QVERIFY(w.Command("EditBold")->isChecked());
    w.Type(QStringLiteral("s"));
    QCOMPARE(BoldMap(w.Editor()), QStringLiteral("........b"));
  }

  // Ctrl+B bolds the word around the caret. Ctrl+Shift+W toggles word underline on and off. Ctrl+]
  // indents by one default tab stop, 36.
  void keysReachTheCommands() {
    TWindow w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.Editor()->setFocus();
    w.Type(QStringLiteral("one word"));
    w.Select(6, 6);
    QTest::keyClick(w.Editor(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(BoldMap(w.Editor()), QStringLiteral("....bbbb"));
    w.Select(0, 3);
    QTest::keyClick(w.Editor(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.Editor()->SelectionFont().Underline(), int(ultWord));
    QTest::keyClick(w.Editor(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.Editor()->SelectionFont().Underline(), int(ultNone));
    w.Editor()->SetDefaultTabStop(36);
    QTest::keyClick(w.Editor(), Qt::Key_BracketRight, Qt::ControlModifier);
    QCOMPARE(w.Editor()->Paragraph().FirstIndent(), 36.0);
  }

  // Only "bold" (0 to 4) is bold, so the 0 to 10 selection is mixed and reads unchecked;
  // triggering then bolds every character, including the space.
  void mixedSelectionShowsUncheckedThenBoldsAll() {
    TWindow w;
    w.Type(QStringLiteral("bold plain"));
    w.Editor()->Range(0, 4).Font().SetBold(tomTrue);
    w.Select(0, 4);
    QVERIFY(w.Command("EditBold")->isChecked());
    w.Select(0, 10);
    QVERIFY(!w.Command("EditBold")->isChecked());
    w.Command("EditBold")->trigger();
    QCOMPARE(BoldMap(w.Editor()), QStringLiteral("bbbbbbbbbb"));
    QVERIFY(w.Command("EditBold")->isChecked());
  }

  // Italic covers "bbb" (4 to 7). Moving the caret from 5 to 1 alone must clear the mark.
  void caretMoveRefreshesChecks() {
    TWindow w;
    w.Type(QStringLiteral("aaa bbb"));
    w.Editor()->Range(4, 7).Font().SetItalic(tomTrue);
    w.Select(5, 5);
    QVERIFY(w.Command("EditItalic")->isChecked());
    w.Select(1, 1);
    QVERIFY(!w.Command("EditItalic")->isChecked());
  }

  // While the guard lives, triggering commands must not change the document; the braces end the
  // guard before the checks.
  void guardKeepsShownStateFromApplying() {
    TWindow w;
    w.Type(QStringLiteral("word"));
    w.Select(0, 4);
    {
      const TUpdateGuard guard;
      w.Command("EditBold")->trigger();
      w.Command("EditCenter")->trigger();
      w.Command("tbiBullets")->trigger();
    }
    QCOMPARE(w.Editor()->SelectionFont().Bold(), tomFalse);
    QCOMPARE(w.Editor()->SelectionPara().Alignment(), int(tomAlignLeft));
    QCOMPARE(int(w.Editor()->Paragraph().Numbering()), int(nsNone));
  }

  // Size and face are set on the first character only. A selection that spans both characters has
  // mixed values, so both boxes show empty text.
  void boxesShowFaceAndSize() {
    TWindow w;
    w.Type(QStringLiteral("ab"));
    w.Editor()->Range(0, 1).Font().SetSize(10.5);
    w.Editor()->Range(0, 1).Font().SetName(QStringLiteral("Liberation Serif"));
    w.Select(0, 1);
    QCOMPARE(w.Surface().fontSizeBox->currentText(), QStringLiteral("10.5"));
    QCOMPARE(w.Surface().fontNameBox->currentText(), QStringLiteral("Liberation Serif"));
    w.Select(0, 2);
    QCOMPARE(w.Surface().fontSizeBox->currentText(), QString());
    QCOMPARE(w.Surface().fontNameBox->currentText(), QString());
  }

  // A size of 0 means the selection's size must stay as it was; 5000 is clamped to 1638.
  void sizeBoxAccepts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("size"); // 0: unchanged
    QTest::newRow("whole") << "15" << 15.0;
    QTest::newRow("fraction") << "7.5" << 7.5;
    QTest::newRow("zero changes nothing") << "0" << 0.0;
    QTest::newRow("negative changes nothing") << "-4" << 0.0;
    QTest::newRow("beyond the engine's largest") << "5000" << 1638.0;
  }
  void sizeBoxAccepts() {
    QFETCH(QString, text);
    QFETCH(double, size);
    TWindow w;
    w.Type(QStringLiteral("text"));
    w.Select(0, 4);
    const double before = w.Editor()->SelectionFont().Size();
    MessageRecorder recorder;
    w.Surface().fontSizeBox->setEditText(text);
    // returnPressed is emitted directly, the same path the Return key takes in the box.
    Q_EMIT w.Surface().fontSizeBox->lineEdit()->returnPressed();
    // No row, including the zero and negative ones, may show a message.
    QVERIFY(recorder.messages.isEmpty());
    const double expected = size > 0 ? size : before;
    QCOMPARE(w.Editor()->SelectionFont().Size(), expected);
    // The box shows the applied size through QString::number, so 15.0 appears as "15" and 7.5 as
    // "7.5".
    QCOMPARE(w.Surface().fontSizeBox->currentText(), QString::number(expected));
  }

  void badSizeTextRefused() {
    TWindow w;
    w.Type(QStringLiteral("text"));
    w.Select(0, 4);
    const double before = w.Editor()->SelectionFont().Size();
    MessageRecorder recorder;
    w.Surface().fontSizeBox->setEditText(QStringLiteral("1x"));
    // Called directly so the refusal message can be recorded; the selection keeps its old size.
    w.Bar()->AcceptFontSize();
    QCOMPARE(recorder.texts(), QStringList{QStringLiteral("'1x' is not a valid floating point value")});
    QCOMPARE(w.Editor()->SelectionFont().Size(), before);
  }

  // Skipped when the face is missing. Opening the popup rebuilds the size list for the typed face:
  // 16 entries from 8 to 72, while the typed "13" stays in the edit text.
  void sizeListFollowsFaceWhenOpened() {
    TWindow w;
    const QString family = QStringLiteral("DejaVu Sans");
    if (!QFontDatabase::families().contains(family))
      QSKIP("DejaVu Sans is not installed");
    w.Surface().fontNameBox->setEditText(family);
    w.Surface().fontSizeBox->setEditText(QStringLiteral("13"));
    w.Surface().fontSizeBox->showPopup();
    w.Surface().fontSizeBox->hidePopup();
    QStringList items;
    for (int i = 0; i < w.Surface().fontSizeBox->count(); ++i)
      items << w.Surface().fontSizeBox->itemText(i);
    QCOMPARE(items.size(), 16);
    QCOMPARE(items.first(), QStringLiteral("8"));
    QCOMPARE(items.last(), QStringLiteral("72"));
    QCOMPARE(w.Surface().fontSizeBox->currentText(), QStringLiteral("13"));
  }

  void faceNameAcceptedAndRemembered() {
    const QString family = QStringLiteral("DejaVu Serif");
    if (!QFontDatabase::families().contains(family))
      QSKIP("DejaVu Serif is not installed");
    {
      TWindow w;
      w.Type(QStringLiteral("text"));
      w.Select(0, 4);
      // Lower-case input must resolve to the installed family's spelling.
      w.Surface().fontNameBox->setEditText(QStringLiteral("dejavu serif"));
      w.Bar()->AcceptFontName();
      QCOMPARE(w.Editor()->SelectionFont().Name(), family);
      QCOMPARE(w.Surface().fontNameBox->currentText(), family);
      QCOMPARE(w.Bar()->RecentFonts().Names(), QStringList{family});
      QCOMPARE(w.Surface().fontNameBox->itemText(0), family);
    }
    // Read after the first window is gone; a second window must then list the family first in the
    // name box.
    QCOMPARE(ReadString(QStringLiteral("MRUFonts"), QStringLiteral("Font1")), family);
    TWindow again;
    QCOMPARE(again.Surface().fontNameBox->itemText(0), family);
  }

  // The text " two words\rnext" is 15 characters long. The selection 0 to 15 is trimmed, with the
  // paragraph end read as a blank. A caret at 2 takes the word "two". The selection 0 to 1 holds
  // only the leading blank, so the fallback sample is used. With preview off the sample stays
  // empty.
  void previewSampleTakenWhenListOpens_data() {
    QTest::addColumn<bool>("preview");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selEnd");
    QTest::addColumn<QString>("sample");
    // " two words\rnext": the selection trimmed, paragraph ends as blanks
    QTest::newRow("selection") << true << 0 << 15 << "two words next";
    QTest::newRow("word at caret") << true << 2 << 2 << "two";
    QTest::newRow("nothing to show") << true << 0 << 1 << "AaBbYyZz";
    QTest::newRow("preview off") << false << 0 << 15 << "";
  }
  void previewSampleTakenWhenListOpens() {
    QFETCH(bool, preview);
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    QFETCH(QString, sample);
    TWindow w;
    // Set after the window is built; the sample is taken when the list opens, not at construction.
    Options().FontPreview = preview;
    w.Editor()->SetText(QStringLiteral(" two words\rnext"));
    w.Select(selStart, selEnd);
    w.Surface().fontNameBox->showPopup();
    w.Surface().fontNameBox->hidePopup();
    QCOMPARE(w.Bar()->PreviewText(), sample);
  }

  // Focus needs an active window, and it may move after the trigger returns, so it is polled.
  void goToFieldCommandsFocusTheBoxes() {
    TWindow w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.Command("EditGoToFontField")->trigger();
    QTRY_VERIFY(w.Surface().fontNameBox->hasFocus());
    w.Command("EditGoToSizeField")->trigger();
    QTRY_VERIFY(w.Surface().fontSizeBox->hasFocus());
  }

  void symbolFontCommand() {
    TWindow w;
    w.Type(QStringLiteral("abc"));
    w.Select(0, 3);
    w.Command("EditSymbolFont")->trigger();
    // Compared in lower case through KnownOrGiven, since the installed family's spelling may
    // differ from "Symbol".
    QCOMPARE(w.Editor()->SelectionFont().Name().toLower(), KnownOrGiven(QStringLiteral("Symbol")).toLower());
  }

  void lineSpacingItemChecksWhenListOpens() {
    TWindow w;
    w.Type(QStringLiteral("para"));
    // Sets the multiple rule with 2.5 lines.
    w.Command("tbiSpacing25")->trigger();
    QCOMPARE(w.Editor()->SelectionPara().LineSpacingRule(), int(lsMultiple));
    QCOMPARE(w.Editor()->SelectionPara().LineSpacing(), 2.5);
    // Emitting aboutToShow is what refreshes the marks in the spacing menu.
    Q_EMIT w.Surface().lineSpacingMenu->aboutToShow();
    QCOMPARE(w.CheckedIn("spacing"), QStringList{QStringLiteral("tbiSpacing25")});
    QVERIFY(w.Command("tbiLineSpacing")->isChecked());
    // An exact 12-point spacing matches no item, so none is checked.
    w.Editor()->SelectionPara().SetLineSpacing(lsExactly, 12);
    Q_EMIT w.Surface().lineSpacingMenu->aboutToShow();
    QCOMPARE(w.CheckedIn("spacing"), QStringList{});
  }

  void lineSpacingToggle() {
    TWindow w;
    w.Type(QStringLiteral("para"));
    // Each trigger flips between one-and-a-half and single spacing.
    w.Command("tbiLineSpacing")->trigger();
    QCOMPARE(w.Editor()->SelectionPara().LineSpacingRule(), int(lsOneAndHalf));
    w.Command("tbiLineSpacing")->trigger();
    QCOMPARE(w.Editor()->SelectionPara().LineSpacingRule(), int(lsSingle));
  }

  void numberingItemIsOneUndoStepAndChecks() {
    TWindow w;
    w.Type(QStringLiteral("item"));
    // Roman numbering also sets a left indent of at least 10.
    w.Command("NumberingRoman1")->trigger();
    QCOMPARE(int(w.Editor()->Paragraph().Numbering()), int(nsLoCaseRoman));
    QVERIFY(w.Editor()->Paragraph().LeftIndent() >= 10);
    Q_EMIT w.Surface().numberingMenu->aboutToShow();
    QCOMPARE(w.CheckedIn("numbering"), QStringList{QStringLiteral("NumberingRoman1")});
    QVERIFY(w.Command("tbiBullets")->isChecked());
    // One undo takes back the numbering and its indent, and nothing typed before.
    w.Command("EditUndoCmd")->trigger();
    QCOMPARE(int(w.Editor()->Paragraph().Numbering()), int(nsNone));
    QCOMPARE(w.Editor()->Paragraph().LeftIndent(), 0.0);
    QCOMPARE(w.Editor()->Text(), QStringLiteral("item"));
  }

  void bulletsToggle() {
    TWindow w;
    w.Type(QStringLiteral("item"));
    w.Command("tbiBullets")->trigger();
    QCOMPARE(int(w.Editor()->Paragraph().Numbering()), int(nsBullet));
    w.Command("tbiBullets")->trigger();
    QCOMPARE(int(w.Editor()->Paragraph().Numbering()), int(nsNone));
  }

  void alignmentButtonsAreOneGroup() {
    TWindow w;
    w.Type(QStringLiteral("text"));
    w.Command("EditCenter")->trigger();
    QCOMPARE(w.Editor()->SelectionPara().Alignment(), int(tomAlignCenter));
    QCOMPARE(w.CheckedIn("align"), QStringList{QStringLiteral("EditCenter")});
    // A second trigger on the checked centre button leaves it checked; the group never ends up
    // empty.
    w.Command("EditCenter")->trigger();
    QCOMPARE(w.CheckedIn("align"), QStringList{QStringLiteral("EditCenter")});
    w.Command("EditAlignRight")->trigger();
    QCOMPARE(w.Editor()->SelectionPara().Alignment(), int(tomAlignRight));
    QCOMPARE(w.CheckedIn("align"), QStringList{QStringLiteral("EditAlignRight")});
  }

  void indentCommands() {
    TWindow w;
    w.Type(QStringLiteral("text"));
    // The tab stop is 36, so two increases give 72 and one decrease returns to 36.
    w.Editor()->SetDefaultTabStop(36);
    w.Command("EditIncrease")->trigger();
    w.Command("EditIncrease")->trigger();
    QCOMPARE(w.Editor()->Paragraph().FirstIndent(), 72.0);
    w.Command("EditDecrease")->trigger();
    QCOMPARE(w.Editor()->Paragraph().FirstIndent(), 36.0);
  }

  void textColourPalette() {
    TWindow w;
    w.Type(QStringLiteral("colour"));
    w.Select(0, 3);
    QCOMPARE(w.Bar()->TextPalette().Color(), QColor(Qt::black));
    QMenu *palette = w.Surface().fontColorPalette;
    Q_EMIT palette->triggered(w.PaletteItem(palette, QStringLiteral("Red")));
    QCOMPARE(w.Editor()->Range(0, 3).Font().ForeColor(), 0x0000FF);
    w.Select(3, 6);
    // Applies the palette's current colour to the new selection.
    w.Command("tbiFontColor2")->trigger();
    QCOMPARE(w.Editor()->Range(3, 6).Font().ForeColor(), 0x0000FF);
    Q_EMIT palette->triggered(w.PaletteItem(palette, QStringLiteral("Default Color")));
    QVERIFY(w.Bar()->TextPalette().IsNone());
    QCOMPARE(w.Editor()->Range(3, 6).Font().ForeColor(), tomAutoColor);
    // ChooseColor stands in for the colour dialog. Returning an invalid QColor acts as a cancel
    // and leaves the palette on green.
    w.Bar()->ChooseColor = [](const QColor &) { return QColor(0, 255, 0); };
    Q_EMIT palette->triggered(w.PaletteItem(palette, QStringLiteral("More Colors...")));
    QCOMPARE(w.Editor()->Range(3, 6).Font().ForeColor(), 0x00FF00);
    w.Bar()->ChooseColor = [](const QColor &) { return QColor(); };
    Q_EMIT palette->triggered(w.PaletteItem(palette, QStringLiteral("More Colors...")));
    QCOMPARE(w.Bar()->TextPalette().Color(), QColor(0, 255, 0));
  }

  void highlightStartsTealAndNoneClears() {
    TWindow w;
    w.Type(QStringLiteral("mark"));
    w.Select(0, 4);
    // The first highlight applies the palette's starting colour; choosing None then clears it back
    // to automatic.
    w.Command("tbiMark")->trigger();
    QCOMPARE(w.Editor()->SelectionFont().BackColor(), 0x808000);
    QMenu *palette = w.Surface().markPalette;
    Q_EMIT palette->triggered(w.PaletteItem(palette, QStringLiteral("None")));
    QCOMPARE(w.Editor()->SelectionFont().BackColor(), tomAutoColor);
  }

  void colourBarShowsPaletteColour() {
    TWindow w;
    QMenu *palette = w.Surface().fontColorPalette;
    Q_EMIT palette->triggered(w.PaletteItem(palette, QStringLiteral("Blue")));
    // The icon's bottom strip, rows 14 and 15, is drawn in the palette colour.
    const QImage image = w.Command("tbiFontColor")->icon().pixmap(16, 16).toImage();
    QCOMPARE(image.pixelColor(8, 14), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(8, 15), QColor(Qt::blue));
  }

  void subscriptSuperscriptAndProtected() {
    TWindow w;
    w.Type(QStringLiteral("x2"));
    w.Select(1, 2);
    w.Command("Subscript1")->trigger();
    QCOMPARE(w.Editor()->SelectionFont().Subscript(), tomTrue);
    // The marks for sub- and superscript refresh only when the format menu is about to show;
    // setting one clears the other.
    Q_EMIT w.Surface().formatMenu->aboutToShow();
    QVERIFY(w.Command("Subscript1")->isChecked());
    QVERIFY(!w.Command("Superscript1")->isChecked());
    w.Command("Superscript1")->trigger();
    Q_EMIT w.Surface().formatMenu->aboutToShow();
    QVERIFY(!w.Command("Subscript1")->isChecked());
    QVERIFY(w.Command("Superscript1")->isChecked());
    w.Command("EditProtected")->trigger();
    QCOMPARE(w.Editor()->SelectionFont().Protected(), tomTrue);
    QVERIFY(w.Command("EditProtected")->isChecked());
  }

  void underlineStyleItemsAndCheck() {
    TWindow w;
    w.Type(QStringLiteral("line"));
    w.Select(0, 4);
    w.Command("UnderlineBold1")->trigger();
    QCOMPARE(w.Editor()->SelectionFont().Underline(), int(ultThick));
    Q_EMIT w.Surface().underlineMenu->aboutToShow();
    QCOMPARE(w.CheckedIn("underline"), QStringList{QStringLiteral("UnderlineBold1")});
    // Two toggles of word underline end with no underline at all, not with the earlier thick
    // style.
    w.Command("EditWordUnderline")->trigger();
    w.Command("EditWordUnderline")->trigger();
    QCOMPARE(w.Editor()->SelectionFont().Underline(), int(ultNone));
  }

private:
  // Returns the installed family that matches the name without regard to case, or the name itself
  // when none matches.
  static QString KnownOrGiven(const QString &name) {
    for (const QString &family : QFontDatabase::families())
      if (family.compare(name, Qt::CaseInsensitive) == 0)
        return family;
    return name;
  }
};

QTEST_MAIN(TestFormatBar)
#include "tst_formatbar.moc"

/*
 * Carries out the character commands on an editor. Font changes such as bold, italic, underline,
 * strike-out, face and size go through a freshly built format target, which is the word at the
 * caret or else the selection. The changed font is then copied to the selection so that the caret
 * types in it. Subscript, superscript, protection and colours instead go straight to the editor's
 * current text attributes. Of these commands, only bold, italic, face and size emit the selection
 * change again afterwards.
 */
#include "editor/formatting/CharacterCommands.h"

#include "editor/control/RichEditPro.h"
#include "editor/formatting/FormatTarget.h"

namespace {

enum class Refresh { No, Yes };

// Changes the target's font, carries the result to the caret and, when asked,
// lets the Format bar re-read the selection.
template <typename Change> void ChangeTarget(TRichEditPro *editor, Change change, Refresh refresh) {
  // The target is read anew for each command from the editor's present selection and caret.
  const TFormatTarget target(editor);
  TTextFont font = target.Font();
  // CarryToSelection reads the target's font again when it runs, so it has to come after the
  // change to see it.
  change(font);
  target.CarryToSelection();
  if (refresh == Refresh::Yes)
    RefreshSelection(editor);
}

// Turns the flag into the tom values that the font setters take.
int OnOff(bool on) { return on ? tomTrue : tomFalse; }

} // namespace

void SetTargetBold(TRichEditPro *editor, bool on) {
  ChangeTarget(
      editor, [on](TTextFont &f) { f.SetBold(OnOff(on)); }, Refresh::Yes);
}

void SetTargetItalic(TRichEditPro *editor, bool on) {
  ChangeTarget(
      editor, [on](TTextFont &f) { f.SetItalic(OnOff(on)); }, Refresh::Yes);
}

void SetTargetUnderline(TRichEditPro *editor, bool on) {
  ChangeTarget(
      editor, [on](TTextFont &f) { f.SetUnderline(on ? int(ultSingle) : int(ultNone)); }, Refresh::No);
}

void SetTargetStrikeout(TRichEditPro *editor, bool on) {
  ChangeTarget(
      editor, [on](TTextFont &f) { f.SetStrikeThrough(OnOff(on)); }, Refresh::No);
}

void SetTargetUnderlineKind(TRichEditPro *editor, int kind) {
  ChangeTarget(
      editor, [kind](TTextFont &f) { f.SetUnderline(kind); }, Refresh::No);
}

// The current underline is read first. Words-only switches to none, and any other kind, single
// included, switches to words-only.
void ToggleWordUnderline(TRichEditPro *editor) {
  ChangeTarget(
      editor, [](TTextFont &f) { f.SetUnderline(f.Underline() == ultWord ? int(ultNone) : int(ultWord)); },
      Refresh::No);
}

// Hidden is toggled on the target's font only. It is not carried to the selection, and the
// selection is not refreshed.
void ToggleHidden(TRichEditPro *editor) { TFormatTarget(editor).Font().SetHidden(tomToggle); }

void SetTargetFaceName(TRichEditPro *editor, const QString &name) {
  ChangeTarget(
      editor, [&name](TTextFont &f) { f.SetName(name); }, Refresh::Yes);
}

void SetTargetFontSize(TRichEditPro *editor, double points) {
  ChangeTarget(
      editor, [points](TTextFont &f) { f.SetSize(points); }, Refresh::Yes);
}

void ToggleSubscript(TRichEditPro *editor) {
  // Subscript and superscript share one style field. Turning one on replaces the other, and
  // toggling the one already set gives ssNone.
  TRxTextAttributes &a = CurrentTextAttributes(editor);
  a.SetSubscriptStyle(a.SubscriptStyle() == ssSubscript ? ssNone : ssSubscript);
}

void ToggleSuperscript(TRichEditPro *editor) {
  TRxTextAttributes &a = CurrentTextAttributes(editor);
  a.SetSubscriptStyle(a.SubscriptStyle() == ssSuperscript ? ssNone : ssSuperscript);
}

void ToggleProtected(TRichEditPro *editor) {
  TRxTextAttributes &a = CurrentTextAttributes(editor);
  a.SetProtected(!a.Protected());
}

void SetTextColor(TRichEditPro *editor, TColor color) { CurrentTextAttributes(editor).SetColor(color); }

void SetHighlightColor(TRichEditPro *editor, TColor color) {
  CurrentTextAttributes(editor).SetBackColor(color);
}

/*
 * Decides which text a character command acts on, and compares and copies fonts between ranges. A
 * TFormatTarget is built from the editor's selection, and its Font() is what commands change.
 * CarryToSelection then uses FontsEqual and CopyFont to give the selection that font. The three
 * property tables drive both FontsEqual and CopyFont, so any property added to a table is both
 * compared and copied.
 */
#include "editor/formatting/FormatTarget.h"

#include "editor/control/RichEditPro.h"

#include <QtMath>

namespace {

// A getter and setter pair as member pointers, so that one loop can read and write every on/off
// property.
struct BoolProperty {
  int (TTextFont::*get)() const;
  void (TTextFont::*set)(int);
};

// Properties sharing one engine field (small capitals and all capitals,
// subscript and superscript) are listed so that switching one off never undoes
// the other: CopyFont clears before it sets.
const BoolProperty kBools[] = {
    {&TTextFont::Bold, &TTextFont::SetBold},
    {&TTextFont::Italic, &TTextFont::SetItalic},
    {&TTextFont::StrikeThrough, &TTextFont::SetStrikeThrough},
    {&TTextFont::Hidden, &TTextFont::SetHidden},
    {&TTextFont::Protected, &TTextFont::SetProtected},
    {&TTextFont::Shadow, &TTextFont::SetShadow},
    {&TTextFont::Outline, &TTextFont::SetOutline},
    {&TTextFont::SmallCaps, &TTextFont::SetSmallCaps},
    {&TTextFont::AllCaps, &TTextFont::SetAllCaps},
    {&TTextFont::Subscript, &TTextFont::SetSubscript},
    {&TTextFont::Superscript, &TTextFont::SetSuperscript},
};

struct IntProperty {
  int (TTextFont::*get)() const;
  void (TTextFont::*set)(int);
};

const IntProperty kInts[] = {
    {&TTextFont::Underline, &TTextFont::SetUnderline},
    {&TTextFont::ForeColor, &TTextFont::SetForeColor},
    {&TTextFont::BackColor, &TTextFont::SetBackColor},
};

struct RealProperty {
  double (TTextFont::*get)() const;
  void (TTextFont::*set)(double);
};

const RealProperty kReals[] = {
    {&TTextFont::Size, &TTextFont::SetSize},
    {&TTextFont::Spacing, &TTextFont::SetSpacing},
    {&TTextFont::Position, &TTextFont::SetPosition},
    {&TTextFont::Kerning, &TTextFont::SetKerning},
};

// Adding 1 to both values lets values at or near zero compare, since qFuzzyCompare fails whenever
// an argument is exactly 0.
bool SameReal(double a, double b) { return qFuzzyCompare(a + 1.0, b + 1.0); }

} // namespace

TFormatTarget::TFormatTarget(TRichEditPro *editor) : m_editor(editor) {
  const TCharRange selection = editor->GetSelection();
  m_start = selection.cpMin;
  m_end = selection.cpMax;
  // A non-empty selection is the target as it stands.
  if (m_start != m_end)
    return;
  const TCharRange word = editor->GetWordRangeAtCaret();
  // The caret must lie strictly inside the word. For a word spanning 10..15, a caret at 10 or 15
  // keeps the empty selection as the target, while a caret at 12 makes the target 10..15.
  if (word.cpMax > word.cpMin && word.cpMin < m_start && m_start < word.cpMax) {
    m_start = word.cpMin;
    m_end = word.cpMax;
    m_word = true;
  }
}

QString TFormatTarget::Text() const { return m_editor->GetTextRange(m_start, m_end); }

void TFormatTarget::CarryToSelection() const {
  // Nothing is written to the selection when its font already agrees with the target's.
  const TTextFont target = Font();
  TTextFont selection = m_editor->SelectionFont();
  if (!FontsEqual(target, selection))
    CopyFont(target, selection);
}

void RefreshSelection(TRichEditPro *editor) { Q_EMIT editor->OnSelectionChange(); }

TRxTextAttributes &CurrentTextAttributes(TRichEditPro *editor) {
  // A selection of any length uses its own attributes; an empty one uses the word attributes.
  return editor->SelLength() > 0 ? editor->SelAttributes() : editor->WordAttributes();
}

bool FontsEqual(const TTextFont &a, const TTextFont &b) {
  // The tables are walked in order and the first mismatch returns false. The face name is compared
  // last.
  for (const BoolProperty &p : kBools)
    if ((a.*p.get)() != (b.*p.get)())
      return false;
  for (const IntProperty &p : kInts)
    if ((a.*p.get)() != (b.*p.get)())
      return false;
  for (const RealProperty &p : kReals)
    if (!SameReal((a.*p.get)(), (b.*p.get)()))
      return false;
  return a.Name() == b.Name();
}

void CopyFont(const TTextFont &from, TTextFont &to) {
  // All properties are switched off in a first pass and switched on in a second. Take a source
  // with superscript on and a destination with subscript on: subscript is cleared first, then
  // superscript is set, so a later "off" can never undo an "on" in a shared field. Values other
  // than tomFalse and tomTrue are not copied.
  for (const int value : {tomFalse, tomTrue})
    for (const BoolProperty &p : kBools)
      if ((from.*p.get)() == value && (to.*p.get)() != value)
        (to.*p.set)(value);
  for (const IntProperty &p : kInts) {
    const int value = (from.*p.get)();
    // tomUndefined values, which mark a property mixed across the range, are never copied.
    if (value != tomUndefined && value != (to.*p.get)())
      (to.*p.set)(value);
  }
  for (const RealProperty &p : kReals) {
    const double value = (from.*p.get)();
    if (value != tomUndefined && !SameReal(value, (to.*p.get)()))
      (to.*p.set)(value);
  }
  const QString name = from.Name();
  // An empty name is treated as undefined and leaves the destination's face as it is.
  if (!name.isEmpty() && name != to.Name())
    to.SetName(name);
}

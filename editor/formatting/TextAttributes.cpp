/*
 * Reads and writes character formatting for the editor's default text, its selection, or the word
 * at the caret. Reads come from Format(), and every setter builds a format holding just its own
 * property and passes it to Merge. Merge picks the target from m_type and refuses protected
 * ranges. Underline kinds are kept twice: once as the Qt underline style the view draws, and once
 * as an RTF kind in a format property that tells apart kinds Qt draws the same way.
 */
#include "editor/formatting/TextAttributes.h"

#include "editor/control/RichEditPro.h"
#include "editor/rtf/RtfFormatProperties.h"

#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace {

struct UnderlineMap {
  int kind;
  RtfUnderline rtf;
  QTextCharFormat::UnderlineStyle qt;
};

// Lookups scan this table in order and take the first match. A Qt style or RTF kind shared by
// several rows therefore reads back as the earliest one: SingleUnderline reads as ultSingle, and
// RtfUnderline::Wave reads as ultWave.
constexpr UnderlineMap kUnderlines[] = {
    {ultSingle, RtfUnderline::Single, QTextCharFormat::SingleUnderline},
    {ultWord, RtfUnderline::Words, QTextCharFormat::SingleUnderline},
    {ultDouble, RtfUnderline::Double, QTextCharFormat::SingleUnderline},
    {ultDotted, RtfUnderline::Dotted, QTextCharFormat::DotLine},
    {ultDash, RtfUnderline::Dash, QTextCharFormat::DashUnderline},
    {ultDashDot, RtfUnderline::DashDot, QTextCharFormat::DashDotLine},
    {ultDashDotDot, RtfUnderline::DashDotDot, QTextCharFormat::DashDotDotLine},
    {ultWave, RtfUnderline::Wave, QTextCharFormat::WaveUnderline},
    {ultThick, RtfUnderline::Thick, QTextCharFormat::SingleUnderline},
    {ultHair, RtfUnderline::HairWave, QTextCharFormat::WaveUnderline},
    {ultDoubleWave, RtfUnderline::DoubleWave, QTextCharFormat::WaveUnderline},
    {ultHeavyWave, RtfUnderline::Wave, QTextCharFormat::WaveUnderline},
    {ultLongDash, RtfUnderline::LongDash, QTextCharFormat::DashUnderline},
};

int PointSizeOf(const QTextCharFormat &format, const QTextDocument *doc) {
  const double size = format.fontPointSize();
  // A size the fragment leaves unset (zero or less) falls back to the document's default font. The
  // result is rounded, so 10.5 points reports 11.
  return int(std::lround(size > 0 ? size : doc->defaultFont().pointSizeF()));
}

} // namespace

int UnderlineTypeOfFormat(const QTextCharFormat &format) {
  if (!format.fontUnderline() && format.underlineStyle() == QTextCharFormat::NoUnderline)
    return ultNone;
  // The RTF kind is checked before the Qt style because it can tell apart kinds that Qt draws the
  // same way, such as double and thick.
  if (format.hasProperty(RtfProp::UnderlineKind)) {
    const auto rtf = RtfUnderline(format.intProperty(RtfProp::UnderlineKind));
    for (const UnderlineMap &m : kUnderlines)
      if (m.rtf == rtf)
        return m.kind;
    // An RTF kind not in the table counts as a single underline unless it is None.
    return rtf == RtfUnderline::None ? ultNone : ultSingle;
  }
  for (const UnderlineMap &m : kUnderlines)
    if (m.qt == format.underlineStyle())
      return m.kind;
  return ultSingle;
}

void SetUnderlineTypeOnFormat(QTextCharFormat &format, int kind) {
  for (const UnderlineMap &m : kUnderlines)
    if (m.kind == kind) {
      format.setUnderlineStyle(m.qt);
      format.setProperty(RtfProp::UnderlineKind, int(m.rtf));
      return;
    }
  // Any kind not in the table, ultNone included, clears both the Qt style and the RTF kind.
  format.setUnderlineStyle(QTextCharFormat::NoUnderline);
  format.setProperty(RtfProp::UnderlineKind, int(RtfUnderline::None));
}

QTextCharFormat TRxTextAttributes::Format() const {
  switch (m_type) {
  case atDefaultText: return m_editor->DefaultFormat();
  case atSelected: {
    const QTextCursor c = m_editor->textCursor();
    // With no selection, this is the caret's format, which is what the next typed text gets.
    if (!c.hasSelection())
      return c.charFormat();
    // A one-character range at the selection start makes a mixed selection report its first
    // character.
    return m_editor->CursorFor(c.selectionStart(), c.selectionStart() + 1).charFormat();
  }
  case atWord: {
    const QTextCursor c = m_editor->textCursor();
    if (c.hasSelection())
      return m_editor->CursorFor(c.selectionStart(), c.selectionStart() + 1).charFormat();
    const TCharRange word = m_editor->GetWordRangeAtCaret();
    if (word.cpMax > word.cpMin)
      return m_editor->CursorFor(word.cpMin, word.cpMin + 1).charFormat();
    return c.charFormat();
  }
  }
  // Reached only for a type outside the enum; it gives an empty format.
  return {};
}

void TRxTextAttributes::Merge(const QTextCharFormat &change) {
  switch (m_type) {
  case atDefaultText: m_editor->MergeDefaultFormat(change); return;
  case atSelected:
  case atWord: {
    QTextCursor c = m_editor->textCursor();
    if (m_type == atWord && !c.hasSelection()) {
      const TCharRange word = m_editor->GetWordRangeAtCaret();
      // A protected word stops the whole change, including the caret's own format.
      if (word.cpMax > word.cpMin) {
        if (m_editor->ProtectionRefuses(word.cpMin, word.cpMax, prSetCharFormat))
          return;
        m_editor->CursorFor(word.cpMin, word.cpMax).mergeCharFormat(change);
      }
      c.mergeCharFormat(change); // the insertion point continues the word's format
      // The cursor is a copy, and setting it back makes the editor's caret carry the merged
      // format.
      m_editor->setTextCursor(c);
      return;
    }
    if (c.hasSelection() &&
        m_editor->ProtectionRefuses(c.selectionStart(), c.selectionEnd(), prSetCharFormat))
      return;
    c.mergeCharFormat(change);
    m_editor->setTextCursor(c);
    return;
  }
  }
}

QString TRxTextAttributes::Name() const {
  const QStringList families = Format().fontFamilies().toStringList();
  // With no family in the format, the document's default face is reported.
  return families.isEmpty() ? m_editor->document()->defaultFont().family() : families.first();
}

void TRxTextAttributes::SetName(const QString &name) {
  QTextCharFormat f;
  f.setFontFamilies({name.left(31)});
  Merge(f);
}

int TRxTextAttributes::Size() const { return PointSizeOf(Format(), m_editor->document()); }

void TRxTextAttributes::SetSize(int points) {
  // A zero or negative size is ignored, so the current size is kept.
  if (points <= 0)
    return;
  QTextCharFormat f;
  f.setFontPointSize(points);
  Merge(f);
}

int TRxTextAttributes::Height() const {
  // Points are converted to screen pixels at 72 points per inch: 12 points at 96 pixels per inch
  // gives 16.
  return int(std::lround(double(Size()) * m_editor->ScreenLogPixels() / 72.0));
}

TFontStyles TRxTextAttributes::Style() const {
  const QTextCharFormat f = Format();
  TFontStyles s = 0;
  // DemiBold and heavier count as bold.
  if (f.fontWeight() >= QFont::DemiBold)
    s |= fsBold;
  if (f.fontItalic())
    s |= fsItalic;
  if (UnderlineTypeOfFormat(f) != ultNone)
    s |= fsUnderline;
  if (f.fontStrikeOut())
    s |= fsStrikeOut;
  return s;
}

void TRxTextAttributes::SetStyle(TFontStyles style) {
  QTextCharFormat f;
  // Bold, italic and strike-out are always written, so a flag missing from the style switches that
  // attribute off.
  f.setFontWeight(style & fsBold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(style & fsItalic);
  f.setFontStrikeOut(style & fsStrikeOut);
  const int current = UnderlineTypeOfFormat(Format());
  // Turning underline on keeps the kind already in place, such as dotted, and uses single only
  // when there was none.
  if (style & fsUnderline)
    SetUnderlineTypeOnFormat(f, current == ultNone ? int(ultSingle) : current);
  else
    SetUnderlineTypeOnFormat(f, ultNone);
  Merge(f);
}

TColor TRxTextAttributes::Color() const {
  const QTextCharFormat f = Format();
  // An unset or empty brush stands for the automatic colour and reads as clWindowText.
  if (!f.hasProperty(QTextFormat::ForegroundBrush) || f.foreground().style() == Qt::NoBrush)
    return clWindowText;
  return CodeFromColour(f.foreground().color());
}

void TRxTextAttributes::SetColor(TColor color) {
  QTextCharFormat f;
  // clWindowText, and any value that is not a colour code, clear the brush so the text follows the
  // window text colour.
  if (color == clWindowText || !IsColourCode(color))
    f.setForeground(QBrush(Qt::NoBrush)); // automatic: follows the window text colour
  else
    f.setForeground(ColourFromCode(color));
  Merge(f);
}

TColor TRxTextAttributes::BackColor() const {
  const QTextCharFormat f = Format();
  // An unset or empty background reads as clWindow, meaning no highlight.
  if (!f.hasProperty(QTextFormat::BackgroundBrush) || f.background().style() == Qt::NoBrush)
    return clWindow;
  return CodeFromColour(f.background().color());
}

void TRxTextAttributes::SetBackColor(TColor color) {
  QTextCharFormat f;
  // clWindow, and any value that is not a colour code, remove the highlight.
  if (color == clWindow || !IsColourCode(color))
    f.setBackground(QBrush(Qt::NoBrush));
  else
    f.setBackground(ColourFromCode(color));
  Merge(f);
}

// An unset property reads as false.
bool TRxTextAttributes::Protected() const { return Format().boolProperty(RtfProp::Protected); }

void TRxTextAttributes::SetProtected(bool on) {
  QTextCharFormat f;
  f.setProperty(RtfProp::Protected, on);
  // Switching protection off is itself a change of protected text.
  Merge(f);
}

bool TRxTextAttributes::Link() const {
  if (Format().isAnchor())
    return true;
  // Default text has no position in the document, so only its format can say whether it is a link.
  if (m_type == atDefaultText)
    return false;
  const int pos = m_editor->SelStart();
  // A negative cpMin means there is no link range at the selection start.
  return m_editor->LinkRangeAt(pos).cpMin >= 0;
}

int TRxTextAttributes::UnderlineType() const { return UnderlineTypeOfFormat(Format()); }

void TRxTextAttributes::SetUnderlineType(int kind) {
  QTextCharFormat f;
  SetUnderlineTypeOnFormat(f, kind);
  Merge(f);
}

TSubscriptStyle TRxTextAttributes::SubscriptStyle() const {
  switch (Format().verticalAlignment()) {
  case QTextCharFormat::AlignSubScript: return ssSubscript;
  case QTextCharFormat::AlignSuperScript: return ssSuperscript;
  // Other vertical alignments, such as middle or baseline, read as no raise.
  default: return ssNone;
  }
}

void TRxTextAttributes::SetSubscriptStyle(TSubscriptStyle style) {
  QTextCharFormat f;
  // Any style other than subscript or superscript resets the text to the normal baseline.
  f.setVerticalAlignment(style == ssSubscript     ? QTextCharFormat::AlignSubScript
                         : style == ssSuperscript ? QTextCharFormat::AlignSuperScript
                                                  : QTextCharFormat::AlignNormal);
  Merge(f);
}

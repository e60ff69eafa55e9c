/*
 * Implements font, paragraph and range views over a span of a TRichEditPro document, each holding
 * the editor and a clamped, ordered [start, end). Readers walk the span with ForEachCharFormat or
 * ForEachBlockFormat and fold the values, returning tomUndefined at the first mismatch and
 * stopping the walk there. Font writers build a partial QTextCharFormat and hand it to Apply.
 * Paragraph writers rewrite block formats in one edit block or borrow the editor's paragraph view.
 * ChangeCase rewrites letters through RewriteInPlace.
 */
#include "editor/TextRange.h"

#include "core/ColourCode.h"
#include "editor/CharacterCase.h"
#include "editor/TextModel.h"
#include "editor/TextRewrite.h"
#include "editor/control/RichEditPro.h"
#include "editor/control/WordBreak.h"
#include "editor/formatting/ParaAttributes.h"
#include "editor/formatting/TextAttributes.h"
#include "editor/rtf/RtfCharEffects.h"
#include "editor/rtf/RtfFormatProperties.h"
#include "editor/rtf/RtfTabStops.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cmath>

namespace {

// Calls fn with the format of every run of text in [start, end); for an
// empty span, with the format that text typed at start would get.
template <typename Fn> void ForEachCharFormat(TRichEditPro *editor, int start, int end, Fn fn) {
  // For an empty span, the caret's format is used only when the caret sits exactly at start with
  // no selection, because that is the format typed text would take there; any other empty span
  // reads a cursor the editor gives for start.
  if (start >= end) {
    const QTextCursor caret = editor->textCursor();
    if (!caret.hasSelection() && caret.position() == start)
      fn(caret.charFormat());
    else
      fn(editor->CursorFor(start, start).charFormat());
    return;
  }
  QTextDocument *doc = editor->document();
  // Blocks are visited from the one holding start until a block begins at or after end. Each
  // fragment overlapping the span is passed once, and fn returning false ends the whole walk, not
  // just the current block.
  for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
    bool any = false;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.position() + f.length() <= start || f.position() >= end)
        continue;
      any = true;
      if (!fn(f.charFormat()))
        return;
    }
    // A span of nothing but a paragraph end reads the paragraph end's format.
    if (!any && b.position() + b.length() - 1 >= start && b.position() + b.length() - 1 < end)
      if (!fn(b.charFormat()))
        return;
  }
}

template <typename Fn> void ForEachBlockFormat(TRichEditPro *editor, int start, int end, Fn fn) {
  QTextDocument *doc = editor->document();
  // The last block is the one holding end - 1, or the one holding start when the span is empty, so
  // an empty span still visits exactly one block.
  const QTextBlock last = doc->findBlock(qMax(start, end - 1));
  for (QTextBlock b = doc->findBlock(start); b.isValid(); b = b.next()) {
    if (!fn(b))
      return;
    if (b == last)
      return;
  }
}

// Reads tomAutoColor when the format never set the brush or set it to NoBrush; otherwise it reads
// the colour code of the brush colour.
int ColorValue(const QBrush &brush, bool set) {
  if (!set || brush.style() == Qt::NoBrush)
    return tomAutoColor;
  return int(CodeFromColour(brush.color()));
}

// Resolves tomToggle against the span's current value. Only tomTrue turns off, so a mixed span
// (tomUndefined) toggles on; any other value passes through unchanged.
int Flip(int value, int current) {
  if (value == tomToggle)
    return current == tomTrue ? tomFalse : tomTrue;
  return value;
}

} // namespace

// --- TTextFont

TTextFont::TTextFont(TRichEditPro *editor, int start, int end)
    : m_editor(editor), m_start(editor->ClampPos(qMin(start, end))),
      m_end(editor->ClampPos(qMax(start, end))) {}

// Keeps the first value read. The first differing value makes the result tomUndefined and stops
// the walk; a walk that visits nothing also leaves tomUndefined.
template <typename Read> int TTextFont::Common(Read read) const {
  bool first = true;
  int value = tomUndefined;
  ForEachCharFormat(m_editor, m_start, m_end, [&](const QTextCharFormat &f) {
    const int v = read(f);
    if (first) {
      value = v;
      first = false;
      return true;
    }
    if (v != value) {
      value = tomUndefined;
      return false;
    }
    return true;
  });
  return value;
}

double TTextFont::CommonReal(double (*read)(const QTextCharFormat &)) const {
  bool first = true;
  double value = tomUndefined;
  ForEachCharFormat(m_editor, m_start, m_end, [&](const QTextCharFormat &f) {
    const double v = read(f);
    if (first) {
      value = v;
      first = false;
      return true;
    }
    // Both sides are shifted by 1 before qFuzzyCompare, which compares relative to the values'
    // magnitude and so handles values of 0 poorly.
    if (!qFuzzyCompare(v + 1.0, value + 1.0)) {
      value = tomUndefined;
      return false;
    }
    return true;
  });
  return value;
}

int TTextFont::BoolOf(bool (*read)(const QTextCharFormat &)) const {
  return Common([read](const QTextCharFormat &f) { return read(f) ? tomTrue : tomFalse; });
}

// An empty span never touches the document text. It merges into the caret's pending format only
// when the caret stands at that position with no selection, and the changed cursor is written back
// with setTextCursor.
void TTextFont::Apply(const QTextCharFormat &change) {
  if (m_start >= m_end) {
    QTextCursor caret = m_editor->textCursor();
    if (!caret.hasSelection() && caret.position() == m_start) {
      caret.mergeCharFormat(change);
      m_editor->setTextCursor(caret);
    }
    return;
  }
  // A non-empty span is left untouched when the editor's protection check refuses a
  // character-format change over it.
  if (m_editor->ProtectionRefuses(m_start, m_end, prSetCharFormat))
    return;
  m_editor->CursorFor(m_start, m_end).mergeCharFormat(change);
}

void TTextFont::SetBool(int value, bool (*read)(const QTextCharFormat &),
                        void (*write)(QTextCharFormat &, bool)) {
  if (value == tomUndefined)
    return;
  // current is read over the whole span before writing, so tomToggle sets every run the same way
  // even when the span is mixed. Any resolved value other than tomFalse switches the property on,
  // e.g. tomTrue (-1) or 1.
  const int current = BoolOf(read);
  QTextCharFormat f;
  write(f, Flip(value, current) != tomFalse);
  Apply(f);
}

namespace {
// Weights from DemiBold up read as bold, but writing uses only Bold or Normal, so toggling a
// DemiBold run writes Normal.
bool IsBold(const QTextCharFormat &f) { return f.fontWeight() >= QFont::DemiBold; }
void WriteBold(QTextCharFormat &f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); }
bool IsItalic(const QTextCharFormat &f) { return f.fontItalic(); }
void WriteItalic(QTextCharFormat &f, bool on) { f.setFontItalic(on); }
bool IsStrike(const QTextCharFormat &f) { return f.fontStrikeOut(); }
void WriteStrike(QTextCharFormat &f, bool on) { f.setFontStrikeOut(on); }
bool IsHidden(const QTextCharFormat &f) { return f.boolProperty(RtfProp::Hidden); }
void WriteHidden(QTextCharFormat &f, bool on) { RtfSetHidden(f, on); }
bool IsProtected(const QTextCharFormat &f) { return f.boolProperty(RtfProp::Protected); }
void WriteProtected(QTextCharFormat &f, bool on) { f.setProperty(RtfProp::Protected, on); }
bool IsShadow(const QTextCharFormat &f) { return f.boolProperty(RtfProp::Shadow); }
void WriteShadow(QTextCharFormat &f, bool on) { f.setProperty(RtfProp::Shadow, on); }
bool IsOutline(const QTextCharFormat &f) { return f.boolProperty(RtfProp::Outline); }
void WriteOutline(QTextCharFormat &f, bool on) { f.setProperty(RtfProp::Outline, on); }
bool IsSmallCaps(const QTextCharFormat &f) { return f.fontCapitalization() == QFont::SmallCaps; }
// Small caps and all caps share one capitalization property, so turning either off writes
// MixedCase and clears the other as well; the same holds for subscript and superscript through
// vertical alignment.
void WriteSmallCaps(QTextCharFormat &f, bool on) {
  f.setFontCapitalization(on ? QFont::SmallCaps : QFont::MixedCase);
}
bool IsAllCaps(const QTextCharFormat &f) { return f.fontCapitalization() == QFont::AllUppercase; }
void WriteAllCaps(QTextCharFormat &f, bool on) {
  f.setFontCapitalization(on ? QFont::AllUppercase : QFont::MixedCase);
}
bool IsSub(const QTextCharFormat &f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; }
void WriteSub(QTextCharFormat &f, bool on) {
  f.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
}
bool IsSuper(const QTextCharFormat &f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }
void WriteSuper(QTextCharFormat &f, bool on) {
  f.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
}
} // namespace

int TTextFont::Bold() const { return BoolOf(IsBold); }
void TTextFont::SetBold(int value) { SetBool(value, IsBold, WriteBold); }
int TTextFont::Italic() const { return BoolOf(IsItalic); }
void TTextFont::SetItalic(int value) { SetBool(value, IsItalic, WriteItalic); }
int TTextFont::StrikeThrough() const { return BoolOf(IsStrike); }
void TTextFont::SetStrikeThrough(int value) { SetBool(value, IsStrike, WriteStrike); }
int TTextFont::Hidden() const { return BoolOf(IsHidden); }
void TTextFont::SetHidden(int value) { SetBool(value, IsHidden, WriteHidden); }
int TTextFont::Protected() const { return BoolOf(IsProtected); }
void TTextFont::SetProtected(int value) { SetBool(value, IsProtected, WriteProtected); }
int TTextFont::Shadow() const { return BoolOf(IsShadow); }
void TTextFont::SetShadow(int value) { SetBool(value, IsShadow, WriteShadow); }
int TTextFont::Outline() const { return BoolOf(IsOutline); }
void TTextFont::SetOutline(int value) { SetBool(value, IsOutline, WriteOutline); }
int TTextFont::SmallCaps() const { return BoolOf(IsSmallCaps); }
void TTextFont::SetSmallCaps(int value) { SetBool(value, IsSmallCaps, WriteSmallCaps); }
int TTextFont::AllCaps() const { return BoolOf(IsAllCaps); }
void TTextFont::SetAllCaps(int value) { SetBool(value, IsAllCaps, WriteAllCaps); }
int TTextFont::Subscript() const { return BoolOf(IsSub); }
void TTextFont::SetSubscript(int value) { SetBool(value, IsSub, WriteSub); }
int TTextFont::Superscript() const { return BoolOf(IsSuper); }
void TTextFont::SetSuperscript(int value) { SetBool(value, IsSuper, WriteSuper); }

int TTextFont::Underline() const {
  return Common([](const QTextCharFormat &f) { return UnderlineTypeOfFormat(f); });
}

void TTextFont::SetUnderline(int value) {
  if (value == tomUndefined)
    return;
  // tomToggle gives single underline where the span reads as no underline, and none otherwise,
  // including for a mixed span; tomTrue means single.
  if (value == tomToggle)
    value = Underline() == ultNone ? int(ultSingle) : int(ultNone);
  else if (value == tomTrue)
    value = ultSingle;
  QTextCharFormat f;
  SetUnderlineTypeOnFormat(f, value);
  Apply(f);
}

double TTextFont::Size() const {
  const double fallback = m_editor->document()->defaultFont().pointSizeF();
  bool first = true;
  double value = tomUndefined;
  ForEachCharFormat(m_editor, m_start, m_end, [&](const QTextCharFormat &f) {
    // A format with no point size of its own reads as the document default font's size, so
    // unformatted text and text set explicitly to that size agree.
    const double v = f.fontPointSize() > 0 ? f.fontPointSize() : fallback;
    if (first) {
      value = v;
      first = false;
    } else if (!qFuzzyCompare(v, value)) {
      value = tomUndefined;
      return false;
    }
    return true;
  });
  return value;
}

void TTextFont::SetSize(double points) {
  if (points <= 0)
    return;
  QTextCharFormat f;
  f.setFontPointSize(points);
  Apply(f);
}

QString TTextFont::Name() const {
  const QString fallback = m_editor->document()->defaultFont().family();
  bool first = true;
  QString value;
  ForEachCharFormat(m_editor, m_start, m_end, [&](const QTextCharFormat &f) {
    const QStringList families = f.fontFamilies().toStringList();
    const QString v = families.isEmpty() ? fallback : families.first();
    if (first) {
      value = v;
      first = false;
    } else if (v != value) {
      value.clear();
      return false;
    }
    return true;
  });
  return value;
}

void TTextFont::SetName(const QString &name) {
  if (name.isEmpty())
    return;
  QTextCharFormat f;
  f.setFontFamilies({name.left(31)});
  Apply(f);
}

int TTextFont::ForeColor() const {
  return Common([](const QTextCharFormat &f) {
    return ColorValue(f.foreground(), f.hasProperty(QTextFormat::ForegroundBrush));
  });
}

void TTextFont::SetForeColor(int color) {
  if (color == tomUndefined)
    return;
  QTextCharFormat f;
  // tomAutoColor and any value IsColourCode rejects both clear the colour to NoBrush, which
  // ForeColor then reads back as tomAutoColor.
  if (color == tomAutoColor || !IsColourCode(TColor(color)))
    f.setForeground(QBrush(Qt::NoBrush));
  else
    f.setForeground(ColourFromCode(TColor(color)));
  Apply(f);
}

int TTextFont::BackColor() const {
  return Common([](const QTextCharFormat &f) {
    return ColorValue(f.background(), f.hasProperty(QTextFormat::BackgroundBrush));
  });
}

void TTextFont::SetBackColor(int color) {
  if (color == tomUndefined)
    return;
  QTextCharFormat f;
  if (color == tomAutoColor || !IsColourCode(TColor(color)))
    f.setBackground(QBrush(Qt::NoBrush));
  else
    f.setBackground(ColourFromCode(TColor(color)));
  Apply(f);
}

double TTextFont::Spacing() const {
  return CommonReal([](const QTextCharFormat &f) { return f.intProperty(RtfProp::ExpandTwips) / 20.0; });
}

void TTextFont::SetSpacing(double points) {
  if (points == tomUndefined)
    return;
  QTextCharFormat f;
  // Spacing is stored twice. It is kept as whole twips for reading back (1.5 points gives 30), and
  // as Qt's absolute letter spacing in pixels at 96 per inch, so 3 points become 4 pixels.
  f.setProperty(RtfProp::ExpandTwips, int(std::lround(points * 20)));
  f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
  f.setFontLetterSpacing(points * 96.0 / 72.0);
  Apply(f);
}

double TTextFont::Position() const {
  return CommonReal(
      [](const QTextCharFormat &f) { return f.intProperty(RtfProp::VerticalOffsetHalfPoints) / 2.0; });
}

void TTextFont::SetPosition(double points) {
  if (points == tomUndefined)
    return;
  QTextCharFormat f;
  // Offsets are kept in rounded half points: 2.3 points become lround(4.6) = 5. The span's current
  // size goes to RtfShowVerticalOffset, with 12 points used when the size is mixed or not
  // positive.
  const int halfPoints = int(std::lround(points * 2));
  f.setProperty(RtfProp::VerticalOffsetHalfPoints, halfPoints);
  const double size = Size();
  RtfShowVerticalOffset(f, halfPoints, size > 0 && size != tomUndefined ? size : 12.0);
  Apply(f);
}

double TTextFont::Kerning() const {
  return CommonReal([](const QTextCharFormat &f) { return f.intProperty(RtfProp::KerningHalfPoints) / 2.0; });
}

void TTextFont::SetKerning(double points) {
  if (points == tomUndefined)
    return;
  QTextCharFormat f;
  // Kerning is also kept in half points (1.5 points gives 3). Qt kerning is turned on for any
  // positive value and off for 0 or less.
  f.setProperty(RtfProp::KerningHalfPoints, int(std::lround(points * 2)));
  f.setFontKerning(points > 0);
  Apply(f);
}

// --- TTextPara

TTextPara::TTextPara(TRichEditPro *editor, int start, int end)
    : m_editor(editor), m_start(editor->ClampPos(qMin(start, end))),
      m_end(editor->ClampPos(qMax(start, end))) {}

double TTextPara::CommonReal(double (*read)(const QTextBlockFormat &)) const {
  bool first = true;
  double value = tomUndefined;
  ForEachBlockFormat(m_editor, m_start, m_end, [&](const QTextBlock &b) {
    const double v = read(b.blockFormat());
    if (first) {
      value = v;
      first = false;
    } else if (!qFuzzyCompare(v + 1.0, value + 1.0)) {
      value = tomUndefined;
      return false;
    }
    return true;
  });
  return value;
}

namespace {
// Bits are tested in the order right, center, justify; a format with none of them, or with only
// left, reads as left.
double TomAlignmentOf(const QTextBlockFormat &f) {
  const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
  if (a & Qt::AlignRight)
    return tomAlignRight;
  if (a & Qt::AlignHCenter)
    return tomAlignCenter;
  if (a & Qt::AlignJustify)
    return tomAlignJustify;
  return tomAlignLeft;
}
} // namespace

int TTextPara::Alignment() const {
  const double v = CommonReal(TomAlignmentOf);
  return v == tomUndefined ? tomUndefined : int(v);
}

double TTextPara::FirstLineIndent() const {
  return CommonReal([](const QTextBlockFormat &f) { return PixelsToPoints(f.textIndent()); });
}

double TTextPara::LeftIndent() const {
  return CommonReal([](const QTextBlockFormat &f) { return PixelsToPoints(f.leftMargin()); });
}

void TTextPara::SetIndents(double firstLine, double left, double right) {
  QTextDocument *doc = m_editor->document();
  // An empty span still covers the one paragraph holding m_start. Protection is checked from the
  // first paragraph's start to the last paragraph's end mark, and a refusal leaves every paragraph
  // unchanged.
  const QTextBlock first = doc->findBlock(m_start), last = doc->findBlock(qMax(m_start, m_end - 1));
  if (m_editor->ProtectionRefuses(first.position(), last.position() + last.length() - 1, prSetParaFormat))
    return;
  // Each paragraph's tab stops stay where they stand while its indents move.
  QTextCursor edit(doc);
  edit.beginEditBlock();
  for (QTextBlock b = first; b.isValid(); b = b.next()) {
    QTextBlockFormat f = b.blockFormat();
    // Tab stops are read before any indent changes and written back afterwards, but only for
    // paragraphs that already had a tab-position property, so no paragraph gains stops it lacked.
    const bool tabs = f.hasProperty(QTextFormat::TabPositions);
    const QList<QTextOption::Tab> stops = TextAreaTabStops(f);
    if (firstLine != tomUndefined)
      f.setTextIndent(PointsToPixels(firstLine));
    if (left != tomUndefined)
      f.setLeftMargin(PointsToPixels(left));
    if (right != tomUndefined)
      f.setRightMargin(PointsToPixels(right));
    if (tabs)
      SetTextAreaTabStops(f, stops);
    edit.setPosition(b.position());
    edit.setBlockFormat(f);
    if (b == last)
      break;
  }
  edit.endEditBlock();
}

int TTextPara::LineSpacingRule() const {
  // Rules read through the paragraph view of each block's first character.
  bool first = true;
  int value = tomUndefined;
  ForEachBlockFormat(m_editor, m_start, m_end, [&](const QTextBlock &b) {
    const QTextBlockFormat f = b.blockFormat();
    int rule = lsSingle;
    // Proportional heights of 150 and 200 percent map to one-and-a-half and double spacing, and
    // any other percent maps to multiple. Minimum and fixed heights map to at-least and exactly;
    // no height type reads as single.
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
      rule = qFuzzyCompare(f.lineHeight(), 150.0)   ? lsOneAndHalf
             : qFuzzyCompare(f.lineHeight(), 200.0) ? lsDouble
                                                    : lsMultiple;
      break;
    case QTextBlockFormat::MinimumHeight: rule = lsAtLeast; break;
    case QTextBlockFormat::FixedHeight: rule = lsExactly; break;
    default: break;
    }
    if (first) {
      value = rule;
      first = false;
    } else if (rule != value) {
      value = tomUndefined;
      return false;
    }
    return true;
  });
  return value;
}

double TTextPara::LineSpacing() const {
  return CommonReal([](const QTextBlockFormat &f) {
    switch (f.lineHeightType()) {
    // Proportional heights are percents, so 150 reads as 1.5 lines. Minimum and fixed heights are
    // pixels converted to points, and anything else reads as 1.0.
    case QTextBlockFormat::ProportionalHeight: return f.lineHeight() / 100.0;
    case QTextBlockFormat::MinimumHeight:
    case QTextBlockFormat::FixedHeight: return PixelsToPoints(f.lineHeight());
    default: return 1.0;
    }
  });
}

void TTextPara::SetLineSpacing(int rule, double spacing) {
  // The paragraph view knows how each rule is kept; borrow it over this span.
  const TCharRange saved = m_editor->GetSelection();
  m_editor->SuspendNotifications();
  m_editor->SetSelection(m_start, m_end, false);
  // The rule is clamped to 0..5 first; only rules at or above lsAtLeast then take the spacing
  // value.
  m_editor->Paragraph().SetLineSpacingRule(TLineSpacingRule(qBound(0, rule, 5)));
  if (rule >= lsAtLeast)
    m_editor->Paragraph().SetLineSpacing(spacing);
  m_editor->SetSelection(saved.cpMin, saved.cpMax, false);
  m_editor->RestoreNotifications();
}

int TTextPara::ListType() const {
  bool first = true;
  int value = tomUndefined;
  ForEachBlockFormat(m_editor, m_start, m_end, [&](const QTextBlock &b) {
    // A paragraph outside any list reads as 0. List styles with no letter or number mapping, such
    // as discs, read as bullets.
    int type = 0;
    if (const QTextList *list = b.textList()) {
      switch (list->format().style()) {
      case QTextListFormat::ListDecimal: type = nsArabicNumbers; break;
      case QTextListFormat::ListLowerAlpha: type = nsLoCaseLetter; break;
      case QTextListFormat::ListUpperAlpha: type = nsUpCaseLetter; break;
      case QTextListFormat::ListLowerRoman: type = nsLoCaseRoman; break;
      case QTextListFormat::ListUpperRoman: type = nsUpCaseRoman; break;
      default: type = nsBullet; break;
      }
    }
    if (first) {
      value = type;
      first = false;
    } else if (type != value) {
      value = tomUndefined;
      return false;
    }
    return true;
  });
  return value;
}

int TTextPara::TabCount() const {
  const double v = CommonReal([](const QTextBlockFormat &f) { return double(f.tabPositions().size()); });
  return v == tomUndefined ? tomUndefined : int(v);
}

// --- TTextRange

TTextRange::TTextRange(TRichEditPro *editor, int start, int end)
    : m_editor(editor), m_start(editor->ClampPos(qMin(start, end))),
      m_end(editor->ClampPos(qMax(start, end))) {}

// --- TTextRange

QString TTextRange::Text() const { return m_editor->GetTextRange(m_start, m_end); }

void TTextRange::ChangeCase(int type) {
  if (m_start >= m_end)
    return;
  // Title case needs to know whether the span begins a word. It does at position 0; otherwise it
  // does when the model character just before it is a WordBreak delimiter.
  bool wordStart = true;
  int expected = m_start;
  if (m_start > 0)
    wordStart = WordBreak::IsDelimiter(TextModel::CharAt(*m_editor->document(), m_start - 1));
  // RewriteInPlace hands over each formatted run of the span together with its document position,
  // and the returned text replaces that run.
  RewriteInPlace(*m_editor->document(), m_start, m_end, [&](QStringView run, int position) {
    switch (type) {
    case tomUpperCase: return CharacterCase::UpperEach(run);
    case tomLowerCase: return CharacterCase::LowerEach(run);
    case tomTitleCase:
      // A paragraph end or a picture between two runs starts a new word.
      if (position != expected)
        wordStart = true;
      // expected is where the next run would start if the runs were contiguous: a 4-character run
      // at 10 sets it to 14, so a run arriving at 15 means something lay between them.
      expected = position + int(run.size());
      return CharacterCase::TitleEach(run, &wordStart);
    default: return run.toString();
    }
  });
}

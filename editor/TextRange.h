#pragma once

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class TRichEditPro;

// Values of the text object model.
inline constexpr int tomUndefined = -9999999;
inline constexpr int tomToggle = -9999998;
inline constexpr int tomAutoColor = -9999997;
inline constexpr int tomTrue = -1;
inline constexpr int tomFalse = 0;

// Case changes of TTextRange::ChangeCase, as the object model numbers them.
enum TTomCase { tomLowerCase = 0, tomUpperCase = 1, tomTitleCase = 2 };

// Paragraph alignments as the object model numbers them.
enum TTomAlignment { tomAlignLeft = 0, tomAlignCenter = 1, tomAlignRight = 2, tomAlignJustify = 3 };

// The font of a span of text. Each value is tomUndefined when the span mixes
// values (an empty name for a mixed face); booleans are tomTrue or tomFalse.
// Writing applies the value to the whole span (tomToggle flips booleans);
// writing tomUndefined changes nothing. An empty span reads and writes the
// format at that position for what is typed next.
class TTextFont {
public:
  TTextFont(TRichEditPro *editor, int start, int end);

  int Bold() const;
  void SetBold(int value);
  int Italic() const;
  void SetItalic(int value);
  // tomFalse, or the underline kind (1 single, 2 words, 3 double, 4 dotted, ...).
  int Underline() const;
  void SetUnderline(int value);
  int StrikeThrough() const;
  void SetStrikeThrough(int value);
  int Hidden() const;
  void SetHidden(int value);
  int Protected() const;
  void SetProtected(int value);
  int Shadow() const;
  void SetShadow(int value);
  int Outline() const;
  void SetOutline(int value);
  int SmallCaps() const;
  void SetSmallCaps(int value);
  int AllCaps() const;
  void SetAllCaps(int value);
  int Subscript() const;
  void SetSubscript(int value);
  int Superscript() const;
  void SetSuperscript(int value);
  double Size() const; // points
  void SetSize(double points);
  QString Name() const;
  void SetName(const QString &name);
  // 0x00BBGGRR, tomAutoColor, or tomUndefined.
  int ForeColor() const;
  void SetForeColor(int color);
  int BackColor() const;
  void SetBackColor(int color);
  // Character spacing in points (tomUndefined mixed).
  double Spacing() const;
  void SetSpacing(double points);
  // Vertical offset in points.
  double Position() const;
  void SetPosition(double points);
  // Minimum font size for kerning in points; 0 no kerning.
  double Kerning() const;
  void SetKerning(double points);

private:
  template <typename Read> int Common(Read read) const;
  double CommonReal(double (*read)(const QTextCharFormat &)) const;
  int BoolOf(bool (*read)(const QTextCharFormat &)) const;
  void SetBool(int value, bool (*read)(const QTextCharFormat &), void (*write)(QTextCharFormat &, bool));
  void Apply(const QTextCharFormat &change);
  TRichEditPro *m_editor;
  int m_start;
  int m_end;
};

// The paragraphs of a span. Distances are points; tomUndefined marks mixed values.
class TTextPara {
public:
  TTextPara(TRichEditPro *editor, int start, int end);

  int Alignment() const; // TTomAlignment
  // Indent of the first line relative to the left indent.
  double FirstLineIndent() const;
  double LeftIndent() const;
  // Sets the first-line indent relative to the left indent, and the left indent.
  void SetIndents(double firstLine, double left, double right);
  double LineSpacing() const;
  int LineSpacingRule() const;
  void SetLineSpacing(int rule, double spacing);
  int ListType() const; // 0 none, 1 bullet, 2 arabic, 3..6 letters and romans
  int TabCount() const;

private:
  double CommonReal(double (*read)(const QTextBlockFormat &)) const;
  TRichEditPro *m_editor;
  int m_start;
  int m_end;
};

// A span of text in a document: its font and its paragraphs.
class TTextRange {
public:
  TTextRange(TRichEditPro *editor, int start, int end);

  TTextFont Font() const { return TTextFont(m_editor, m_start, m_end); }
  TTextPara Para() const { return TTextPara(m_editor, m_start, m_end); }
  int Start() const { return m_start; }
  int End() const { return m_end; }
  QString Text() const;

  // Changes the letters in place (TTomCase), one character for one, keeping
  // every run's formatting and the pictures: one undo step.
  void ChangeCase(int type);

private:
  TRichEditPro *m_editor;
  int m_start;
  int m_end;
};

#pragma once

#include "core/ColourCode.h"

#include <QFont>
#include <QString>
#include <QTextCharFormat>

class TRichEditPro;

enum TAttributeType { atDefaultText, atSelected, atWord };

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = int;

enum TSubscriptStyle { ssNone = 0, ssSubscript = 1, ssSuperscript = 2 };

// Underline kinds as the engine numbers them.
enum TUnderlineType {
  ultNone = 0,
  ultSingle = 1,
  ultWord = 2,
  ultDouble = 3,
  ultDotted = 4,
  ultDash = 5,
  ultDashDot = 6,
  ultDashDotDot = 7,
  ultWave = 8,
  ultThick = 9,
  ultHair = 10,
  ultDoubleWave = 11,
  ultHeavyWave = 12,
  ultLongDash = 13,
};

// Properties the editor keeps on character formats beside the RTF ones.
namespace EditorProp {
enum : int {
  NumberingStyle = QTextFormat::UserProperty + 1000, // int, on list formats
  NumberingTabTwips,                                 // int, on list formats
  TabAlignmentExtra,                                 // QList<int>, engine tab alignments Qt has no type for
};
}

// Character formatting of the default text, the selection, or the word at the
// selection. Reading a field reads the current formatting; writing a field
// changes only that field.
class TRxTextAttributes {
public:
  TRxTextAttributes(TRichEditPro *editor, TAttributeType type) : m_editor(editor), m_type(type) {}

  QString Name() const;
  void SetName(const QString &name); // cut to 31 characters
  int Size() const;                  // whole points
  void SetSize(int points);
  int Height() const; // pixels on the screen
  TFontStyles Style() const;
  void SetStyle(TFontStyles style);
  TColor Color() const;
  void SetColor(TColor color);
  TColor BackColor() const;
  void SetBackColor(TColor color);
  bool Protected() const;
  void SetProtected(bool on);
  bool Link() const;
  int UnderlineType() const;
  void SetUnderlineType(int kind);
  TSubscriptStyle SubscriptStyle() const;
  void SetSubscriptStyle(TSubscriptStyle style);

  // The format the view reads from.
  QTextCharFormat Format() const;

private:
  void Merge(const QTextCharFormat &change);
  TRichEditPro *m_editor;
  TAttributeType m_type;
};

// Mapping between the engine's underline kinds and the RTF and Qt ones.
int UnderlineTypeOfFormat(const QTextCharFormat &format);
void SetUnderlineTypeOnFormat(QTextCharFormat &format, int kind);

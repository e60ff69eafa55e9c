#pragma once

#include "editor/TextRange.h"

#include <QString>

class TRichEditPro;
class TRxTextAttributes;

// The text a character command changes. With nothing selected and the caret
// strictly inside a word, the target is that word; otherwise it is the
// selection (an empty selection then stands for what is typed next).
class TFormatTarget {
public:
  explicit TFormatTarget(TRichEditPro *editor);

  bool IsWord() const { return m_word; }
  int Start() const { return m_start; }
  int End() const { return m_end; }
  TTextFont Font() const { return TTextFont(m_editor, m_start, m_end); }
  QString Text() const;

  // Gives the target's font to the selection when the two differ, so that the
  // caret inside a changed word types in the word's new formatting.
  void CarryToSelection() const;

private:
  TRichEditPro *m_editor;
  int m_start = 0;
  int m_end = 0;
  bool m_word = false;
};

// Makes the editor report its selection again, so that whatever shows the
// formatting at the selection re-reads it. The selection itself stays as it
// is: replacing the caret would drop the formatting set for the next typing.
void RefreshSelection(TRichEditPro *editor);

// The selection's attributes when it holds text, else those of the word at the caret.
TRxTextAttributes &CurrentTextAttributes(TRichEditPro *editor);

// Whether every property both fonts define reads the same.
bool FontsEqual(const TTextFont &a, const TTextFont &b);
// Writes every defined property of `from` that differs into `to`.
void CopyFont(const TTextFont &from, TTextFont &to);

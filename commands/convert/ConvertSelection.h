#pragma once

#include <QString>
#include <QStringView>

class TRichEditPro;

// The conversions of the Convert menu, applied to the editor's selection in
// place: each run keeps its formatting, pictures and tables stay, the result
// is selected and one Undo takes it back. An empty selection changes nothing.
enum class TConversion { Upper, Lower, Title, Sentence, Rot13, OemToAnsi, AnsiToOem, ClearHtml };

struct TCodePages {
  QString ansi = QStringLiteral("windows-1252");
  QString oem = QStringLiteral("IBM437");
};

// Returns whether the document changed.
bool ConvertSelection(TRichEditPro &editor, TConversion conversion, const TCodePages &codePages = {});

// The case the cycling case change turns text into (TTomCase): all lower gives
// title case, all upper gives lower case, anything else upper case. Compared
// with one-for-one character mappings, so "ß" cannot stop the cycle.
int NextCycleCase(QStringView text);

// The cycling case change on the selection, or on the word at the caret when
// nothing is selected; the selection stays where it was.
void ChangeCaseCycle(TRichEditPro &editor);

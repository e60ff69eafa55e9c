#pragma once

#include <QString>

class TElementNode;
class TRichEditPro;

// A snippet as the window and the dialog see it: the element's attributes.
struct TSnippet {
  QString name;
  QString start; // RTF document unless plain
  QString end;   // empty: the snippet replaces the selection
  bool plain = true;
};

// "-1"/"0" on writing; any non-zero number or "True" in any case reads true.
bool ReadSnippetFlag(const QString &value);
TSnippet SnippetFromElement(const TElementNode &element);
// Sets the attributes anew in the order name, start, end (when not empty), plain.
void StoreSnippet(TElementNode &element, const TSnippet &snippet);

// Inserts the snippet at the editor's selection as one undo step, without
// redrawing on the way. Without an end text the start text replaces the
// selection and the caret ends after it; with one, the selection is wrapped
// in the two texts and stays selected. The editor gets the focus.
void InsertSnippet(TRichEditPro &editor, const TSnippet &snippet);

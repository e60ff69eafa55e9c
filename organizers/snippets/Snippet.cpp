/*
 * Maps snippets to and from a tree element's attributes and inserts them into a rich edit control.
 * InsertSnippet places the start text, and the end text when there is one, around the selection
 * through insertPart, which handles plain text and RTF alike.
 */
#include "organizers/snippets/Snippet.h"

#include "core/CodePage.h"
#include "editor/control/RichEditPro.h"
#include "editor/control/RichEditStrings.h"
#include "organizers/elementtree/ElementTree.h"
#include "settings/Options.h"

bool ReadSnippetFlag(const QString &value) {
  // " 1.5 " and "TRUE" read true; "yes", "0" and an empty value read false.
  const QString v = value.trimmed();
  if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
    return true;
  bool ok = false;
  const double n = v.toDouble(&ok);
  return ok && n != 0;
}

TSnippet SnippetFromElement(const TElementNode &element) {
  TSnippet s;
  s.name = element.Attribute(QStringLiteral("name"));
  s.start = element.Attribute(QStringLiteral("start"));
  s.end = element.Attribute(QStringLiteral("end"));
  s.plain = ReadSnippetFlag(element.Attribute(QStringLiteral("plain")));
  return s;
}

void StoreSnippet(TElementNode &element, const TSnippet &snippet) {
  // Clearing first drops attributes that TSnippet does not hold.
  element.ClearAttributes();
  element.SetAttribute(QStringLiteral("name"), snippet.name);
  element.SetAttribute(QStringLiteral("start"), snippet.start);
  if (!snippet.end.isEmpty())
    element.SetAttribute(QStringLiteral("end"), snippet.end);
  element.SetAttribute(QStringLiteral("plain"), snippet.plain ? QStringLiteral("-1") : QStringLiteral("0"));
}

namespace {
// Inserts at the selection; returns the length of what was inserted.
int insertPart(TRichEditPro &editor, const QString &text, bool plain) {
  if (plain) {
    editor.SetSelText(text); // leaves the inserted text selected
    return editor.SelLength();
  }
  // Measured by the change in text length: with 100 characters and 10 selected, before is 90, so
  // 25 inserted characters return 25.
  const int before = editor.TextLength() - editor.SelLength();
  // RTF is 7-bit in practice; what is not goes back to the code page it came from.
  editor.InsertRtf(EncodeCodePage(text, Options().AnsiCodePage));
  return editor.TextLength() - before;
}
} // namespace

void InsertSnippet(TRichEditPro &editor, const TSnippet &snippet) {
  QString start = snippet.start;
  QString end = snippet.end;
  if (snippet.plain) {
    start.remove(u'\r');
    end.remove(u'\r');
  }
  editor.Lines().BeginUpdate();
  editor.BeginUndoGroup();
  if (end.isEmpty()) {
    const int at = editor.SelStart();
    const int n = insertPart(editor, start, snippet.plain);
    editor.SetSelection(at + n, at + n, true);
  } else {
    const int at = editor.SelStart();
    const int length = editor.SelLength();
    editor.SetSelection(at, at, false);
    const int n = insertPart(editor, start, snippet.plain);
    // The selected text moved right by the start text's length: with at 5, 3 selected and 2
    // inserted, the end text goes in at 10, and 7 to 10 is reselected.
    editor.SetSelection(at + n + length, at + n + length, false);
    insertPart(editor, end, snippet.plain);
    editor.SetSelection(at + n, at + n + length, true);
  }
  editor.EndUndoGroup();
  editor.Lines().EndUpdate();
  editor.setFocus();
}

/*
 * Applies the Convert menu's conversions to the editor's selection by picking a rewrite for the
 * conversion and handing it to RewriteInPlace, which gets it the text of each run with the run's
 * document position. Title, sentence and clear-HTML need the whole selection at once, so they
 * first build one mark byte per character from SelText and the rewrite reads the slice at the
 * run's offset. The cycling case change works through a TTextRange over the selection or the word
 * at the caret and then puts the selection back.
 */
#include "commands/convert/ConvertSelection.h"

#include "commands/convert/TextConversions.h"
#include "editor/CharacterCase.h"
#include "editor/TextRange.h"
#include "editor/TextRewrite.h"
#include "editor/control/RichEditPro.h"

#include <QTextDocument>

#include <optional>

bool ConvertSelection(TRichEditPro &editor, TConversion conversion, const TCodePages &codePages) {
  using namespace TextConversions;
  const TCharRange sel = editor.GetSelection();
  const int start = sel.cpMin;
  const int end = sel.cpMax;
  // An empty selection, or one the protection refuses, changes nothing and returns false before
  // any rewrite is built.
  if (start >= end || editor.ProtectionRefuses(start, end, prReplaceSel))
    return false;
  // Maps a run's document position to an index into marks: with the selection at 100, a run at 130
  // reads marks from 30.
  const auto offset = [start](int position) { return qsizetype(position - start); };
  TRunRewrite rewrite;
  QByteArray marks;
  std::optional<TCodePageSwap> swap;
  switch (conversion) {
  case TConversion::Upper: rewrite = [](QStringView run, int) { return LocaleUpper(run); }; break;
  case TConversion::Lower: rewrite = [](QStringView run, int) { return LocaleLower(run); }; break;
  case TConversion::Title:
  case TConversion::Sentence:
    marks = TitleSentenceMarks(editor.SelText(), conversion == TConversion::Title);
    // Captures marks and offset by reference; both live until RewriteInPlace returns within this
    // call.
    rewrite = [&](QStringView run, int position) { return ApplyCaseMarks(run, marks, offset(position)); };
    break;
  case TConversion::Rot13: rewrite = [](QStringView run, int) { return Rot13(run); }; break;
  case TConversion::OemToAnsi:
  case TConversion::AnsiToOem:
    swap.emplace(conversion == TConversion::OemToAnsi ? OemToAnsiSwap(codePages.ansi, codePages.oem)
                                                      : AnsiToOemSwap(codePages.ansi, codePages.oem));
    rewrite = [&](QStringView run, int) { return swap->Convert(run); };
    break;
  case TConversion::ClearHtml:
    marks = ClearHtmlMask(editor.SelText());
    rewrite = [&](QStringView run, int position) { return Without(run, marks, offset(position)); };
    break;
  }
  // The result is whether the document's revision moved across the rewrite.
  const int revisions = editor.document()->revision();
  const int newEnd = RewriteInPlace(*editor.document(), start, end, rewrite);
  // newEnd differs from end when the conversion changes the length, e.g. ClearHtml dropping tags,
  // so the selection covers exactly the new text.
  editor.SetSelection(start, newEnd, true);
  return editor.document()->revision() != revisions;
}

int NextCycleCase(QStringView text) {
  // Lower is tested first, so text with no cased letters, like "123", equals both forms and goes
  // to title case.
  if (text == CharacterCase::LowerEach(text))
    return tomTitleCase;
  if (text == CharacterCase::UpperEach(text))
    return tomLowerCase;
  return tomUpperCase;
}

void ChangeCaseCycle(TRichEditPro &editor) {
  const TCharRange sel = editor.GetSelection();
  // A nonempty selection is converted; otherwise the word at the caret is.
  const TCharRange target = sel.cpMax > sel.cpMin ? sel : editor.GetWordRangeAtCaret();
  TTextRange range = editor.Range(target.cpMin, target.cpMax);
  const QString text = range.Text();
  if (text.isEmpty() || editor.ProtectionRefuses(target.cpMin, target.cpMax, prReplaceSel))
    return;
  range.ChangeCase(NextCycleCase(text));
  editor.SetModified(true);
  Q_EMIT editor.OnChange();
  // ChangeCase may move the selection, e.g. when the word at the caret was used, so the original
  // one is restored.
  const TCharRange now = editor.GetSelection();
  if (now.cpMin != sel.cpMin || now.cpMax != sel.cpMax)
    editor.SetSelection(sel.cpMin, sel.cpMax, false);
}

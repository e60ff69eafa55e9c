/*
 * Copies the global options into one document's editor, gutter and ruler. It also sets the
 * editor's wrap target from the record's wrap mode and from one page-width source shared by all
 * documents.
 */
#include "app/documents/DocumentDisplay.h"

#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentRuler.h"
#include "core/ColourCode.h"
#include "editor/control/RichEditPro.h"
#include "editor/gutter/Gutter.h"
#include "editor/ruler/Ruler.h"
#include "settings/Options.h"

#include <QPalette>
#include <QTextDocument>

void ApplyDisplaySettings(TDocumentForm &doc) {
  TRichEditPro *editor = doc.Editor();
  const TOptions &o = Options();
  // The palette is copied, changed and set back, so every other role keeps its value.
  QPalette palette = editor->palette();
  palette.setColor(QPalette::Base, ColourFromCode(o.Background));
  palette.setColor(QPalette::Text, ColourFromCode(o.FontColor));
  editor->setPalette(palette);
  editor->SetAutoURLDetect(o.URL);
  editor->AllowInPlace = o.InPlace;
  editor->WordSelection = o.WordSelection;
  editor->SetShowNonprintingSymbols(o.ShowSpecialSymbols);
  editor->SetShowPageBorders(o.ShowPageBorders);
  editor->SetShowLineNumbers(o.ShowLineNumbers);
  doc.Gutter()->setVisible(o.ShowLineNumbers);
  // The ruler shows or hides and takes the measurement unit of the moment.
  doc.Ruler()->setVisible(o.Ruler);
  doc.RulerBinding()->UnitChanged();
  editor->SetShowTableGridlines(o.ShowGridlines);
  TRichEditPro::SetSmartQuotes(editor, o.SmartQuotes);
  editor->document()->setDefaultFont(o.DefaultFont());
  editor->setCurrentFont(o.DefaultFont());
}

namespace {
// A function-local static: it stays empty until SetPageLineWidthSource is called, and each later
// call replaces it for every document.
std::function<int()> &pageLineWidthSource() {
  static std::function<int()> source;
  return source;
}
} // namespace

void SetPageLineWidthSource(std::function<int()> twips) { pageLineWidthSource() = std::move(twips); }

void ApplyWrapMode(TDocumentForm &doc) {
  // Printable width of a page without a page setup: 6.267 inches.
  constexpr int kPageWidthTwips = 9024;
  const auto &source = pageLineWidthSource();
  // The record's mode is clamped to 0..2, so a stored 5 wraps to page. The width is asked of the
  // source on each call; without a source it is 6.267 × 1440 ≈ 9024 twips.
  doc.Editor()->SetWrapTarget(TWrapMode(qBound(0, int(doc.Record().WrapMode), 2)),
                              source ? source() : kPageWidthTwips);
}

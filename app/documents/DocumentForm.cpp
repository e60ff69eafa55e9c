/*
 * A document window: a vertical side toolbar on the left, shown only while the form is a window of
 * its own, sits beside a grid. In the grid the ruler sits over the editor, and the gutter to the
 * editor's left stays hidden until line numbers are turned on. TDocumentRuler ties the ruler to
 * the editor, and the editor takes the focus for the form.
 */
#include "app/documents/DocumentForm.h"

#include "app/documents/DocumentRuler.h"
#include "app/documents/DocumentTabIcon.h"
#include "editor/control/RichEditPro.h"
#include "editor/gutter/Gutter.h"
#include "editor/ruler/Ruler.h"

#include <QGridLayout>
#include <cmath>

#include <QHBoxLayout>
#include <QToolBar>

TDocumentForm::TDocumentForm(QWidget *parent)
    : TCustomDockableForm(TDockKind::Document, parent), m_sideBar(new QToolBar(this)),
      m_editor(new TRichEditPro(this)), m_gutter(new TGutter(this)), m_ruler(new TanlRuler(this)),
      m_rulerBinding(new TDocumentRuler(m_ruler, m_editor, this)) {
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_sideBar->setObjectName(QStringLiteral("DocumentSideBar"));
  m_sideBar->setOrientation(Qt::Vertical);
  m_sideBar->setMovable(false);
  // DockPlaceChanged repeats this same check.
  m_sideBar->setVisible(isWindow());
  layout->addWidget(m_sideBar);
  // The ruler stands over the editor alone, its left edge on the editor's.
  auto *grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  layout->addLayout(grid, 1);
  m_gutter->SetEditor(m_editor);
  m_gutter->setVisible(false);
  // The ruler in column 1 lines up with the editor whether or not the gutter in column 0 shows.
  grid->addWidget(m_ruler, 0, 1);
  grid->addWidget(m_gutter, 1, 0);
  grid->addWidget(m_editor, 1, 1);
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(1, 1);
  const int dpi = m_ruler->logicalDpiX();
  m_ruler->setFixedHeight(22);
  // Margins are scaled from 96 dpi: at 144 dpi, 30 becomes 45 and 20 becomes 30.
  m_ruler->SetMarginLeft(int(std::lround(30.0 * dpi / 96)));
  m_ruler->SetMarginRight(int(std::lround(20.0 * dpi / 96)));
  m_ruler->FirstIndentHint = QStringLiteral("First Line Indent|First line indent");
  m_ruler->LeftIndentHint = QStringLiteral("Hanging Indent|Hanging indent");
  m_ruler->BothIndentHint = QStringLiteral("Left Indent|Left indent");
  m_ruler->RightIndentHint = QStringLiteral("Right Indent|Right indent");
  m_ruler->TabHint = QStringLiteral("Tab Position|Tab position");
  m_ruler->SetRichedit(m_editor);
  m_editor->AppName = QStringLiteral("Scribora");
  m_editor->setTabChangesFocus(false);
  // The selection stays in sight while a dialog or a palette has the focus.
  m_editor->SetHideSelection(false);
  setFocusProxy(m_editor);
}

// The icon is worked out again from the modified flag and CaptureTarget on each call.
QIcon TDocumentForm::TabIcon() const { return DocumentTabIcon(m_editor->Modified(), CaptureTarget); }

void TDocumentForm::DockPlaceChanged() { m_sideBar->setVisible(isWindow()); }

void TDocumentForm::SetNeedsPageCount(bool needed) {
  m_needsPageCount = needed;
  // Stale page starts are dropped when a count is needed; passing false keeps them.
  if (needed)
    PageStarts.clear();
}

bool IsUntitled(const TDocumentForm *doc) {
  // A case-sensitive prefix test: "Document3" is untitled, while "document3" is not.
  return doc->FileName().startsWith(QLatin1String("Document"), Qt::CaseSensitive);
}

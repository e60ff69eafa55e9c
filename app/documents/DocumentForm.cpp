#include "app/documents/DocumentForm.h"

#include "app/documents/DocumentTabIcon.h"
#include "editor/control/RichEditPro.h"
#include "editor/gutter/Gutter.h"

#include <QHBoxLayout>
#include <QToolBar>

TDocumentForm::TDocumentForm(QWidget *parent)
    : TCustomDockableForm(TDockKind::Document, parent), m_sideBar(new QToolBar(this)),
      m_editor(new TRichEditPro(this)), m_gutter(new TGutter(this)) {
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_sideBar->setObjectName(QStringLiteral("DocumentSideBar"));
  m_sideBar->setOrientation(Qt::Vertical);
  m_sideBar->setMovable(false);
  m_sideBar->setVisible(isWindow());
  layout->addWidget(m_sideBar);
  m_gutter->SetEditor(m_editor);
  m_gutter->setVisible(false);
  layout->addWidget(m_gutter);
  layout->addWidget(m_editor, 1);
  m_editor->AppName = QStringLiteral("Scribora");
  m_editor->setTabChangesFocus(false);
  // The selection stays in sight while a dialog or a palette has the focus.
  m_editor->SetHideSelection(false);
  setFocusProxy(m_editor);
}

QIcon TDocumentForm::TabIcon() const { return DocumentTabIcon(m_editor->Modified(), CaptureTarget); }

void TDocumentForm::DockPlaceChanged() { m_sideBar->setVisible(isWindow()); }

void TDocumentForm::SetNeedsPageCount(bool needed) {
  m_needsPageCount = needed;
  if (needed)
    PageStarts.clear();
}

bool IsUntitled(const TDocumentForm *doc) {
  return doc->FileName().startsWith(QLatin1String("Document"), Qt::CaseSensitive);
}

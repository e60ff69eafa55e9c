#include "app/documents/DocumentForm.h"

#include "editor/control/RichEditPro.h"

#include <QVBoxLayout>

TDocumentForm::TDocumentForm(QWidget *parent) : QWidget(parent), m_editor(new TRichEditPro(this)) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_editor);
  m_editor->AppName = QStringLiteral("Scribora");
  m_editor->setTabChangesFocus(false);
  // The selection stays in sight while a dialog or a palette has the focus.
  m_editor->SetHideSelection(false);
  setFocusProxy(m_editor);
}

void TDocumentForm::SetNeedsPageCount(bool needed) {
  m_needsPageCount = needed;
  if (needed)
    PageStarts.clear();
}

bool IsUntitled(const TDocumentForm *doc) {
  return doc->FileName().startsWith(QLatin1String("Document"), Qt::CaseSensitive);
}

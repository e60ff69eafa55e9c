/*
 * Edits a snippet: a description line, two rich edit boxes for the start and end texts, and two
 * check boxes. The constructor fills the boxes through Load, and Result reads them back through
 * Take; both convert RTF to and from the ANSI code page in Options. "Replace selection" disables
 * the end box, and while it is checked Result drops the end text, which InsertSnippet then treats
 * as replacing the selection. Execute runs the dialog modally and copies Result into the caller's
 * snippet only on OK.
 */
#include "organizers/snippets/SnippetDialog.h"

#include "core/CodePage.h"
#include "editor/control/RichEditPro.h"
#include "editor/control/RichEditStrings.h"
#include "settings/Options.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSnippet::TfrmSnippet(const QString &caption, const TSnippet &snippet, QWidget *parent)
    : QDialog(parent), m_description(new QLineEdit(snippet.name)),
      m_replace(new QCheckBox(QStringLiteral("Replace selection"))),
      m_plain(new QCheckBox(QStringLiteral("Plain text"))), m_start(new TRichEditPro),
      m_end(new TRichEditPro) {
  setWindowTitle(caption);
  setObjectName(QStringLiteral("frmSnippet"));
  m_description->setObjectName(QStringLiteral("edDescription"));
  m_replace->setObjectName(QStringLiteral("chkReplace"));
  m_plain->setObjectName(QStringLiteral("chkPlain"));
  m_start->setObjectName(QStringLiteral("edStart"));
  m_end->setObjectName(QStringLiteral("edEnd"));
  for (TRichEditPro *box : {m_start, m_end}) {
    box->setTabChangesFocus(true);
    box->setMinimumSize(360, 90);
  }

  auto *layout = new QVBoxLayout(this);
  auto *descLabel = new QLabel(QStringLiteral("Description:"));
  descLabel->setBuddy(m_description);
  layout->addWidget(descLabel);
  layout->addWidget(m_description);
  auto *checks = new QHBoxLayout;
  checks->addWidget(m_replace);
  checks->addWidget(m_plain);
  checks->addStretch(1);
  layout->addLayout(checks);
  auto *startLabel = new QLabel(QStringLiteral("Text before cursor or selection:"));
  startLabel->setBuddy(m_start);
  layout->addWidget(startLabel);
  layout->addWidget(m_start, 1);
  auto *endLabel = new QLabel(QStringLiteral("Text after cursor or selection:"));
  endLabel->setBuddy(m_end);
  layout->addWidget(endLabel);
  layout->addWidget(m_end, 1);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  Load(m_start, snippet.start, snippet.plain);
  Load(m_end, snippet.end, snippet.plain);
  m_plain->setChecked(snippet.plain);
  // Replace starts checked exactly when the snippet has no end text, matching how InsertSnippet
  // treats an empty end.
  m_replace->setChecked(snippet.end.isEmpty());
  m_end->setEnabled(!m_replace->isChecked());
  // The toggled signals are connected after the initial setChecked calls, so setting up the dialog
  // does not run the handlers.
  connect(m_replace, &QCheckBox::toggled, this, &TfrmSnippet::ReplaceToggled);
  connect(m_plain, &QCheckBox::toggled, this, &TfrmSnippet::PlainToggled);
}

void TfrmSnippet::Load(TRichEditPro *box, const QString &text, bool plain) {
  box->SetPlainText(plain);
  if (plain)
    box->SetText(text);
  else if (!text.isEmpty())
    box->SetRtfText(EncodeCodePage(text, Options().AnsiCodePage));
  box->SetModified(false);
}

QString TfrmSnippet::Take(TRichEditPro *box, bool plain) {
  // An empty box is no text, not an empty RTF document.
  if (box->TextLength() == 0)
    return QString();
  if (plain)
    return box->Lines().Text();
  // The ANSI code page used here is the same one Load encodes with, so the text comes back as it
  // went in.
  return DecodeCodePage(box->GetRtfText(), Options().AnsiCodePage);
}

void TfrmSnippet::ReplaceToggled(bool on) { m_end->setEnabled(!on); }

void TfrmSnippet::PlainToggled(bool on) {
  m_start->SetPlainText(on);
  m_end->SetPlainText(on);
}

TSnippet TfrmSnippet::Result() {
  TSnippet s;
  s.name = m_description->text();
  s.plain = m_plain->isChecked();
  s.start = Take(m_start, s.plain);
  // With Replace checked, the end box's contents are ignored, even if text was typed there before
  // it was checked.
  s.end = m_replace->isChecked() ? QString() : Take(m_end, s.plain);
  return s;
}

bool TfrmSnippet::Execute(QWidget *parent, const QString &caption, TSnippet &snippet) {
  TfrmSnippet dialog(caption, snippet, parent);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  snippet = dialog.Result();
  return true;
}

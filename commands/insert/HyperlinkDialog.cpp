/*
 * Builds the "Hyperlink Properties" dialog: one edit for the text shown, one for the location, a
 * browse button and OK/Cancel. OK is enabled only while both edits hold text. The flag
 * m_displayTyped decides whether a change to the location is copied into the text. Browsing writes
 * the chosen file's encoded location into the location edit, which then runs through the same
 * change handler as typing.
 */
#include "commands/insert/HyperlinkDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

TfrmHyperlink::TfrmHyperlink(const QString &display, const QString &url, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmHyperlink"));
  setWindowTitle(QStringLiteral("Hyperlink Properties"));
  m_display = new QLineEdit(display, this);
  m_display->setObjectName(QStringLiteral("edText"));
  m_url = new QLineEdit(url, this);
  m_url->setObjectName(QStringLiteral("edURL"));
  m_browse = new QPushButton(QStringLiteral("..."), this);
  m_browse->setObjectName(QStringLiteral("btnBrowse"));
  auto *displayLabel = new QLabel(QStringLiteral("Ent&er text to display for the link:"), this);
  displayLabel->setBuddy(m_display);
  auto *urlLabel = new QLabel(QStringLiteral("Enter a &web page location, or select a local file:"), this);
  urlLabel->setBuddy(m_url);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_ok = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // A text given at the start (a selection, a link's text) is the user's own.
  m_displayTyped = !display.isEmpty() && display != url;
  // Runs on every change of either edit, and once at the end of construction so that OK starts in
  // the right state.
  const auto refresh = [this] { m_ok->setEnabled(!m_display->text().isEmpty() && !m_url->text().isEmpty()); };
  // textEdited fires only for the user's typing and not for setText, so text that UrlEdited copies
  // in never counts as typed. Clearing the field makes the text follow the location again.
  connect(m_display, &QLineEdit::textEdited, this, [this](const QString &text) { m_displayTyped = !text.isEmpty(); });
  connect(m_display, &QLineEdit::textChanged, this, refresh);
  // UrlEdited runs before refresh so that OK is judged on the text it may just have copied. For
  // example, typing "a" into empty edits, with nothing typed as text, fills both edits and enables
  // OK.
  connect(m_url, &QLineEdit::textChanged, this, [this, refresh](const QString &text) {
    UrlEdited(text);
    refresh();
  });
  connect(m_browse, &QPushButton::clicked, this, &TfrmHyperlink::Browse);

  auto *layout = new QGridLayout(this);
  layout->addWidget(displayLabel, 0, 0, 1, 2);
  layout->addWidget(m_display, 1, 0, 1, 2);
  layout->addWidget(urlLabel, 2, 0, 1, 2);
  layout->addWidget(m_url, 3, 0);
  layout->addWidget(m_browse, 3, 1);
  layout->addWidget(buttons, 4, 0, 1, 2);
  refresh();
  resize(420, sizeHint().height());
}

QString TfrmHyperlink::Display() const { return m_display->text(); }
QString TfrmHyperlink::Url() const { return m_url->text(); }

void TfrmHyperlink::UrlEdited(const QString &text) {
  if (!m_displayTyped)
    m_display->setText(text);
}

void TfrmHyperlink::Browse() {
  QFileDialog dialog(this, QStringLiteral("Browse"));
  dialog.setNameFilter(QStringLiteral("All Files (*)"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  // A location: spaces and characters past ASCII percent-encoded.
  m_url->setText(QUrl::fromLocalFile(dialog.selectedFiles().constFirst()).toString(QUrl::FullyEncoded));
}

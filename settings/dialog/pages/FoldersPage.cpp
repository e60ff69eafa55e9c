/*
 * Edits five data folders of the options through line edits that each have a browse button.
 * EditedFolders gives pointers to the folder strings in edit order, so Load and Save index edits
 * and folders alike. StoreDataFolder guards every save, so a blank edit keeps the folder already
 * in use.
 */
#include "settings/dialog/pages/FoldersPage.h"

#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/optionspages/PageControls.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

using namespace PageControls;

namespace {
// The folders of the edits, top to bottom.
std::array<QString *, 5> EditedFolders(TFolders &f) {
  // Pointers into the options object passed in; their order must match the captions in the
  // constructor.
  return {&f.Plugins, &f.Snippets, &f.Catalogs, &f.Templates, &f.Contacts};
}
} // namespace

void StoreDataFolder(QString &folder, const QString &typed) {
  // Trimmed before the separator is added, so an edit holding only spaces counts as empty.
  const QString stored = WithTrailingSeparator(typed.trimmed());
  if (!stored.isEmpty())
    folder = stored;
}

TFoldersPage::TFoldersPage(QWidget *parent) : TOptionsPage(parent) {
  const QString captions[5] = {QStringLiteral("&Plug-ins:"), QStringLiteral("&Snippets:"),
                               QStringLiteral("&Catalogs:"), QStringLiteral("&Templates:"),
                               QStringLiteral("C&ontacts:")};
  auto *fields = new QWidget;
  auto *form = new QFormLayout(fields);
  form->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 5; ++i) {
    edFolder[i] = new QLineEdit;
    edFolder[i]->setObjectName(QStringLiteral("edFolder%1").arg(i));
    auto *browse = BrowseButton("btnFolder");
    QLineEdit *edit = edFolder[i];
    // The dialog title is the caption without its mnemonic ampersand and trailing colon:
    // "&Plug-ins:" becomes "Plug-ins".
    const QString title = QString(captions[i]).remove(QLatin1Char('&')).chopped(1);
    // The edit pointer and title are captured by value, since the loop variables are gone by the
    // time the button is clicked.
    connect(browse, &QPushButton::clicked, this, [this, edit, title] { ChooseFolder(this, edit, title); });
    form->addRow(Buddy(captions[i], edit), EditRow(nullptr, edit, browse));
  }
  auto *note = new QLabel(
      QStringLiteral("It is recommended that you restart Scribora after changing these settings."));
  note->setWordWrap(true);
  FillPage(this, {fields, note});
}

void TFoldersPage::Load() {
  const auto folders = EditedFolders(Options().Folders);
  for (int i = 0; i < 5; ++i)
    edFolder[i]->setText(*folders[i]);
}

void TFoldersPage::Save() {
  const auto folders = EditedFolders(Options().Folders);
  for (int i = 0; i < 5; ++i)
    StoreDataFolder(*folders[i], edFolder[i]->text());
}

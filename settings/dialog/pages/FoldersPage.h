#pragma once

#include "settings/optionspages/OptionsPage.h"

class QLineEdit;

// Folders: where plug-ins, snippets, catalogs, templates and contacts are kept.
class TFoldersPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TFoldersPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  QLineEdit *edFolder[5];
};

// Stores a data folder typed into an edit, with a trailing separator. An edit
// left empty keeps the folder in use: an empty data folder would mean the
// working directory.
void StoreDataFolder(QString &folder, const QString &typed);

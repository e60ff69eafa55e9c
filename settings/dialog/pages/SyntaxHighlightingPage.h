#pragma once

#include "settings/optionspages/OptionsPage.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// Syntax Highlighting: the folder of highlighter definitions and which
// highlighter each file extension gets.
class TSyntaxHighlightingPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TSyntaxHighlightingPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  QLineEdit *edHighlightingFolder;
  QTreeWidget *lstHighlighting;
  QComboBox *cmbHlExtension, *cmbHighlighter;
  QPushButton *btnAddHighlighting, *btnRemoveHighlighting;

private:
  void updateHighlighters();
  void addHighlighting();
};

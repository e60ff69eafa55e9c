#pragma once

#include <QDialog>

class QCheckBox;
class QListWidget;
class QListWidgetItem;

// "Select Highlighter": the highlighters of a folder, "(None)" first, and
// whether to associate the choice with the document's file extension.
class TfrmSelectHighlighter : public QDialog {
  Q_OBJECT
public:
  // current: the document's highlighter file name (empty: none); extension:
  // the document's file extension (empty: none, the check box is disabled).
  TfrmSelectHighlighter(QWidget *parent, const QString &folder, const QString &current,
                        const QString &extension);

  // The chosen file name; empty for "(None)".
  QString Chosen() const;
  bool Associate() const;

  QListWidget *lstHighlighters;
  QCheckBox *chkAssociate;
};

// Every entry for the extension (letter case ignored) leaves the map; unless
// the highlighter is empty, the extension as given maps to it.
void AssociateHighlighter(const QString &extension, const QString &highlighter);

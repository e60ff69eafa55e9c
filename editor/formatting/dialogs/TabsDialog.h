#pragma once

#include <QDialog>

class QButtonGroup;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TRichEditPro;

// A tab list entry's code: alignment (0 left, 1 center, 2 right, 3 decimal)
// plus leader (0 none, 1 dots, 2 dashes, 3 underline) times 65535.
inline constexpr int kTabLeaderFactor = 65535;
inline int TabCode(int alignment, int leader) { return alignment + leader * kTabLeaderFactor; }

// The Tabs dialog on the selected paragraphs: a list of positions in the
// unit, each with its alignment and leader, and the document's default tab
// width. OK writes the stops (sorted by position, entries that are no
// position skipped) as one undo step; Cancel changes nothing.
class TfrmTabs : public QDialog {
  Q_OBJECT
public:
  TfrmTabs(TRichEditPro *editor, int unit, QWidget *parent = nullptr);

  void accept() override;

  QLineEdit *edPosition;
  QListWidget *lstTabs;
  QDoubleSpinBox *edDefault;
  QButtonGroup *grpAlignment;
  QButtonGroup *grpLeader;
  QPushButton *btnSet, *btnClear, *btnClearAll;

private:
  void Set();
  void Clear();
  void ClearAll();
  void EntryClicked();
  TRichEditPro *m_editor;
  int m_unit;
};

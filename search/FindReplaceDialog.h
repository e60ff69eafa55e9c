#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;
class QToolButton;
class TRichEditPro;

// The "Find and Replace" window: non-modal, above the main window, one tab
// for finding and one for replacing. It edits the program's find and
// replace state (TFindReplace) and runs its operations on the active editor.
class TfrmFindReplace : public QDialog {
  Q_OBJECT
public:
  enum TPage { FindPage = 0, ReplacePage = 1 };

  // Opens the window on `page` (or brings it forward), taking the active
  // editor's selection as the find text when there is one.
  static TfrmFindReplace *Open(QWidget *parent, std::function<TRichEditPro *()> activeEditor, TPage page);
  // The open window, if any.
  static TfrmFindReplace *Current();

  TfrmFindReplace(QWidget *parent, std::function<TRichEditPro *()> activeEditor);
  void SetPage(TPage page);
  TPage Page() const;
  // Moves the window off the selection of `editor` after a successful find.
  void MoveOutOfWay(TRichEditPro *editor);

  QComboBox *cmbFind = nullptr;
  QComboBox *cmbReplace = nullptr;
  QToolButton *btnFindSymbols = nullptr;
  QToolButton *btnReplaceSymbols = nullptr;
  QCheckBox *chkWholeWord = nullptr;
  QCheckBox *chkCaseSensitive = nullptr;
  QCheckBox *chkRegExpressions = nullptr;
  QRadioButton *rbUp = nullptr;
  QRadioButton *rbDown = nullptr;
  QPushButton *btnFindNext = nullptr;
  QPushButton *btnReplace = nullptr;
  QPushButton *btnReplaceAll = nullptr;
  QPushButton *btnClose = nullptr;
  QTabBar *tabs = nullptr;

private:
  void UpdateButtons();
  void OptionsClicked();
  void SyncHistory();
  void FindNextClick();
  void ReplaceClick();
  void ReplaceAllClick();
  QLabel *m_lblReplace = nullptr;
  std::function<TRichEditPro *()> m_activeEditor;
};

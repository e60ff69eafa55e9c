#pragma once

#include "search/FileSearch.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QMenu;
class QPushButton;
class QTreeView;
class TSearchResultsModel;

// What "Find in Open Files" needs of the program: the open documents in
// their list's order, the active editor, and bringing a document forward.
struct TSearchFilesHost {
  std::function<QList<TOpenDocument>()> documents;
  std::function<TRichEditPro *()> activeEditor;
  std::function<void(TRichEditPro *)> bringForward;
};

// The "Find in Open Files" window: non-modal and above the main window. It
// searches every open document for a plain text on a worker and lists each
// occurrence; picking a row selects it in its document.
class TfrmSearchFiles : public QDialog {
  Q_OBJECT
public:
  // Brings the open window to the front, or creates and shows it with the
  // active editor's selection as the text to find.
  static TfrmSearchFiles *Open(QWidget *parent, TSearchFilesHost host);
  static TfrmSearchFiles *Current();

  TfrmSearchFiles(QWidget *parent, TSearchFilesHost host);
  ~TfrmSearchFiles() override;
  void done(int result) override;

  bool Searching() const;
  QStringList History() const;

  QComboBox *cmbFind = nullptr;
  QTreeView *lvResults = nullptr;
  QPushButton *btnFindNow = nullptr;
  QPushButton *btnStop = nullptr;
  QPushButton *btnNewSearch = nullptr;
  QPushButton *btnSettings = nullptr;
  QPushButton *btnClose = nullptr;
  QMenu *settingsMenu = nullptr;
  TSearchResultsModel *results = nullptr;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void UpdateButtons();
  void FindNowClick();
  void StopClick();
  void NewSearchClick();
  void SearchEnded();
  void ShowResult(int row);
  void FitColumns();
  // Ends a running search and waits for its worker.
  void EndSearch();
  TSearchFilesHost m_host;
  std::unique_ptr<TFileSearch> m_search;
  int m_searchedLength = 0;
};

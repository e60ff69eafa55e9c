#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>

class TDocumentForm;

// The open documents and their flows: new, open, insert, revert, save, save
// as, save all, close, close all or others, delete, refresh from disk, the
// recent files and the list of documents to reopen at the next start.
//
// The list owns the documents (each an editor with its record) and knows no
// window: whoever shows them listens to its signals and places each document
// where it belongs. Questions and errors go through the program's message
// boxes and file dialogs, so the flows behave the same with or without a main
// window.
class TDocumentList : public QObject {
  Q_OBJECT
public:
  explicit TDocumentList(QObject *parent = nullptr);
  ~TDocumentList() override;

  const QList<TDocumentForm *> &Documents() const { return m_documents; }
  TDocumentForm *Active() const { return m_active; }
  int Count() const { return int(m_documents.size()); }
  int IndexOf(TDocumentForm *doc) const { return int(m_documents.indexOf(doc)); }

  // Makes doc the active document (nothing happens for one not in the list).
  void Activate(TDocumentForm *doc);
  void Activate(int index);
  void ActivateNext();
  void ActivatePrevious();

  // A new document named name, started from the template and made active.
  TDocumentForm *New(const QString &name);
  // A new untitled document ("Document1", "Document2", …), made active.
  TDocumentForm *NewUntitled();
  void InitFromTemplate(TDocumentForm *doc, const QString &templateFile);
  QString TemplateFile() const;
  void SetFileName(TDocumentForm *doc, const QString &name);
  // The active document is untitled and unchanged: an open may take its place.
  bool EmptyUntitledDocument() const;

  // Opens fileName in format as a new document (or in the empty untitled one,
  // or, with reuse, in the unchanged active one); an open document of that
  // name is activated and offered to revert. insert reads the file into the
  // active document at its selection instead.
  void OpenDocument(const QString &fileName, quint8 format, bool insert, bool reuse);
  // The Open dialog, then every chosen file.
  void OpenFiles();
  bool WriteDocumentFile(TDocumentForm *doc, const QString &fileName, quint8 format);
  bool SaveDocument(TDocumentForm *doc);
  bool SaveDocumentAs(TDocumentForm *doc);
  bool SaveSelectionAs(TDocumentForm *doc);
  void SaveAll();
  // Asks to save a modified document; true when the user cancelled.
  bool QuerySaveChanges(TDocumentForm *doc);
  // Closes one document with its save prompt; false when the prompt was
  // cancelled. The last document is never removed: it becomes a new one.
  bool CloseDocument(TDocumentForm *doc);
  bool CloseAll();
  bool CloseOthers();
  // Reads the active document again from its file.
  void RefreshFromDisk();
  // Deletes the active document's file after asking, and closes it.
  void DeleteDocument();

  // The document is being read or written: the autosave tick leaves it alone.
  bool IsBusy(const TDocumentForm *doc) const { return m_busy.contains(doc); }

  // Display settings and wrapping for every document.
  void ApplySettings();
  void SetWrapMode(int mode);

  // The recently used documents, most recent first (see RecentFileList.h).
  QStringList RecentFiles;
  void AddRecentFile(const QString &name);
  // Cuts the list at once when the RecentFiles setting was lowered.
  void LimitRecentFiles(int limit);

  // The documents to reopen at the next start, with the active one.
  void SaveReloadList() const;
  void ReopenPreviousDocuments();

  // Chooses the document to activate after the active one closes (asked
  // while it is still in its place); none leaves it to the list's order.
  std::function<TDocumentForm *(TDocumentForm *closing)> AfterCloseActivation;

  // Set while the program closes: the last document is then closed for good.
  bool Closing = false;
  int UntitledCounter = 1;

Q_SIGNALS:
  // A document joined the list; it has no parent until a window takes it.
  void DocumentAdded(TDocumentForm *doc);
  // A document is about to leave the list and be deleted.
  void DocumentRemoving(TDocumentForm *doc);
  void ActiveChanged(TDocumentForm *doc);
  // The file name, and so the caption, changed.
  void DocumentRenamed(TDocumentForm *doc);
  // The modified flag may have changed.
  void DocumentStateChanged(TDocumentForm *doc);
  // Documents were added, removed or renamed.
  void ListChanged();
  void RecentFilesChanged();
  // A note for the status bar (for example that a save made no backup).
  void StatusNote(const QString &text);

private:
  QList<TDocumentForm *> m_documents;
  TDocumentForm *m_active = nullptr;
  int m_saveFilterIndex = 1;
  QSet<const TDocumentForm *> m_busy;
};

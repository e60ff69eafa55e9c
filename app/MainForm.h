#pragma once

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "app/MenuBuilder.h"

class QSystemTrayIcon;
class QTabWidget;
class TAppMessageThread;
class TCommandTable;
class TDocumentForm;
class TFormatBar;
class TFullScreen;
class TZoomCommands;

// The main window: the document list, the document flows and the start-up
// and exit steps of the program.
class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  // arguments: the files named on the command line, opened at the first show.
  explicit TMainForm(const QStringList &arguments = {}, QWidget *parent = nullptr);
  ~TMainForm() override;

  // Documents
  QList<TDocumentForm *> DocumentList;
  TDocumentForm *ActiveDocument = nullptr;
  int UntitledCounter = 1;
  int PendingNewWindows = 0;
  bool FirstShow = true;
  bool Closing = false;
  QStringList RecentFiles;

  TDocumentForm *NewTab(const QString &name);
  TDocumentForm *NewUntitledTab();
  void InitFromTemplate(TDocumentForm *doc, const QString &templateFile);
  void SetFileName(TDocumentForm *doc, const QString &name);
  void OpenDocument(const QString &fileName, quint8 format, bool insert, bool reuse);
  bool SaveDocument(TDocumentForm *doc);
  bool SaveDocumentAs(TDocumentForm *doc);
  bool SaveSelectionAs(TDocumentForm *doc);
  bool WriteDocumentFile(TDocumentForm *doc, const QString &fileName, quint8 format);
  // True when the user cancelled.
  bool QuerySaveChanges(TDocumentForm *doc);
  void ActivateDocument(int index);
  void ActivateDocument(TDocumentForm *doc);
  // Closes one document with its save prompt; false when the prompt was cancelled.
  bool CloseDocument(TDocumentForm *doc);
  bool CloseAll();
  bool CloseOthers();
  void SaveAll();
  void NextDocument();
  void PreviousDocument();
  void RefreshFromDisk();
  void DeleteDocument();
  void NewDocument();
  void OpenFiles();
  void OpenNewWindow();
  void SetWrapMode(int mode);
  void ApplySettings();

  bool EmptyUntitledDocument() const;
  QString TemplateFile() const;

  // Hand-over from another instance.
  qint32 HandleAppMessage(qint32 code, const QByteArray &data);
  qint32 ProcessCommandLine(const QString &line);

  void AddRecentFile(const QString &name);
  void RefreshDocumentState(TDocumentForm *doc);
  // Enables, checks and relabels the commands for the active document.
  void RefreshCommandState();

  // The colour dialog and the desktop's "open"; tests put their own in.
  std::function<QColor(const QColor &initial)> ChooseColor;
  std::function<bool(const QUrl &)> OpenExternally;

  void ChooseBackgroundColor();
  // Opens the active document's file with the desktop's application for it.
  void ExecuteDocument();

  TCommandTable &Commands() { return *m_commands; }
  const TCommandSurface &Surface() const { return m_surface; }

Q_SIGNALS:
  void DocumentListChanged();

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void FormShow();
  bool FormCloseQuery();
  void FormClose();
  void SaveReloadList();
  void ReopenPreviousDocuments();
  void DocumentActivated(TDocumentForm *doc);
  void UpdateCaption();
  void DocumentRemoved(TDocumentForm *doc, int tabIndex);
  void ApplyWrapMode(TDocumentForm *doc);
  void ApplyDisplaySettings(TDocumentForm *doc);
  void OpenDroppedUrls(const QList<QUrl> &urls);
  void RestoreFromTray(bool maximize);
  void SetCommandHandlers();
  void ToggleFullScreen();
  void RefreshCaretPanels();
  void RefreshLockPanels();
  void IdlePass();
  void RebuildWindowMenu();
  bool AskSaveName(TDocumentForm *doc, const QString &title, QString &name, int &filterIndex, quint8 &format);

  QStringList m_arguments;
  QTabWidget *m_tabs;
  TCommandTable *m_commands;
  TCommandSurface m_surface;
  int m_saveFilterIndex = 1;
  TFullScreen *m_fullScreen = nullptr;
  TFormatBar *m_formatBar = nullptr;
  TZoomCommands *m_zoom = nullptr;
  TAppMessageThread *m_listener;
  QSystemTrayIcon *m_tray = nullptr;
  bool m_closed = false;
  bool m_commandStateStale = false;
  bool m_building = true; // the constructor is still running
};

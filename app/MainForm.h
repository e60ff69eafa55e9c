#pragma once

#include <QMainWindow>
#include <QStringList>

#include "app/commands/AppContext.h"
#include "app/commands/MenuBuilder.h"
#include "app/printing/PrintCommands.h"

class QTabWidget;
class TAutosave;
class TClipboardCapture;
class TAppMessageThread;
class TCommandTable;
class TDockManager;
class TDocumentForm;
class TDocumentList;
class TFormatBar;
class TFullScreen;
class TStatusBarFeed;
class TTrayIcon;
class TZoomCommands;

// The main window: it assembles the menus, bars, status bar and the tab strip
// that shows the document list, and runs the start-up and exit steps.
class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  // arguments: the files named on the command line, opened at the first show.
  explicit TMainForm(const QStringList &arguments = {}, QWidget *parent = nullptr);
  ~TMainForm() override;

  TDocumentList &Documents() { return *m_documents; }
  const TDocumentList &Documents() const { return *m_documents; }
  TDocumentForm *ActiveDocument() const;
  TAutosave &Autosave() { return *m_autosave; }
  // What the commands' handlers reach; tests put their own colour dialog and
  // desktop "open" in it.
  TAppContext &Context() { return m_context; }

  bool FirstShow = true;
  // New windows asked for by "Open in New Window" whose hand-over this
  // instance must decline.
  int PendingNewWindows = 0;

  void ApplySettings();
  // Enables, checks and relabels the commands for the active document.
  void RefreshCommandState();

  // Hand-over from another instance.
  qint32 HandleAppMessage(qint32 code, const QByteArray &data);
  qint32 ProcessCommandLine(const QString &line);

  TCommandTable &Commands() { return *m_commands; }
  const TCommandSurface &Surface() const { return m_surface; }

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void FormShow();
  void FormClose();
  void ShowDocument(TDocumentForm *doc);
  void DocumentShown(TDocumentForm *doc);
  void DocumentRemoving(TDocumentForm *doc);
  void DocumentActivated(TDocumentForm *doc);
  void RefreshTab(TDocumentForm *doc);
  void UpdateCaption();
  void OpenNamedFiles(const QStringList &names);
  void OpenNewWindow();
  void ConnectWindowCommands();
  void ToggleFullScreen();
  void IdlePass();
  void RebuildWindowMenu();

  QStringList m_arguments;
  TDocumentList *m_documents;
  TAutosave *m_autosave;
  QTabWidget *m_tabs;
  TDockManager *m_docking;
  TCommandTable *m_commands;
  TCommandSurface m_surface;
  TAppContext m_context;
  TFullScreen *m_fullScreen = nullptr;
  TFormatBar *m_formatBar = nullptr;
  TZoomCommands *m_zoom = nullptr;
  TStatusBarFeed *m_statusFeed = nullptr;
  TTrayIcon *m_tray = nullptr;
  TPrintingParts m_printing;
  TClipboardCapture *m_capture = nullptr;
  QObject *m_dropFilter = nullptr;
  TAppMessageThread *m_listener;
  bool m_closed = false;
  bool m_commandStateStale = false;
  bool m_building = true; // the constructor is still running
};

/*
 * Implements the main window. The constructor builds the document list, autosave, tab strip,
 * docking, command table and hand-over listener, fills a shared context, and connects every
 * command group to it. After that, the document list's signals drive the tabs, caption, icons and
 * Window menu. Whenever the list moves the tab strip, the strip's own signals are blocked, so the
 * list alone decides which document is active. RefreshCommandState gathers one snapshot of editor
 * and option state and applies it to all commands; edits only mark that snapshot stale, and the
 * idle pass rebuilds it. Start-up opening waits for the first show, and the exit steps run only
 * once every document has closed.
 */
#include "app/MainForm.h"
#include "app/formatting/FormattingDialogCommands.h"
#include "app/ruler/RulerCommands.h"

#include "app/StatusBarFeed.h"
#include "app/Wiring.h"
#include "app/autosave/Autosave.h"
#include "app/catalogs/CatalogCommands.h"
#include "app/bookmarks/BookmarkCommands.h"
#include "app/clipboard/ClipboardCommands.h"
#include "app/commands/CommandEditing.h"
#include "app/commands/CommandFullScreen.h"
#include "app/commands/CommandHelp.h"
#include "app/commands/CommandPlainText.h"
#include "app/commands/CommandState.h"
#include "app/commands/CommandTable.h"
#include "app/commands/CommandViewToggles.h"
#include "app/commands/FormatBar.h"
#include "app/commands/OptionsCommands.h"
#include "app/commands/ZoomCommands.h"
#include "app/convert/ConvertCommands.h"
#include "app/docking/DockManager.h"
#include "app/docking/DockingCommands.h"
#include "app/docking/ToolRegistry.h"
#include "app/documents/DesktopShortcut.h"
#include "app/documents/DisplayCommands.h"
#include "app/documents/DocumentEditorEvents.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/documents/FileCommands.h"
#include "app/export/HtmlExportCommands.h"
#include "app/help/HelpWindows.h"
#include "app/highlight/HighlightCommands.h"
#include "app/insert/InsertCommands.h"
#include "app/mail/MailCommands.h"
#include "app/printing/PageCounter.h"
#include "app/printing/PrintCommands.h"
#include "app/recent/RecentFilesMenu.h"
#include "app/search/SearchCommands.h"
#include "app/snippets/SnippetCommands.h"
#include "app/startup/ArgumentLine.h"
#include "app/startup/LongPath.h"
#include "app/startup/SingleInstance.h"
#include "app/statistics/StatisticsCommands.h"
#include "app/templates/TemplateCommands.h"
#include "app/window/AltGrKeys.h"
#include "app/window/DesktopOpener.h"
#include "app/window/EscapeKey.h"
#include "app/window/FileDrop.h"
#include "app/window/IdleProcessing.h"
#include "app/window/StatusPanels.h"
#include "app/window/TabStrip.h"
#include "app/window/TrayIcon.h"
#include "app/window/WindowMenu.h"
#include "app/window/WindowPlacement.h"
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "editor/formatting/UpdateGuard.h"
#include "organizers/clipboard/ClipboardCapture.h"
#include "settings/Options.h"
#include "storage/formats/FormatDispatch.h"
#include "storage/ui/FileDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QProcess>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>

// The initializers run in the header's declaration order, which builds m_documents before
// m_autosave and m_tabs before m_docking, the two members that take them.
TMainForm::TMainForm(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_arguments(arguments), m_documents(new TDocumentList(this)),
      m_autosave(new TAutosave(m_documents, this)), m_tabs(new QTabWidget(this)),
      m_docking(new TDockManager(this, m_tabs)), m_commands(new TCommandTable(this)),
      m_listener(new TAppMessageThread(
          [this](qint32 code, const QByteArray &data) { return HandleAppMessage(code, data); }, this)) {
  // With this attribute off, closing only hides the window; deleting it is left to its owner.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAcceptDrops(true);
  m_tabs->setDocumentMode(true);
  m_tabs->setTabsClosable(false);
  m_tabs->setUsesScrollButtons(true);
  setCentralWidget(m_docking->CentralArea());
  // A click on a tab activates the document through the list. The check skips the case where the
  // list itself already made that document active.
  connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
    auto *doc = qobject_cast<TDocumentForm *>(m_tabs->widget(index));
    if (doc && doc != m_documents->Active())
      m_documents->Activate(doc);
  });
  // From here on, the list's signals are the only path by which documents reach the tab strip, the
  // caption and the Window menu.
  connect(m_documents, &TDocumentList::DocumentAdded, this, &TMainForm::ShowDocument);
  connect(m_documents, &TDocumentList::DocumentRemoving, this, &TMainForm::DocumentRemoving);
  connect(m_documents, &TDocumentList::ActiveChanged, this, &TMainForm::DocumentActivated);
  connect(m_documents, &TDocumentList::DocumentStateChanged, this, &TMainForm::RefreshTab);
  connect(m_documents, &TDocumentList::DocumentRenamed, this, [this](TDocumentForm *doc) {
    // A "&" in a tab caption would be taken for an accelerator marker.
    const int index = m_tabs->indexOf(doc);
    if (index >= 0)
      m_tabs->setTabText(index, EscapeAmpersands(doc->windowTitle()));
    if (doc == m_documents->Active())
      UpdateCaption();
  });
  connect(m_documents, &TDocumentList::ListChanged, this, &TMainForm::RebuildWindowMenu);

  // Parented to the window and referenced nowhere else; it calls IdlePass whenever the event loop
  // runs out of work.
  new TIdleProcessing([this] { IdlePass(); }, this);
  // Paste enabling follows the clipboard's contents.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { RefreshCommandState(); });
  // Closing a tab asks the list to close that document instead of removing the page directly; the
  // second callback adds a new untitled document.
  new TTabStrip(
      m_tabs,
      [this](int index) { m_documents->CloseDocument(qobject_cast<TDocumentForm *>(m_tabs->widget(index))); },
      [this] { m_documents->NewUntitled(); });
  // The steps below read the full-screen bar, status panels, tray popup and zoom box out of
  // m_surface, so it must be built first.
  m_surface = BuildCommandSurface(this, *m_commands);
  m_fullScreen = new TFullScreen(this, m_surface.fullScreenBar, m_tabs);
  connect(m_autosave, &TAutosave::StatusNote, m_surface.statusPanels, &TStatusPanels::SetHint);
  m_statusFeed = new TStatusBarFeed(
      m_surface.statusPanels, [this] { return m_context.ActiveEditor(); }, this);
  m_tray = new TTrayIcon(this, m_surface.trayPopup);
  // Dropped URLs are turned into local paths and opened like command-line files. This filter is
  // installed on the window here and on each editor in ShowDocument.
  m_dropFilter = new TFileDropFilter(
      [this](const QList<QUrl> &files) {
        QStringList names;
        for (const QUrl &u : files)
          names.append(u.toLocalFile());
        OpenNamedFiles(names);
      },
      this);
  installEventFilter(m_dropFilter);

  // Every Connect call below reaches the window through m_context, so all of its fields are set
  // first.
  m_context.window = this;
  m_context.surface = &m_surface;
  m_context.documents = m_documents;
  m_context.docking = m_docking;
  m_context.refreshCommandState = [this] { RefreshCommandState(); };
  m_context.applySettings = [this] { ApplySettings(); };
  m_context.chooseColor = [this](const QColor &initial) { return QColorDialog::getColor(initial, this); };
  m_context.openExternally = OpenWithDesktop;
  m_context.restoreWindow = [this] { m_tray->Restore(false); };
  // Passed as a function, so the format bar and zoom always act on whichever editor is active when
  // they run.
  const auto activeEditor = [this] { return m_context.ActiveEditor(); };
  m_formatBar = new TFormatBar(*m_commands, m_surface, activeEditor, this);
  m_zoom = new TZoomCommands(*m_commands, m_surface.zoomBox, activeEditor, this);
  m_zoom->OnZoomChanged = [this] { RefreshCommandState(); };

  // The clipboard and print groups return parts that are kept: the capture switch feeds the
  // command state, and the page counter runs in the idle pass.
  TCommandTable &t = *m_commands;
  ConnectWindowCommands();
  ConnectFileCommands(t, m_context);
  ConnectEditorToolCommands(t, m_context);
  ConnectDisplayCommands(t, m_context);
  ConnectEditingCommands(t, m_context);
  ConnectPlainTextCommands(t, m_context);
  ConnectOptionsCommands(t, m_context);
  ConnectViewCommands(t, m_surface, RulerVisibilityHook(m_context));
  ConnectDisplayToggles(t, [this] { ApplySettings(); });
  ConnectHtmlExportCommands(t, m_context);
  ConnectSnippetCommands(t, m_context);
  ConnectCatalogCommands(t, m_context);
  m_capture = ConnectClipboardCommands(t, m_context);
  ConnectDockingCommands(t, m_context);
  ConnectHelpCommands(t, [this](const QUrl &url) { return m_context.openExternally(url); });
  ConnectRecentFileCommands(t, m_context);
  ConnectShortcutCommands(t, m_context);
  ConnectHelpWindowCommands(t, m_context);
  ConnectTemplateCommands(t, m_context);
  m_printing = ConnectPrintCommands(t, m_context);
  ConnectConvertCommands(t, m_context);
  ConnectFormattingDialogCommands(t, m_context);
  ConnectRulerCommands(t, m_context);
  ConnectSearchCommands(t, m_context);
  ConnectHighlightCommands(t, m_context);
  ConnectStatisticsCommands(t, m_context);
  ConnectMailCommands(t, m_context);
  ConnectInsertCommands(t, m_context);
  ConnectHyperlinkCommands(t, m_context);
  ConnectTableCommands(t, m_context);
  ConnectCharacterMapCommands(t, m_context);
  ConnectBookmarkCommands(t, m_context);

  // Every menu shows the enabling and check marks of the moment it opens.
  for (QMenu *menu : findChildren<QMenu *>())
    connect(menu, &QMenu::aboutToShow, this, &TMainForm::RefreshCommandState);
  // Stored settings are loaded before the hooks are installed and before ApplySettings, so the
  // first application of settings already uses them.
  LoadVariablesFromRegistry(this);
  InstallProgramHooks(m_context);
  ApplySettings();
  // The window starts with one untitled document; command-line files open later, at the first
  // show.
  m_documents->NewUntitled();
  // From here on, canPaste is queried and activating a document may restore a minimized window.
  // Marking the state stale lets the first idle pass do the full refresh.
  m_building = false;
  m_commandStateStale = true;
}

TMainForm::~TMainForm() {
  // If FormClose never ran, the listener is still running and is stopped here.
  if (!m_closed)
    m_listener->Stop();
  // The documents go before the widgets that show them; the tab strip's
  // changes on the way are no longer news.
  m_tabs->disconnect(this);
  // Deleted explicitly before Qt deletes the children, matching the order the comment above
  // describes.
  delete m_documents;
  delete m_fullScreen;
}

TDocumentForm *TMainForm::ActiveDocument() const { return m_documents->Active(); }

// The commands that act on the window itself.
void TMainForm::ConnectWindowCommands() {
  TCommandTable &t = *m_commands;
  t.SetHandler(QStringLiteral("FileNewWindowCmd"), [this] { OpenNewWindow(); });
  t.SetHandler(QStringLiteral("FileExitCmd"), [this] { close(); });
  t.SetHandler(QStringLiteral("EditFullScreen"), [this] { ToggleFullScreen(); });
  t.SetHandler(QStringLiteral("tbiFullScreenRestore"), [this] {
    if (m_fullScreen->IsOn())
      ToggleFullScreen();
  });
  t.SetHandler(QStringLiteral("Restore1"), [this] { m_tray->Restore(false); });
  t.SetHandler(QStringLiteral("Maximize1"), [this] { m_tray->Restore(true); });
}

void TMainForm::ToggleFullScreen() {
  if (m_fullScreen->IsOn()) {
    m_fullScreen->Leave();
    // The settings may have changed the strip's mode meanwhile.
    m_tabs->setTabBarAutoHide(Options().TabBar == 1);
  } else {
    m_fullScreen->Enter();
  }
  // Refreshes the check mark of the full-screen command.
  RefreshCommandState();
}

// The snapshot is rebuilt from scratch each time. With no active document, the per-document fields
// keep TCommandState's defaults.
void TMainForm::RefreshCommandState() {
  TCommandState state;
  if (TDocumentForm *doc = ActiveDocument()) {
    TRichEditPro *e = doc->Editor();
    state.hasSelection = e->textCursor().hasSelection();
    state.canUndo = e->CanUndo();
    state.canRedo = e->CanRedo();
    state.undoKind = e->UndoKind();
    state.redoKind = e->RedoKind();
    // Asking the clipboard makes Qt load every image plug-in (to name the
    // picture formats it could paste): left to the first idle pass, after the
    // window has appeared.
    state.canPaste = !m_building && e->canPaste();
    state.untitled = IsUntitled(doc);
  }
  state.documentCount = m_documents->Count();
  state.wrapMode = Options().Wrap;
  state.statusBar = statusBar()->isVisible();
  // The null checks let this run before the constructor has created these parts, for example when
  // a clipboard change or menu opening arrives early.
  state.fullScreen = m_fullScreen && m_fullScreen->IsOn();
  state.nonprintingSymbols = Options().ShowSpecialSymbols;
  state.lineNumbers = Options().ShowLineNumbers;
  state.ruler = Options().Ruler;
  state.pageCounting = TPageCounter::Enabled();
  state.clipboardCapture = m_capture && m_capture->IsOn();
  if (m_formatBar)
    m_formatBar->Refresh(state);
  if (m_zoom)
    m_zoom->Refresh();
  const TUpdateGuard showingState;
  ApplyCommandState(*m_commands, state);
}

void TMainForm::RebuildWindowMenu() {
  // A surface without a Window menu has nothing to rebuild.
  if (!m_surface.windowMenu)
    return;
  QList<TWindowMenuEntry> entries;
  for (TDocumentForm *doc : m_documents->Documents())
    entries.append({QFileInfo(doc->FileName()).fileName(), doc->FileName()});
  ::RebuildWindowMenu(m_surface.windowMenu, entries, m_documents->IndexOf(ActiveDocument()), font(),
                      [this](int index) { m_documents->Activate(index); });
}

// ---------------------------------------------------------------- documents

// A document joined the list: it gets a tab, the document popup and the
// listeners that keep the menus and the status bar current.
void TMainForm::ShowDocument(TDocumentForm *doc) {
  TRichEditPro *editor = doc->Editor();
  // Drops arrive at the viewport and key presses at the editor, so both objects get this window's
  // key filter and the drop filter.
  for (QObject *target : {static_cast<QObject *>(editor->viewport()), static_cast<QObject *>(editor)}) {
    target->installEventFilter(this);
    target->installEventFilter(m_dropFilter);
  }
  // The editor's context menu is the document popup, whose commands go through the editor.
  editor->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(editor, &QWidget::customContextMenuRequested, this, [this, editor](const QPoint &pos) {
    m_surface.documentPopup->popup(editor->viewport()->mapToGlobal(pos));
  });
  // Wraps a refresh so that signals from documents in the background are ignored; only the
  // document active when the signal arrives triggers it.
  const auto ifActive = [this, doc](auto refresh) {
    return [this, doc, refresh] {
      if (doc == ActiveDocument())
        refresh();
    };
  };
  // The undo step of an edit is known only after the edit's selection change:
  // the Undo and Redo captions follow at the next idle moment.
  connect(editor->document(), &QTextDocument::undoCommandAdded, this,
          ifActive([this] { m_commandStateStale = true; }));
  const auto refreshState = ifActive([this] { RefreshCommandState(); });
  connect(editor, &QTextEdit::selectionChanged, this, refreshState);
  connect(editor, &TRichEditPro::OnSelectionChange, this, refreshState);
  connect(editor->document(), &QTextDocument::undoAvailable, this, refreshState);
  connect(editor, &QTextEdit::cursorPositionChanged, this,
          ifActive([this] { m_statusFeed->RefreshCaret(); }));
  // Adding the first page would make it current and fire currentChanged. Blocking the strip leaves
  // activation to the list's ActiveChanged signal.
  const QSignalBlocker block(m_tabs);
  m_tabs->addTab(doc, QString());
}

void TMainForm::DocumentRemoving(TDocumentForm *doc) {
  // Removing the page must not activate a neighbour on its own: the list chooses.
  const QSignalBlocker block(m_tabs);
  m_tabs->removeTab(m_tabs->indexOf(doc));
}

void TMainForm::DocumentActivated(TDocumentForm *doc) {
  // During construction a minimized window is left as it is.
  if (isMinimized() && !m_building)
    showNormal();
  {
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentWidget(doc);
  }
  // Caption, tab icon, command state, caret panel and Window menu all follow the new document;
  // focus comes last, after the tab is current.
  UpdateCaption();
  RefreshTab(doc);
  RefreshCommandState();
  m_statusFeed->RefreshCaret();
  RebuildWindowMenu();
  doc->Editor()->setFocus();
}

void TMainForm::RefreshTab(TDocumentForm *doc) {
  // The modified flag reaches the status bar only when the document is the active one; other
  // documents update just their tab icon.
  const bool modified = doc->Editor()->Modified();
  const int index = m_tabs->indexOf(doc);
  if (index >= 0)
    m_tabs->setTabIcon(index, doc->TabIcon());
  if (doc == ActiveDocument())
    m_statusFeed->SetModified(modified);
}

void TMainForm::UpdateCaption() {
  if (!ActiveDocument())
    return;
  // For example, "docs/Notes.txt" gives the title "Notes.txt - Scribora".
  setWindowTitle(QFileInfo(ActiveDocument()->FileName()).fileName() + QLatin1String(" - Scribora"));
  // Clearing the display name keeps Qt from adding the program name to the title a second time.
  QApplication::setApplicationDisplayName(QString());
  m_tray->SetToolTip(windowTitle());
}

void TMainForm::ApplySettings() {
  const TOptions &o = Options();
  m_documents->ApplySettings();
  m_autosave->ApplySettings(o.AutoSaveInterval);
  // A nonzero TabPosition puts the tabs below the documents; a TabBar value of 1 hides the strip
  // whenever it holds a single tab.
  m_tabs->setTabPosition(o.TabPosition ? QTabWidget::South : QTabWidget::North);
  m_docking->ApplyTabPosition(o.TabPosition);
  // In full screen the tabs stay hidden whatever the mode; it is set on leaving.
  if (!m_fullScreen->IsOn())
    m_tabs->setTabBarAutoHide(o.TabBar == 1);
  if (TStatusPanels *panels = m_surface.statusPanels) {
    // The page panel shows what page counting finds. A count panel whose
    // option is off goes at once; the running counts show the others at the
    // next idle moment.
    panels->SetPanelVisible(TStatusPanels::Pages, o.ShowPageCount);
    const std::pair<int, bool> counts[] = {{TStatusPanels::Words, o.ShowWordCount},
                                           {TStatusPanels::Chars, o.ShowCharacterCount},
                                           {TStatusPanels::CharsAndSpaces, o.ShowCharacterCountWithSpaces}};
    // This loop only hides panels. A count panel that was just switched on waits for the running
    // counts to show it.
    for (const auto &[panel, on] : counts)
      if (!on)
        panels->SetPanelVisible(panel, false);
  }
  // Comparing first changes the flag only when it differs. For example, with StayOnTop true and
  // the hint unset, the hint is set and a visible window is shown again.
  if (bool(windowFlags() & Qt::WindowStaysOnTopHint) != o.StayOnTop) {
    // Changing a window flag hides the window.
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, o.StayOnTop);
    if (wasVisible)
      show();
  }
  RefreshCommandState();
}

void TMainForm::OpenNamedFiles(const QStringList &names) {
  // Each name is expanded by ExpandLongPath and opened in the format chosen from its extension; an
  // empty list opens nothing.
  for (const QString &f : names) {
    const QString name = ExpandLongPath(f);
    m_documents->OpenDocument(name, FormatFromExtension(name), false, false);
  }
}

void TMainForm::OpenNewWindow() {
  const TOpenDialogResult chosen = RunOpenDialog(QStringLiteral("Open in New Window"));
  if (chosen.files.isEmpty())
    return;
  // The new processes start with the settings as they are now.
  SaveVariablesToRegistry(this, SaveMoment::BeforeNewInstance, [this] {
    if (m_fullScreen->IsOn())
      m_fullScreen->Leave();
  });
  // With a single instance, each new process tries to hand its file back to this one. The count
  // makes this instance decline that many requests, so each process opens its own window; for
  // example, three files give three refusals.
  if (!Options().MultipleInstances)
    PendingNewWindows = int(chosen.files.size());
  // One detached process of this program is started per file, each with that file as its only
  // argument.
  for (const QString &f : chosen.files)
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {ExpandLongPath(f)});
}

// ---------------------------------------------------------------- hand-over

qint32 TMainForm::HandleAppMessage(qint32 code, const QByteArray &data) {
  // Any other code is answered with 0.
  if (code != OpenFilesRequest)
    return 0;
  // The payload is read as UTF-8 up to the first NUL, if there is one; for example, "a.txt\0x"
  // gives "a.txt".
  const int end = data.indexOf('\0');
  return ProcessCommandLine(QString::fromUtf8(end >= 0 ? data.left(end) : data));
}

qint32 TMainForm::ProcessCommandLine(const QString &line) {
  qint32 decision;
  // Requests are declined when multiple instances are allowed or while the window is closing.
  // Otherwise pending new-window refusals are used up first: with PendingNewWindows at 2, two
  // requests are declined and the third is accepted.
  if (Options().MultipleInstances || m_documents->Closing) {
    decision = ReplyDeclined;
  } else if (PendingNewWindows < 1) {
    decision = ReplyAccepted;
  } else {
    decision = ReplyDeclined;
    --PendingNewWindows;
  }
  if (decision != ReplyAccepted)
    return decision;
  // A hidden or minimized window comes back from the tray before it is raised.
  if (isMinimized() || !isVisible())
    m_tray->Restore(false);
  raise();
  activateWindow();
  // The reply goes out now; the files open right after, so a message shown
  // while opening never keeps the other process waiting.
  const QStringList files = SplitArgumentLine(line);
  QTimer::singleShot(0, this, [this, files] { OpenNamedFiles(files); });
  return decision;
}

// ---------------------------------------------------------------- start and exit

void TMainForm::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // Queued so that FormShow runs after the show completes. FormShow checks FirstShow again because
  // two shows can queue calls before the first one runs.
  if (FirstShow)
    QTimer::singleShot(0, this, &TMainForm::FormShow);
}

void TMainForm::FormShow() {
  if (!FirstShow)
    return;
  FirstShow = false;
  // Recovery is offered first, then previous documents and command-line files open. The listener
  // starts last, so hand-over requests arrive only after start-up opening is done.
  m_autosave->OfferRecovery();
  if (Options().ReloadDocuments)
    m_documents->ReopenPreviousDocuments();
  OpenNamedFiles(m_arguments);
  RestoreToolWindows(*m_docking);
  if (ActiveDocument())
    ActiveDocument()->Editor()->setFocus();
  m_listener->Start();
}

void TMainForm::closeEvent(QCloseEvent *event) {
  m_docking->CancelDrag();
  // Closing makes the idle pass stop adding untitled documents and makes hand-over requests be
  // declined; it is reset if a document refuses to close.
  m_documents->Closing = true;
  // The reload list is saved before CloseAll empties the document list.
  if (Options().ReloadDocuments)
    m_documents->SaveReloadList();
  if (!m_documents->CloseAll()) {
    m_documents->Closing = false;
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TMainForm::FormClose() {
  // The listener stops first, so no hand-over can open files while the exit steps run. m_closed
  // then tells the destructor and IdlePass that the exit is complete.
  m_listener->Stop();
  SaveRecentFiles(*m_documents);
  SaveAndCloseToolWindows(*m_docking);
  SaveVariablesToRegistry(this, SaveMoment::Exit, [this] {
    if (m_fullScreen->IsOn())
      m_fullScreen->Leave();
  });
  m_tray->Hide();
  m_closed = true;
  // The autosave copies are deleted last, after everything else has been saved.
  m_autosave->DeleteAutosaveCopies();
}

void TMainForm::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  // Minimizing is reported to the tray icon, which decides what happens to the window.
  if (event->type() == QEvent::WindowStateChange && isMinimized())
    m_tray->WindowMinimized();
}

void TMainForm::IdlePass() {
  // The flag is cleared before refreshing, so the next undo step can set it again.
  if (m_commandStateStale) {
    m_commandStateStale = false;
    RefreshCommandState();
  }
  m_docking->ClosePendingHosts();
  if (m_printing.counter)
    m_printing.counter->IdlePass();
  // The main tab strip always holds a document.
  if (!m_docking->MainStripHoldsDocuments() && !m_documents->Closing && !m_closed)
    m_documents->NewUntitled();
}

// Keys typed in a document editor that the window handles.
bool TMainForm::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::ShortcutOverride:
    // A character typed with AltGr goes into the text instead of firing a Ctrl+Alt command.
    if (TypesAltGrCharacter(*static_cast<QKeyEvent *>(event))) {
      event->accept();
      return true;
    }
    break;
  case QEvent::KeyPress: {
    // Esc in a document leaves full screen, else does what the settings say.
    const auto *key = static_cast<QKeyEvent *>(event);
    // Only an unmodified Esc acts, and only on the editor itself; the cast fails for viewports,
    // which carry the same filter.
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
        qobject_cast<TRichEditPro *>(watched)) {
      if (m_fullScreen->IsOn()) {
        ToggleFullScreen();
        return true;
      }
      // RunEscapeAction reports whether it used the key; if it did not, Esc reaches the editor.
      if (RunEscapeAction(this, Options().EscAction))
        return true;
    }
    break;
  }
  case QEvent::KeyRelease: {
    // The lock panels are re-read after Caps Lock or Num Lock is released.
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock)
      m_statusFeed->RefreshLocks();
    else if (key == Qt::Key_Insert)
      m_statusFeed->RefreshCaret(); // the typing mode
    break;
  }
  case QEvent::FocusIn:
    // The lock state may have changed while an editor had no focus.
    if (qobject_cast<TRichEditPro *>(watched))
      m_statusFeed->RefreshLocks();
    break;
  default: break;
  }
  // Every event that is not consumed continues to the base class.
  return QMainWindow::eventFilter(watched, event);
}

#include "app/MainForm.h"

#include "app/AltGrKeys.h"
#include "app/ArgumentLine.h"
#include "app/CommandEditing.h"
#include "app/CommandFullScreen.h"
#include "app/CommandHelp.h"
#include "app/CommandPlainText.h"
#include "app/CommandState.h"
#include "app/CommandTable.h"
#include "app/CommandViewToggles.h"
#include "app/DocumentForm.h"
#include "app/DocumentTabIcon.h"
#include "app/EscapeKey.h"
#include "app/FormatBar.h"
#include "app/IdleProcessing.h"
#include "app/LockKeys.h"
#include "app/LongPath.h"
#include "app/MenuToolbarPopup.h"
#include "app/SingleInstance.h"
#include "app/StatusPanels.h"
#include "app/TabStrip.h"
#include "app/WindowMenu.h"
#include "app/ZoomCommands.h"
#include "app/window/WindowPlacement.h"
#include "commands/UpdateGuard.h"
#include "core/ColourCode.h"
#include "core/Messages.h"
#include "editor/RichEditPro.h"
#include "editor/UniformFormatting.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/dialog/OptionsDialog.h"
#include "settings/dialog/OptionsDialogHooks.h"
#include "storage/DocumentPassphrase.h"
#include "storage/FileDialogs.h"
#include "storage/FormatDispatch.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>

namespace {
const QString kUntitledPrefix = QStringLiteral("Document");

QString lineBreak() { return QString::fromLatin1(kLineBreak); }

// Keeps the busy cursor up for the length of a scope.
struct BusyCursor {
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

TMainForm::TMainForm(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_arguments(arguments), m_tabs(new QTabWidget(this)),
      m_commands(new TCommandTable(this)),
      m_listener(new TAppMessageThread(
          [this](qint32 code, const QByteArray &data) { return HandleAppMessage(code, data); }, this)) {
  ChooseColor = [this](const QColor &initial) { return QColorDialog::getColor(initial, this); };
  OpenExternally = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAcceptDrops(true);
  m_tabs->setDocumentMode(true);
  m_tabs->setTabsClosable(false);
  m_tabs->setUsesScrollButtons(true);
  setCentralWidget(m_tabs);
  connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
    if (auto *doc = qobject_cast<TDocumentForm *>(m_tabs->widget(index))) {
      DocumentActivated(doc);
      doc->Editor()->setFocus();
    }
  });
  new TIdleProcessing([this] { IdlePass(); }, this);
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { RefreshCommandState(); });
  new TTabStrip(
      m_tabs, [this](int index) { CloseDocument(qobject_cast<TDocumentForm *>(m_tabs->widget(index))); },
      [this] { NewDocument(); });
  m_surface = BuildCommandSurface(this, *m_commands);
  m_fullScreen = new TFullScreen(this, m_surface.fullScreenBar, m_tabs);
  m_formatBar = new TFormatBar(
      *m_commands, m_surface, [this] { return ActiveDocument ? ActiveDocument->Editor() : nullptr; }, this);
  m_zoom = new TZoomCommands(
      *m_commands, m_surface.zoomBox, [this] { return ActiveDocument ? ActiveDocument->Editor() : nullptr; },
      this);
  m_zoom->OnZoomChanged = [this] { RefreshCommandState(); };
  SetCommandHandlers();
  // Every menu shows the enabling and check marks of the moment it opens.
  for (QMenu *menu : findChildren<QMenu *>())
    connect(menu, &QMenu::aboutToShow, this, &TMainForm::RefreshCommandState);
  LoadVariablesFromRegistry(this);
  SetApplySettingsHandler([this] { ApplySettings(); });
  TOptionsDialogHooks hooks;
  hooks.ActiveDocument = [this] { return ActiveDocument ? ActiveDocument->Ref() : TDocumentRef{}; };
  const QList<QToolBar *> bars = {m_surface.standardBar, m_surface.formatBar, m_surface.insertBar,
                                  m_surface.mailBar, m_surface.advancedBar};
  hooks.ToolbarVisible = [bars](int i) {
    return i >= 0 && i < bars.size() && bars[i] && bars[i]->isVisible();
  };
  hooks.SetToolbarVisible = [bars](int i, bool visible) {
    if (i >= 0 && i < bars.size() && bars[i])
      bars[i]->setVisible(visible);
  };
  SetOptionsDialogHooks(hooks);
  connect(this, &TMainForm::DocumentListChanged, this, &TMainForm::RebuildWindowMenu);
  ApplySettings();
  NewDocument();
  m_building = false;
  m_commandStateStale = true;
}

TMainForm::~TMainForm() {
  if (!m_closed)
    m_listener->Stop();
}

void TMainForm::SetCommandHandlers() {
  TCommandTable &t = *m_commands;
  t.SetHandler(QStringLiteral("FileNewCmd"), [this] { NewDocument(); });
  t.SetHandler(QStringLiteral("FileOpenCmd"), [this] { OpenFiles(); });
  t.SetHandler(QStringLiteral("FileNewWindowCmd"), [this] { OpenNewWindow(); });
  t.SetHandler(QStringLiteral("FileSaveCmd"), [this] { SaveDocument(ActiveDocument); });
  t.SetHandler(QStringLiteral("FileSaveAsCmd"), [this] { SaveDocumentAs(ActiveDocument); });
  t.SetHandler(QStringLiteral("FileSaveSelected"), [this] { SaveSelectionAs(ActiveDocument); });
  t.SetHandler(QStringLiteral("FileSaveAll"), [this] { SaveAll(); });
  for (const char *close : {"FileClose", "FileClose2"})
    t.SetHandler(QLatin1String(close), [this] { CloseDocument(ActiveDocument); });
  t.SetHandler(QStringLiteral("FileCloseAll"), [this] { CloseAll(); });
  t.SetHandler(QStringLiteral("FileCloseOthers"), [this] { CloseOthers(); });
  t.SetHandler(QStringLiteral("FileRefreshCmd"), [this] { RefreshFromDisk(); });
  t.SetHandler(QStringLiteral("FileDeleteCmd"), [this] { DeleteDocument(); });
  t.SetHandler(QStringLiteral("FileExitCmd"), [this] { close(); });
  for (const char *next : {"FileNext", "FileNext2"})
    t.SetHandler(QLatin1String(next), [this] { NextDocument(); });
  t.SetHandler(QStringLiteral("FilePrevious"), [this] { PreviousDocument(); });
  t.SetHandler(QStringLiteral("tbiNoWrap"), [this] { SetWrapMode(0); });
  t.SetHandler(QStringLiteral("tbiWrapToWindow"), [this] { SetWrapMode(1); });
  t.SetHandler(QStringLiteral("tbiWrapToPage"), [this] { SetWrapMode(2); });
  t.SetHandler(QStringLiteral("EditWordWrap"), [this] { SetWrapMode(Options().Wrap == 0 ? 1 : 0); });
  t.SetHandler(QStringLiteral("FileSecurity"), [this] { ExecuteOptionsDialog(this, pgSecurity); });
  t.SetHandler(QStringLiteral("EditOptionsCmd"), [this] { ExecuteOptionsDialog(this); });
  t.SetHandler(QStringLiteral("EditFullScreen"), [this] { ToggleFullScreen(); });
  t.SetHandler(QStringLiteral("tbiFullScreenRestore"), [this] {
    if (m_fullScreen->IsOn())
      ToggleFullScreen();
  });
  t.SetHandler(QStringLiteral("Restore1"), [this] { RestoreFromTray(false); });
  t.SetHandler(QStringLiteral("Maximize1"), [this] { RestoreFromTray(true); });
  ConnectViewCommands(t, m_surface, {});
  ConnectDisplayToggles(t, [this] { ApplySettings(); });
  ConnectHelpCommands(t, [this](const QUrl &url) { return OpenExternally(url); });
  ConnectPlainTextCommands(t, [this] { return ActiveDocument ? ActiveDocument->Editor() : nullptr; });
  if (m_surface.statusPanels)
    connect(m_surface.statusPanels, &TStatusPanels::panelDoubleClicked, this, [this](int panel) {
      if (panel == TStatusPanels::TypingMode && ActiveDocument) {
        // The same as the Insert key typed in the editor.
        TRichEditPro *e = ActiveDocument->Editor();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QCoreApplication::sendEvent(e, &press);
        RefreshCaretPanels();
      } else if ((panel == TStatusPanels::CapsLock || panel == TStatusPanels::NumLock) &&
                 ToggleLockKey(panel == TStatusPanels::CapsLock)) {
        // The server switches the lock a moment later.
        QTimer::singleShot(50, this, [this] { RefreshLockPanels(); });
      }
    });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive)
      RefreshLockPanels();
  });
  t.SetHandler(QStringLiteral("tbiMDIClose"), [this] { CloseDocument(ActiveDocument); });
  t.SetHandler(QStringLiteral("EditBackColor"), [this] { ChooseBackgroundColor(); });
  t.SetHandler(QStringLiteral("ToolsExecute"), [this] { ExecuteDocument(); });
  const auto purgeUndo = [this] {
    if (ActiveDocument)
      ActiveDocument->Editor()->ClearUndo();
    RefreshCommandState();
  };
  const auto purgeClipboard = [this] {
    QGuiApplication::clipboard()->clear();
    RefreshCommandState();
  };
  t.SetHandler(QStringLiteral("Undo2"), purgeUndo);
  t.SetHandler(QStringLiteral("Clipboard1"), purgeClipboard);
  t.SetHandler(QStringLiteral("All1"), [purgeUndo, purgeClipboard] {
    purgeUndo();
    purgeClipboard();
  });
  // Pages of the options dialog reached from other menus.
  const std::pair<const char *, int> optionPages[] = {{"tbiCustomize2", pgToolbars},
                                                      {"EditThemes", pgThemes},
                                                      {"ToolsSpellOptions", pgSpelling},
                                                      {"ToolsClipOptions", pgClipboardManager}};
  for (const auto &[command, page] : optionPages)
    t.SetHandler(QLatin1String(command), [this, page = page] { ExecuteOptionsDialog(this, page); });
  // Customize on the status bar opens its options page; a toolbar has no
  // dialog of its own yet, so it opens the toolbar page.
  t.SetHandler(QStringLiteral("tbiCustomize"), [this] {
    const bool onStatusBar = qobject_cast<QStatusBar *>(ToolbarPopupTarget(m_surface.toolbarPopup));
    ExecuteOptionsDialog(this, onStatusBar ? pgStatusBar : pgToolbars);
  });
  ConnectEditingCommands(
      t, [this] { return ActiveDocument ? ActiveDocument->Editor() : nullptr; },
      [this] { RefreshCommandState(); });
}

void TMainForm::ToggleFullScreen() {
  if (m_fullScreen->IsOn()) {
    m_fullScreen->Leave();
    // The settings may have changed the strip's mode meanwhile.
    m_tabs->setTabBarAutoHide(Options().TabBar == 1);
  } else {
    m_fullScreen->Enter();
  }
  RefreshCommandState();
}

void TMainForm::RefreshCaretPanels() {
  if (!ActiveDocument || !m_surface.statusPanels)
    return;
  TRichEditPro *editor = ActiveDocument->Editor();
  const QPoint caret = editor->CaretPos();
  m_surface.statusPanels->SetLineColumn(caret.y() + 1, caret.x() + 1);
  m_surface.statusPanels->SetOverwrite(editor->overwriteMode());
}

void TMainForm::RefreshCommandState() {
  TCommandState state;
  if (TDocumentForm *doc = ActiveDocument) {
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
  state.documentCount = int(DocumentList.size());
  state.wrapMode = Options().Wrap;
  state.statusBar = statusBar()->isVisible();
  state.fullScreen = m_fullScreen && m_fullScreen->IsOn();
  state.nonprintingSymbols = Options().ShowSpecialSymbols;
  if (m_formatBar)
    m_formatBar->Refresh(state);
  if (m_zoom)
    m_zoom->Refresh();
  const TUpdateGuard showingState;
  ApplyCommandState(*m_commands, state);
}

void TMainForm::RebuildWindowMenu() {
  if (!m_surface.windowMenu)
    return;
  QList<TWindowMenuEntry> entries;
  for (TDocumentForm *doc : std::as_const(DocumentList))
    entries.append({QFileInfo(doc->FileName()).fileName(), doc->FileName()});
  ::RebuildWindowMenu(m_surface.windowMenu, entries, int(DocumentList.indexOf(ActiveDocument)), font(),
                      [this](int index) { ActivateDocument(index); });
}

// ---------------------------------------------------------------- documents

TDocumentForm *TMainForm::NewTab(const QString &name) {
  auto *doc = new TDocumentForm(m_tabs);
  doc->Record().FileName = name;
  doc->Editor()->viewport()->installEventFilter(this);
  doc->Editor()->installEventFilter(this);
  // The editor's context menu is the document popup, whose commands go through the editor.
  doc->Editor()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(doc->Editor(), &QWidget::customContextMenuRequested, this, [this, doc](const QPoint &pos) {
    m_surface.documentPopup->popup(doc->Editor()->viewport()->mapToGlobal(pos));
  });
  connect(doc->Editor()->document(), &QTextDocument::modificationChanged, this,
          [this, doc] { RefreshDocumentState(doc); });
  // The undo step of an edit is known only after the edit's selection change:
  // the Undo and Redo captions follow at the next idle moment.
  connect(doc->Editor()->document(), &QTextDocument::undoCommandAdded, this, [this, doc] {
    if (doc == ActiveDocument)
      m_commandStateStale = true;
  });
  connect(doc->Editor(), &QTextEdit::selectionChanged, this, [this, doc] {
    doc->SelectionMoved = true;
    if (doc == ActiveDocument)
      RefreshCommandState();
  });
  connect(doc->Editor(), &TRichEditPro::OnSelectionChange, this, [this, doc] {
    if (doc == ActiveDocument)
      RefreshCommandState();
  });
  connect(doc->Editor(), &QTextEdit::cursorPositionChanged, this, [this, doc] {
    if (doc == ActiveDocument)
      RefreshCaretPanels();
  });
  connect(doc->Editor()->document(), &QTextDocument::undoAvailable, this, [this, doc] {
    if (doc == ActiveDocument)
      RefreshCommandState();
  });
  InitFromTemplate(doc, TemplateFile());
  DocumentList.append(doc);
  const int index = m_tabs->addTab(doc, QString());
  SetFileName(doc, name);
  RefreshDocumentState(doc);
  m_tabs->setCurrentIndex(index);
  DocumentActivated(doc);
  Q_EMIT DocumentListChanged();
  return doc;
}

TDocumentForm *TMainForm::NewUntitledTab() {
  TDocumentForm *doc = NewTab(kUntitledPrefix + QString::number(UntitledCounter));
  ++UntitledCounter;
  return doc;
}

void TMainForm::NewDocument() {
  ActiveDocument = NewUntitledTab();
  ActiveDocument->Editor()->setFocus();
}

QString TMainForm::TemplateFile() const { return Folders().Templates + QStringLiteral("Normal.etm"); }

void TMainForm::InitFromTemplate(TDocumentForm *doc, const QString &templateFile) {
  TDocumentRecord &r = doc->Record();
  r.DocumentFormat = FormatFromDefaultExt(Options().DefaultExt);
  r.Encoding = 1;
  r.EtfMode = 1;
  r.Passphrase.clear();
  r.UnsupportedRtfSeen = false;
  TRichEditPro *editor = doc->Editor();
  {
    const QSignalBlocker block(editor);
    editor->Clear();
    QTextCursor c(editor->document());
    c.setBlockFormat(QTextBlockFormat());
    r.WrapMode = quint8(qBound(0, Options().Wrap, 2));
    ApplyWrapMode(doc);
    ApplyDisplaySettings(doc);
    if (QFileInfo(templateFile).isFile()) {
      QFile f(templateFile);
      if (f.open(QIODevice::ReadOnly)) {
        editor->Lines().StreamFormat = sfRichText;
        editor->Lines().LoadFromStream(f);
      }
    }
  }
  editor->ClearUndo();
  editor->SetModified(false);
  doc->SetNeedsPageCount(true);
  doc->ContentChanged = true;
}

void TMainForm::ApplyDisplaySettings(TDocumentForm *doc) {
  TRichEditPro *editor = doc->Editor();
  const TOptions &o = Options();
  QPalette palette = editor->palette();
  palette.setColor(QPalette::Base, ColourFromCode(o.Background));
  palette.setColor(QPalette::Text, ColourFromCode(o.FontColor));
  editor->setPalette(palette);
  editor->SetAutoURLDetect(o.URL);
  editor->AllowInPlace = o.InPlace;
  editor->WordSelection = o.WordSelection;
  editor->SetShowNonprintingSymbols(o.ShowSpecialSymbols);
  editor->SetShowPageBorders(o.ShowPageBorders);
  editor->SetShowLineNumbers(o.ShowLineNumbers);
  editor->SetShowTableGridlines(o.ShowGridlines);
  TRichEditPro::SetSmartQuotes(editor, o.SmartQuotes);
  editor->document()->setDefaultFont(Options().DefaultFont());
  editor->setCurrentFont(Options().DefaultFont());
}

void TMainForm::ApplyWrapMode(TDocumentForm *doc) {
  // Printable width of a page without a printer: 6.267 inches.
  constexpr int kPageWidthTwips = 9024;
  doc->Editor()->SetWrapTarget(TWrapMode(qBound(0, int(doc->Record().WrapMode), 2)), kPageWidthTwips);
}

void TMainForm::SetWrapMode(int mode) {
  Options().Wrap = qBound(0, mode, 2);
  for (TDocumentForm *doc : std::as_const(DocumentList)) {
    doc->Record().WrapMode = quint8(Options().Wrap);
    ApplyWrapMode(doc);
  }
}

void TMainForm::ApplySettings() {
  const TOptions &o = Options();
  for (TDocumentForm *doc : std::as_const(DocumentList)) {
    ApplyDisplaySettings(doc);
    doc->Record().WrapMode = quint8(qBound(0, o.Wrap, 2));
    ApplyWrapMode(doc);
  }
  m_tabs->setTabPosition(o.TabPosition ? QTabWidget::South : QTabWidget::North);
  // In full screen the tabs stay hidden whatever the mode; it is set on leaving.
  if (!m_fullScreen->IsOn())
    m_tabs->setTabBarAutoHide(o.TabBar == 1);
  if (TStatusPanels *panels = m_surface.statusPanels) {
    // The page panel waits for page counting, which needs a printer's page
    // size; the count panels wait for the counting of words and characters.
    for (int panel :
         {TStatusPanels::Pages, TStatusPanels::Words, TStatusPanels::Chars, TStatusPanels::CharsAndSpaces})
      panels->SetPanelVisible(panel, false);
  }
  if (bool(windowFlags() & Qt::WindowStaysOnTopHint) != o.StayOnTop) {
    // Changing a window flag hides the window.
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, o.StayOnTop);
    if (wasVisible)
      show();
  }
  RefreshCommandState();
}

void TMainForm::SetFileName(TDocumentForm *doc, const QString &name) {
  doc->Record().FileName = name;
  const QString caption = QFileInfo(name).fileName();
  doc->setWindowTitle(caption);
  doc->Editor()->Title = caption;
  const int index = m_tabs->indexOf(doc);
  if (index >= 0) {
    // A "&" in a tab caption would be taken for an accelerator marker.
    m_tabs->setTabText(index, EscapeAmpersands(caption));
  }
  if (doc == ActiveDocument)
    UpdateCaption();
  Q_EMIT DocumentListChanged();
}

void TMainForm::UpdateCaption() {
  if (!ActiveDocument)
    return;
  setWindowTitle(QFileInfo(ActiveDocument->FileName()).fileName() + QLatin1String(" - Scribora"));
  QApplication::setApplicationDisplayName(QString());
  if (m_tray)
    m_tray->setToolTip(windowTitle());
}

void TMainForm::RefreshDocumentState(TDocumentForm *doc) {
  const int index = m_tabs->indexOf(doc);
  const bool modified = doc->Editor()->Modified();
  if (index >= 0)
    m_tabs->setTabIcon(index, DocumentTabIcon(modified));
  if (doc == ActiveDocument && m_surface.statusPanels)
    m_surface.statusPanels->SetModified(modified);
}

void TMainForm::DocumentActivated(TDocumentForm *doc) {
  ActiveDocument = doc;
  UpdateCaption();
  RefreshDocumentState(doc);
  RefreshCommandState();
  RefreshCaretPanels();
  RebuildWindowMenu();
}

void TMainForm::ActivateDocument(TDocumentForm *doc) {
  if (!doc)
    return;
  if (isMinimized())
    showNormal();
  const int index = m_tabs->indexOf(doc);
  if (index >= 0)
    m_tabs->setCurrentIndex(index);
  DocumentActivated(doc);
  doc->Editor()->setFocus();
}

void TMainForm::ActivateDocument(int index) {
  if (index >= 0 && index < DocumentList.size())
    ActivateDocument(DocumentList.at(index));
}

bool TMainForm::EmptyUntitledDocument() const {
  return ActiveDocument && IsUntitled(ActiveDocument) && !ActiveDocument->Editor()->Modified();
}

void TMainForm::AddRecentFile(const QString &name) {
  RecentFiles.removeAll(name);
  RecentFiles.prepend(name);
  while (RecentFiles.size() > 10)
    RecentFiles.removeLast();
}

void TMainForm::OpenDocument(const QString &fileName, quint8 format, bool insert, bool reuse) {
  BusyCursor busy;
  const QFileInfo info(fileName);
  auto finish = [&] {
    if (!reuse && ActiveDocument)
      ActiveDocument->Editor()->setFocus();
  };
  if (!info.exists()) {
    ShowMessage(fileName + lineBreak() + QLatin1String("Document not found!"), MsgKind::Warning);
    finish();
    return;
  }
  bool reverting = false;
  if (!insert) {
    TDocumentForm *open = nullptr;
    for (TDocumentForm *doc : std::as_const(DocumentList))
      if (SameFileName(doc->FileName(), fileName))
        open = doc;
    if (open) {
      ActivateDocument(open);
      if (!open->Editor()->Modified() ||
          ShowMessage(fileName + lineBreak() + QLatin1String("Do you want to revert to the saved copy?"),
                      MsgKind::Confirmation, MsgButtons::YesNo) != MsgResult::Yes) {
        finish();
        return;
      }
      reverting = true;
    } else if (EmptyUntitledDocument() ||
               (reuse && ActiveDocument && !ActiveDocument->Editor()->Modified())) {
      if (!EmptyUntitledDocument())
        InitFromTemplate(ActiveDocument, TemplateFile());
      SetFileName(ActiveDocument, fileName);
    } else {
      ActiveDocument = NewTab(fileName);
    }
  }

  TDocumentForm *doc = ActiveDocument;
  TRichEditPro *editor = doc->Editor();
  QTextCursor before = editor->textCursor();
  const int selEnd = before.selectionEnd();
  const int lengthBefore = editor->document()->characterCount();
  const bool selectionAtEnd = selEnd >= lengthBefore - 1;
  QMetaObject::Connection keywordLink;
  if (insert)
    editor->Lines().StreamMode |= smSelection;
  else
    keywordLink = connect(editor, &TRichEditPro::OnUnsupportedRTFKeyword, this,
                          [doc](const QString &) { doc->Record().UnsupportedRtfSeen = true; });

  // Only regular files are read: a folder or a device never ends or never opens.
  const bool ok =
      info.isFile() && info.isReadable()
          ? ReadDocumentFormat(doc->Ref(), fileName, format, insert)
          : (ShowMessage(fileName + lineBreak() + QLatin1String("Cannot open the document!"), MsgKind::Error),
             false);

  if (insert) {
    editor->Lines().StreamMode &= ~smSelection;
    if (ok) {
      QTextCursor c = editor->textCursor();
      const int lengthAfter = editor->document()->characterCount();
      c.setPosition(selectionAtEnd ? lengthAfter - 1
                                   : qBound(0, selEnd + (lengthAfter - lengthBefore), lengthAfter - 1));
      editor->setTextCursor(c);
    }
  } else {
    disconnect(keywordLink);
  }

  if (ok) {
    if (!insert) {
      doc->Record().DocumentFormat = format;
      editor->SetModified(false);
    }
    RefreshDocumentState(doc);
    doc->SetNeedsPageCount(true);
    doc->ContentChanged = true;
  } else if (!insert && !reverting) {
    // What a failed reader left behind is not the user's work: never offer to save it.
    editor->SetModified(false);
    CloseDocument(doc);
  }
  if (!insert && !reuse)
    AddRecentFile(fileName);
  finish();
}

bool TMainForm::WriteDocumentFile(TDocumentForm *doc, const QString &fileName, quint8 format) {
  BusyCursor busy;
  return WriteDocumentFormat(doc->Ref(), fileName, format);
}

bool TMainForm::SaveDocument(TDocumentForm *doc) {
  if (!doc)
    return false;
  if (IsUntitled(doc))
    return SaveDocumentAs(doc);
  TDocumentRecord &r = doc->Record();
  if (r.DocumentFormat == FormatPlainText && !HasUniformFormatting(*doc->Editor()->document()) &&
      ShowMessage(QStringLiteral("You are about to save the document in plain text format, which will remove "
                                 "all formatting.\r\n\r\nAre you sure you want to do this?"),
                  MsgKind::Warning, MsgButtons::YesNo) != MsgResult::Yes)
    return SaveDocumentAs(doc);
  if (r.DocumentFormat == FormatWord2007) {
    ShowMessage(QStringLiteral("Scribora is unable to save documents in Word 2007 format. Please save this "
                               "document using another format."),
                MsgKind::Information);
    return SaveDocumentAs(doc);
  }
  if (r.UnsupportedRtfSeen && r.DocumentFormat != FormatPlainText) {
    if (ShowMessage(
            r.FileName + lineBreak() +
                QStringLiteral("This document may contain unsupported formatting features (footnotes, "
                               "animation, etc.) that are not displayed in Scribora. They will be lost "
                               "upon saving.\r\nSave the document anyway?"),
            MsgKind::Warning, MsgButtons::YesNo) != MsgResult::Yes)
      return false;
    r.UnsupportedRtfSeen = false;
  }
  if (!WriteDocumentFile(doc, r.FileName, r.DocumentFormat))
    return false;
  doc->Editor()->SetModified(false);
  RefreshDocumentState(doc);
  if (Options().ClearUndoAfterSave)
    doc->Editor()->ClearUndo();
  return true;
}

// Runs the save dialog and maps the chosen filter to a format; filter 4 makes
// an unencrypted document ask for a passphrase first. False when cancelled.
bool TMainForm::AskSaveName(TDocumentForm *doc, const QString &title, QString &name, int &filterIndex,
                            quint8 &format) {
  const TSaveDialogResult chosen = RunSaveDialog(title, name, filterIndex);
  if (chosen.name.isEmpty())
    return false;
  name = chosen.name;
  filterIndex = chosen.filterIndex;
  if (SaveFilterEncrypts(filterIndex) && !doc->Record().IsEncrypted() && !SetDocumentPassphrase(doc->Ref()))
    return false;
  format = FormatForSaveFilter(filterIndex, name);
  return true;
}

bool TMainForm::SaveDocumentAs(TDocumentForm *doc) {
  if (!doc)
    return false;
  if (doc != ActiveDocument)
    ActivateDocument(doc);
  QString name;
  quint8 format = 0;
  for (;;) {
    name = doc->FileName();
    int filterIndex =
        SaveFilterForDocument(doc->Record().DocumentFormat, doc->Record().IsEncrypted(), doc->FileName());
    if (!AskSaveName(doc, QString(), name, filterIndex, format))
      return false;
    if (format != FormatPlainText || HasUniformFormatting(*doc->Editor()->document()) ||
        ShowMessage(QStringLiteral("You are about to save the document in plain text format, which will "
                                   "remove all formatting.\r\n\r\nAre you sure you want to do this?"),
                    MsgKind::Warning, MsgButtons::YesNo) == MsgResult::Yes)
      break;
  }
  if (!WriteDocumentFile(doc, name, format))
    return false;
  doc->Record().DocumentFormat = format;
  SetFileName(doc, name);
  doc->Editor()->SetModified(false);
  RefreshDocumentState(doc);
  if (Options().ClearUndoAfterSave)
    doc->Editor()->ClearUndo();
  AddRecentFile(name);
  return true;
}

bool TMainForm::SaveSelectionAs(TDocumentForm *doc) {
  if (!doc || !doc->Editor()->textCursor().hasSelection())
    return false;
  QString name;
  quint8 format = 0;
  if (!AskSaveName(doc, QStringLiteral("Save Selection As"), name, m_saveFilterIndex, format))
    return false;
  TRichEditPro *editor = doc->Editor();
  editor->Lines().StreamMode |= smSelection;
  const bool ok = WriteDocumentFile(doc, name, format);
  editor->Lines().StreamMode &= ~smSelection;
  if (ok)
    AddRecentFile(name);
  return ok;
}

bool TMainForm::QuerySaveChanges(TDocumentForm *doc) {
  if (!doc->Editor()->Modified())
    return false;
  switch (ShowMessage(QStringLiteral("Save changes to %1?").arg(doc->FileName()), MsgKind::Confirmation,
                      MsgButtons::YesNoCancel, QStringLiteral("Confirm"))) {
  case MsgResult::Yes: return !SaveDocument(doc);
  case MsgResult::No: return false;
  default: return true;
  }
}

bool TMainForm::CloseDocument(TDocumentForm *doc) {
  if (!doc || !DocumentList.contains(doc))
    return true;
  if (doc->Editor()->Modified()) {
    ActivateDocument(doc);
    if (QuerySaveChanges(doc))
      return false;
  }
  if (DocumentList.size() == 1) {
    // There is always one document window: the last one becomes a new document.
    if (!Closing) {
      SetFileName(doc, kUntitledPrefix + QString::number(UntitledCounter));
      ++UntitledCounter;
      InitFromTemplate(doc, TemplateFile());
      // The template was read with the editor's signals blocked: show the new document's state.
      DocumentActivated(doc);
    }
    return true;
  }
  const int tabIndex = m_tabs->indexOf(doc);
  DocumentList.removeAll(doc);
  {
    // Removing the page must not activate a neighbour on its own: the choice is ours.
    const QSignalBlocker block(m_tabs);
    m_tabs->removeTab(tabIndex);
  }
  DocumentRemoved(doc, tabIndex);
  doc->deleteLater();
  Q_EMIT DocumentListChanged();
  return true;
}

void TMainForm::DocumentRemoved(TDocumentForm *doc, int tabIndex) {
  if (ActiveDocument != doc && ActiveDocument)
    return ActivateDocument(ActiveDocument);
  ActiveDocument = nullptr;
  if (DocumentList.isEmpty())
    return;
  // The nearest page after the closed one, else the nearest before it.
  int next = tabIndex < m_tabs->count() ? tabIndex : m_tabs->count() - 1;
  auto *target = qobject_cast<TDocumentForm *>(m_tabs->widget(next));
  ActivateDocument(target ? target : DocumentList.last());
}

bool TMainForm::CloseAll() {
  const QList<TDocumentForm *> docs = DocumentList;
  for (TDocumentForm *doc : docs)
    if (!CloseDocument(doc))
      return false;
  return true;
}

bool TMainForm::CloseOthers() {
  TDocumentForm *keep = ActiveDocument;
  const QList<TDocumentForm *> docs = DocumentList;
  for (TDocumentForm *doc : docs)
    if (doc != keep && !CloseDocument(doc))
      return false;
  ActivateDocument(keep);
  return true;
}

void TMainForm::SaveAll() {
  const QList<TDocumentForm *> docs = DocumentList;
  for (TDocumentForm *doc : docs)
    SaveDocument(doc);
}

void TMainForm::NextDocument() {
  const int n = DocumentList.size();
  if (n == 0)
    return;
  ActivateDocument((DocumentList.indexOf(ActiveDocument) + 1) % n);
}

void TMainForm::PreviousDocument() {
  const int n = DocumentList.size();
  if (n == 0)
    return;
  ActivateDocument((DocumentList.indexOf(ActiveDocument) + n - 1) % n);
}

void TMainForm::RefreshFromDisk() {
  TDocumentForm *doc = ActiveDocument;
  if (!doc || !QFileInfo::exists(doc->FileName()))
    return;
  const QString name = doc->FileName();
  const quint8 format = doc->Record().DocumentFormat;
  if (!CloseDocument(doc))
    return;
  OpenDocument(name, format, false, false);
}

void TMainForm::DeleteDocument() {
  TDocumentForm *doc = ActiveDocument;
  if (!doc)
    return;
  const QString name = doc->FileName();
  if (ShowMessage(QStringLiteral("Are you sure you want to delete %1?").arg(name), MsgKind::Warning,
                  MsgButtons::YesNo) != MsgResult::Yes)
    return;
  doc->Editor()->SetModified(false);
  if (!IsUntitled(doc) && QFileInfo(name).isFile()) {
    QFile f(name);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      f.write("This file has been deleted!");
      f.close();
    }
    QFile::remove(name);
  }
  CloseDocument(doc);
}

void TMainForm::OpenFiles() {
  const TOpenDialogResult chosen = RunOpenDialog(QString());
  for (const QString &f : chosen.files) {
    const std::optional<quint8> format = FormatForOpenFilter(chosen.filterIndex, f);
    if (format)
      OpenDocument(ExpandLongPath(f), *format, false, false);
  }
  if (isMinimized())
    RestoreFromTray(false);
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
  if (!Options().MultipleInstances)
    PendingNewWindows = int(chosen.files.size());
  for (const QString &f : chosen.files)
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {ExpandLongPath(f)});
}

// ---------------------------------------------------------------- hand-over

qint32 TMainForm::HandleAppMessage(qint32 code, const QByteArray &data) {
  if (code != OpenFilesRequest)
    return 0;
  const int end = data.indexOf('\0');
  return ProcessCommandLine(QString::fromUtf8(end >= 0 ? data.left(end) : data));
}

qint32 TMainForm::ProcessCommandLine(const QString &line) {
  qint32 decision;
  if (Options().MultipleInstances || Closing) {
    decision = ReplyDeclined;
  } else if (PendingNewWindows < 1) {
    decision = ReplyAccepted;
  } else {
    decision = ReplyDeclined;
    --PendingNewWindows;
  }
  if (decision != ReplyAccepted)
    return decision;
  if (isMinimized() || !isVisible())
    RestoreFromTray(false);
  raise();
  activateWindow();
  // The reply goes out now; the files open right after, so a message shown
  // while opening never keeps the other process waiting.
  const QStringList files = SplitArgumentLine(line);
  QTimer::singleShot(0, this, [this, files] {
    for (const QString &f : files) {
      const QString name = ExpandLongPath(f);
      OpenDocument(name, FormatFromExtension(name), false, false);
    }
  });
  return decision;
}

// ---------------------------------------------------------------- start and exit

void TMainForm::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  if (FirstShow)
    QTimer::singleShot(0, this, &TMainForm::FormShow);
}

void TMainForm::FormShow() {
  if (!FirstShow)
    return;
  FirstShow = false;
  if (Options().ReloadDocuments)
    ReopenPreviousDocuments();
  for (const QString &arg : std::as_const(m_arguments)) {
    const QString name = ExpandLongPath(arg);
    OpenDocument(name, FormatFromExtension(name), false, false);
  }
  if (ActiveDocument)
    ActiveDocument->Editor()->setFocus();
  m_listener->Start();
}

void TMainForm::ReopenPreviousDocuments() {
  const std::unique_ptr<QSettings> s = OpenSettings();
  const QString key = QStringLiteral("ReloadDocuments");
  const int activate = ReadInt(*s, key, QStringLiteral("Activate"), 1);
  TDocumentForm *remembered = nullptr;
  for (int n = 1;; ++n) {
    const QString name = ReadString(*s, key, QStringLiteral("File%1").arg(n));
    if (name.isEmpty())
      break;
    OpenDocument(name, FormatFromExtension(name), false, false);
    if (n == activate && !DocumentList.isEmpty())
      remembered = DocumentList.last();
  }
  if (remembered)
    ActivateDocument(remembered);
}

void TMainForm::SaveReloadList() {
  const std::unique_ptr<QSettings> s = OpenSettings();
  const QString key = QStringLiteral("ReloadDocuments");
  s->remove(key);
  int n = 0;
  for (TDocumentForm *doc : std::as_const(DocumentList)) {
    if (IsUntitled(doc))
      continue;
    ++n;
    WriteString(*s, key, QStringLiteral("File%1").arg(n), doc->FileName());
    if (doc == ActiveDocument)
      WriteInt(*s, key, QStringLiteral("Activate"), n);
  }
}

bool TMainForm::FormCloseQuery() {
  Closing = true;
  if (Options().ReloadDocuments)
    SaveReloadList();
  if (!CloseAll()) {
    Closing = false;
    return false;
  }
  return true;
}

void TMainForm::FormClose() {
  m_listener->Stop();
  SaveVariablesToRegistry(this, SaveMoment::Exit, [this] {
    if (m_fullScreen->IsOn())
      m_fullScreen->Leave();
  });
  if (m_tray)
    m_tray->hide();
  m_closed = true;
}

void TMainForm::closeEvent(QCloseEvent *event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

// ---------------------------------------------------------------- tray

void TMainForm::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !isMinimized() || !Options().Tray ||
      !QSystemTrayIcon::isSystemTrayAvailable())
    return;
  if (!m_tray) {
    m_tray = new QSystemTrayIcon(
        windowIcon().isNull() ? style()->standardIcon(QStyle::SP_FileIcon) : windowIcon(), this);
    m_tray->setContextMenu(m_surface.trayPopup);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
      if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
        RestoreFromTray(false);
    });
  }
  m_tray->setToolTip(windowTitle());
  m_tray->show();
  QTimer::singleShot(0, this, &QWidget::hide);
}

void TMainForm::RestoreFromTray(bool maximize) {
  if (maximize)
    showMaximized();
  else
    showNormal();
  raise();
  activateWindow();
  if (m_tray)
    m_tray->hide();
}

// ---------------------------------------------------------------- dropped files

static bool hasLocalFiles(const QMimeData *data) {
  if (!data || !data->hasUrls())
    return false;
  for (const QUrl &u : data->urls())
    if (u.isLocalFile())
      return true;
  return false;
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event) {
  if (hasLocalFiles(event->mimeData()))
    event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *event) {
  if (!hasLocalFiles(event->mimeData()))
    return;
  event->acceptProposedAction();
  OpenDroppedUrls(event->mimeData()->urls());
}

void TMainForm::ChooseBackgroundColor() {
  const QColor chosen = ChooseColor(ColourFromCode(Options().Background));
  if (!chosen.isValid())
    return;
  Options().Background = CodeFromColour(chosen);
  // The text keeps its contrast: the default font takes the opposite colour.
  Options().FontColor = CodeFromColour(InvertedColour(chosen));
  for (TDocumentForm *doc : std::as_const(DocumentList))
    ApplyDisplaySettings(doc);
}

void TMainForm::ExecuteDocument() {
  TDocumentForm *doc = ActiveDocument;
  if (!doc)
    return;
  const QString name = doc->Record().FileName;
  if (IsUntitled(doc) || doc->Editor()->Modified()) {
    ShowMessage(EscapeAmpersands(name) + lineBreak() +
                    QLatin1String("The file must be saved before performing this operation!"),
                MsgKind::Information);
    return;
  }
  OpenExternally(QUrl::fromLocalFile(name));
}

void TMainForm::IdlePass() {
  if (m_commandStateStale) {
    m_commandStateStale = false;
    RefreshCommandState();
  }
  // The main tab strip always holds a document.
  if (m_tabs->count() == 0 && !Closing && !m_closed)
    ActivateDocument(NewUntitledTab());
}

void TMainForm::RefreshLockPanels() {
  const TLockKeyState keys = ReadLockKeys();
  if (keys.known && m_surface.statusPanels)
    m_surface.statusPanels->SetLockIndicators(keys.capsLock, keys.numLock);
}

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
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
        qobject_cast<TRichEditPro *>(watched)) {
      if (m_fullScreen->IsOn()) {
        ToggleFullScreen();
        return true;
      }
      if (RunEscapeAction(this, Options().EscAction))
        return true;
    }
    break;
  }
  case QEvent::KeyRelease: {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock)
      RefreshLockPanels();
    else if (key == Qt::Key_Insert)
      RefreshCaretPanels(); // the typing mode
    break;
  }
  case QEvent::FocusIn:
    if (qobject_cast<TRichEditPro *>(watched))
      RefreshLockPanels();
    break;
  default: break;
  }
  // Files dropped on an editor open as documents instead of being pasted as text.
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    auto *drag = static_cast<QDragMoveEvent *>(event);
    if (hasLocalFiles(drag->mimeData())) {
      drag->acceptProposedAction();
      return true;
    }
  } else if (event->type() == QEvent::Drop) {
    auto *drop = static_cast<QDropEvent *>(event);
    if (hasLocalFiles(drop->mimeData())) {
      drop->acceptProposedAction();
      const QList<QUrl> urls = drop->mimeData()->urls();
      QTimer::singleShot(0, this, [this, urls] { OpenDroppedUrls(urls); });
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::OpenDroppedUrls(const QList<QUrl> &urls) {
  for (const QUrl &u : urls) {
    if (!u.isLocalFile())
      continue;
    const QString name = ExpandLongPath(u.toLocalFile());
    OpenDocument(name, FormatFromExtension(name), false, false);
  }
}

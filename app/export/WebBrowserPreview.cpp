/*
 * Implements the Browser Preview tool window, which writes the active document's text to a preview
 * file and shows it in a QTextBrowser with navigation, auto update and system browser buttons. The
 * preview path is fixed in the constructor. The file is rewritten on show, on refresh and, while
 * auto update is on, after typing pauses. A single-shot timer, restarted by each content change of
 * the active document, drives those pause updates. Auto update is one flag shared by all preview
 * windows and BrowserAutoUpdate.
 */
#include "app/export/WebBrowserPreview.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandHelp.h"
#include "app/commands/CommandTable.h"
#include "app/docking/DockManager.h"
#include "app/docking/ToolRegistry.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "export/html/HtmlFile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kPreviewName = QStringLiteral("iepreview~.htm");
const QString kToolName = QStringLiteral("WebBrowserPreview");

// The hint holds the tooltip and the status tip, split at '|'; without a '|', indexOf gives -1 and
// both tips get the whole hint. The object name is "tbi" plus the caption without spaces, for
// example tbiAutoUpdate.
QAction *AddButton(QToolBar *bar, const char *icon, const QString &caption, const QString &hint) {
  QAction *a = bar->addAction(QIcon::fromTheme(QLatin1String(icon)), caption);
  const qsizetype bar_ = hint.indexOf(u'|');
  a->setToolTip(hint.left(bar_));
  a->setStatusTip(hint.mid(bar_ + 1));
  a->setObjectName(QStringLiteral("tbi") + QString(caption).remove(u' '));
  if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
    button->setMinimumWidth(32);
  return a;
}

// Auto Update: off when the program starts, kept while it runs (also when
// the window is closed and opened again), never stored.
bool g_autoUpdate = false;

// A path that does not exist or that names a file counts as not writable, so the preview then goes
// to a private folder.
bool FolderWritable(const QString &folder) {
  const QFileInfo info(folder);
  return info.isDir() && info.isWritable();
}

} // namespace

TfrmWebBrowser::TfrmWebBrowser(TDocumentList &documents, std::function<bool(const QUrl &)> openExternally,
                               QWidget *parent)
    : TToolForm(kToolName, TDockKind::BrowserPreview, QStringLiteral("Browser Preview"), parent),
      m_documents(documents), m_openExternally(std::move(openExternally)) {
  setObjectName(QStringLiteral("frmWebBrowser"));
  // The path is fixed now: beside a saved document whose folder takes it;
  // an untitled or encrypted document's text goes to a private folder, never
  // beside the document or under a fixed name in the shared temporary folder.
  TDocumentForm *doc = m_documents.Active();
  const bool besideDocument = doc && !IsUntitled(doc) && !doc->Record().IsEncrypted() &&
                              FolderWritable(QFileInfo(doc->FileName()).absolutePath());
  if (besideDocument) {
    m_previewPath = QFileInfo(doc->FileName()).absoluteDir().filePath(kPreviewName);
  } else {
    // QTemporaryDir makes a uniquely named folder from the XXXXXX pattern and, by default, removes
    // it with its contents when the window is destroyed.
    m_privateFolder =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/scribora-preview-XXXXXX"));
    m_previewPath = QDir(m_privateFolder->path()).filePath(kPreviewName);
  }

  auto *bar = new QToolBar(Body());
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  bar->setIconSize(QSize(22, 22));
  QAction *back =
      AddButton(bar, "go-previous", QStringLiteral("Back"), QStringLiteral("Back|Go to the previous page"));
  QAction *forward =
      AddButton(bar, "go-next", QStringLiteral("Forward"), QStringLiteral("Forward|Go to the next page"));
  QAction *stop = AddButton(bar, "process-stop", QStringLiteral("Stop"),
                            QStringLiteral("Stop|Stop the current page from loading"));
  stop->setEnabled(false); // pages load at once: there is nothing to stop
  QAction *refresh = AddButton(bar, "view-refresh", QStringLiteral("Refresh"),
                               QStringLiteral("Refresh|Refresh the contents of the current page"));
  QAction *home =
      AddButton(bar, "go-home", QStringLiteral("Home"), QStringLiteral("Home|Go to your home page"));
  QAction *search =
      AddButton(bar, "edit-find", QStringLiteral("Search"), QStringLiteral("Search|Search the Web"));
  m_autoUpdate = AddButton(bar, "view-refresh", QStringLiteral("Auto Update"),
                           QStringLiteral("Auto Update|Reload modified documents automatically"));
  m_autoUpdate->setCheckable(true);
  m_autoUpdate->setChecked(g_autoUpdate);
  QAction *system =
      AddButton(bar, "internet-web-browser", QStringLiteral("Open in System Browser"),
                QStringLiteral("Open in System Browser|Show the page in the desktop's web browser"));
  QAction *close =
      AddButton(bar, "window-close", QStringLiteral("Close"), QStringLiteral("Close|Close this window"));

  m_browser = new QTextBrowser(Body());
  m_browser->setObjectName(QStringLiteral("Browser"));
  // With automatic link opening off, every click reaches LinkClicked, which decides what is
  // followed.
  m_browser->setOpenLinks(false);
  m_browser->setOpenExternalLinks(false);
  // Relative names in the page resolve in the preview's folder.
  m_browser->setSearchPaths({QFileInfo(m_previewPath).absolutePath()});

  auto *addressRow = new QWidget(Body());
  auto *addressLayout = new QHBoxLayout(addressRow);
  addressLayout->setContentsMargins(0, 0, 0, 0);
  addressLayout->addWidget(new QLabel(QStringLiteral("Address:"), addressRow));
  m_address = new QComboBox(addressRow);
  m_address->setEditable(true);
  m_address->setToolTip(QStringLiteral("Address"));
  addressLayout->addWidget(m_address, 1);
  // The address row is hidden but still holds the current address, which showEvent loads.
  addressRow->hide();
  m_address->setEditText(m_previewPath);

  auto *layout = new QVBoxLayout(Body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar);
  layout->addWidget(m_browser, 1);
  layout->addWidget(addressRow);

  connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
  connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
  connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(refresh, &QAction::triggered, this, &TfrmWebBrowser::Refresh);
  connect(home, &QAction::triggered, this,
          [this] { m_browser->setSource(QUrl::fromLocalFile(m_previewPath)); });
  connect(search, &QAction::triggered, this, [this] {
    if (m_openExternally)
      m_openExternally(MakerPage(QStringLiteral("search")));
  });
  // Shows the page being viewed, or the preview file when nothing is loaded yet; a missing opener
  // or a false return from it shows an error.
  connect(system, &QAction::triggered, this, [this] {
    const QUrl page =
        m_browser->source().isEmpty() ? QUrl::fromLocalFile(m_previewPath) : m_browser->source();
    if (!m_openExternally || !m_openExternally(page))
      ShowMessage(EscapeAmpersands(page.toLocalFile()) + QLatin1String(kLineBreak) +
                      QStringLiteral("Cannot open the page in the system browser!"),
                  MsgKind::Error);
  });
  connect(close, &QAction::triggered, this, &QWidget::close);
  connect(m_autoUpdate, &QAction::toggled, this, &TfrmWebBrowser::SetAutoUpdate);
  connect(m_browser, &QTextBrowser::anchorClicked, this, &TfrmWebBrowser::LinkClicked);
  connect(m_browser, &QTextBrowser::sourceChanged, this, &TfrmWebBrowser::SourceChanged);
  connect(m_browser, qOverload<const QUrl &>(&QTextBrowser::highlighted), this,
          [this](const QUrl &url) { m_browser->setToolTip(url.toDisplayString()); });

  // Typing never waits for the page: it follows once the typing pauses.
  m_pause.setSingleShot(true);
  m_pause.setInterval(kUpdatePauseMs);
  // Every content change restarts the timer, so a burst of typing ends in a single update
  // kUpdatePauseMs after the last change.
  connect(&m_pause, &QTimer::timeout, this, &TfrmWebBrowser::UpdatePreview);
  connect(&m_documents, &TDocumentList::ActiveChanged, this, &TfrmWebBrowser::FollowActiveDocument);
  // Watching starts at once, and the preview file exists before the window is first shown.
  FollowActiveDocument();
  WritePreviewFile();
}

// Removes the preview file in whichever folder holds it; a private folder then goes away with its
// QTemporaryDir member.
TfrmWebBrowser::~TfrmWebBrowser() { QFile::remove(m_previewPath); }

void TfrmWebBrowser::showEvent(QShowEvent *event) {
  TToolForm::showEvent(event);
  const QString address = m_address->currentText();
  // Only the preview page is rewritten before loading; an address pointing anywhere else is loaded
  // as it is.
  if (QFileInfo(address).fileName() == kPreviewName)
    WritePreviewFile();
  m_browser->setSource(QUrl::fromLocalFile(address));
}

// The text of the active document, as it stands, followed by one blank;
// UTF-8 with a byte-order mark, so no character is lost, readable by the
// owner only.
void TfrmWebBrowser::WritePreviewFile() {
  TDocumentForm *doc = m_documents.Active();
  QString text = doc ? doc->Editor()->Lines().Text() : QString();
  text += u' ';
  QByteArray bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
  WriteHtmlFile(m_previewPath, bytes, true);
  // Overwrites the copy of the document text before the array is released.
  bytes.fill('\0');
}

void TfrmWebBrowser::FollowActiveDocument() {
  // Drops the watch on the previously active document, so only the current one triggers updates;
  // with no active document, nothing is watched.
  QObject::disconnect(m_watch);
  TDocumentForm *doc = m_documents.Active();
  m_watched = doc ? doc->Editor()->document() : nullptr;
  if (m_watched)
    m_watch = connect(m_watched, &QTextDocument::contentsChanged, this, [this] {
      if (g_autoUpdate)
        m_pause.start();
    });
}

bool TfrmWebBrowser::ShowsPreviewPage() const {
  const QString name = QFileInfo(m_browser->source().toLocalFile()).fileName();
  // Any name that starts with the first ten characters, iepreview~, also counts, in any letter
  // case.
  return name.compare(kPreviewName, Qt::CaseInsensitive) == 0 ||
         name.left(10).compare(kPreviewName.left(10), Qt::CaseInsensitive) == 0;
}

void TfrmWebBrowser::UpdatePreview() {
  // Stopping the timer keeps a pending pause from writing the file a second time after a direct
  // update.
  m_pause.stop();
  WritePreviewFile();
  if (ShowsPreviewPage()) {
    // Keep the place on the page across the reload.
    const int scroll = m_browser->verticalScrollBar()->value();
    m_browser->reload();
    m_browser->verticalScrollBar()->setValue(scroll);
  } else {
    m_browser->setSource(QUrl::fromLocalFile(m_previewPath));
  }
}

void TfrmWebBrowser::Refresh() {
  // For the preview page, the file is rewritten first so the reload shows the current text; other
  // pages just reload.
  if (ShowsPreviewPage())
    UpdatePreview();
  else
    m_browser->reload();
}

void TfrmWebBrowser::SetAutoUpdate(bool on) {
  // The flag is shared with every preview window and with BrowserAutoUpdate. Switching it on
  // updates at once instead of waiting for the next edit.
  g_autoUpdate = on;
  if (on)
    UpdatePreview();
}

// Web and mail links go to the desktop; pages and text files beside the
// preview open here; nothing else is followed.
void TfrmWebBrowser::LinkClicked(const QUrl &url) {
  // Relative links resolve against the page shown; schemes other than web, mail and local files
  // are ignored.
  const QUrl target = m_browser->source().resolved(url);
  const QString scheme = target.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp") ||
      scheme == QLatin1String("mailto")) {
    if (m_openExternally)
      m_openExternally(target);
    return;
  }
  if (target.isLocalFile()) {
    const QString suffix = QFileInfo(target.toLocalFile()).suffix().toLower();
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html") || suffix == QLatin1String("txt"))
      m_browser->setSource(target);
  }
}

void TfrmWebBrowser::SourceChanged(const QUrl &url) {
  // Local files show as paths, other URLs as their text.
  const QString address = url.isLocalFile() ? url.toLocalFile() : url.toString();
  m_address->setEditText(address);
  bool known = false;
  // The history grows only with addresses not yet listed, compared without regard to case.
  for (int i = 0; i < m_address->count() && !known; ++i)
    known = m_address->itemText(i).compare(address, Qt::CaseInsensitive) == 0;
  if (!known)
    m_address->addItem(address);
  const QString title = m_browser->documentTitle();
  setWindowTitle(title.isEmpty() ? QStringLiteral("Browser Preview")
                                 : QStringLiteral("Browser Preview - ") + title);
}

bool BrowserAutoUpdate() { return g_autoUpdate; }
void SetBrowserAutoUpdate(bool on) { g_autoUpdate = on; }

void ConnectBrowserPreviewCommands(TCommandTable &table, TAppContext &context) {
  TDocumentList *documents = context.documents;
  // Without a document list or a dock manager, neither the factory nor the command handler is
  // registered.
  if (!documents || !context.docking)
    return;
  auto open = context.openExternally;
  // The factory captures the list pointer and a copy of the opener, so every window it makes uses
  // the same document list.
  RegisterToolFactory(kToolName, [documents, open] { return new TfrmWebBrowser(*documents, open); });
  TDockManager *docking = context.docking;
  table.SetHandler(QStringLiteral("ToolsBrowserPreview"), [docking] { OpenToolWindow(*docking, kToolName); });
}

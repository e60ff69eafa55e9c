/*
 * Implements the Clipboard Manager tool window: a vertical icon bar beside a clipboard viewer.
 * Open and Save go through file dialogs, Clear empties the CLIPBOARD selection, and Paste and
 * Capture call the host. RefreshButtons re-derives each button's enabled or checked state from the
 * viewer's current format and the host callbacks. It runs after construction, on each viewer
 * change and after a capture click.
 */
#include "app/clipboard/ClipboardManagerForm.h"

#include "app/commands/CommandHint.h"
#include "organizers/clipboard/ClipboardFiles.h"
#include "organizers/clipboard/ClipboardViewerEx.h"
#include "storage/ui/FileDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QToolBar>

namespace {
// The hint holds a short and a long part separated by "|". ShortHint supplies the caption and
// tooltip, and LongHint the status tip.
QAction *sideAction(QObject *owner, const char *name, const char *icon, const char *hint) {
  const QString text = QString::fromLatin1(hint);
  auto *a = new QAction(QIcon::fromTheme(QLatin1String(icon)), ShortHint(text), owner);
  a->setObjectName(QLatin1String(name));
  a->setToolTip(ShortHint(text));
  a->setStatusTip(LongHint(text));
  return a;
}
} // namespace

TfrmClip::TfrmClip(TClipboardManagerHost host, QWidget *parent)
    : TToolForm(QStringLiteral("ClipboardManager"), TDockKind::ClipboardManager,
                QStringLiteral("Clipboard Manager"), parent),
      m_host(std::move(host)), m_sideBar(new QToolBar), m_viewer(new TClipboardViewerEx) {
  setObjectName(QStringLiteral("frmClip"));
  actOpen =
      sideAction(this, "actOpen", "document-open", "Open|Open an existing file and put it on the Clipboard");
  actSave = sideAction(this, "actSave", "document-save", "Save|Save contents of the Clipboard");
  actClear = sideAction(this, "actClear", "edit-clear", "Clear|Clear contents of the Clipboard");
  actPaste = sideAction(this, "actPaste", "edit-paste", "Paste|Insert contents of the Clipboard");
  actCapture = sideAction(this, "actCapture", "media-record",
                          "Clipboard Capture|Insert contents of the Clipboard automatically (toggle)");
  actCapture->setCheckable(true);

  m_sideBar->setObjectName(QStringLiteral("ClipboardSideBar"));
  m_sideBar->setOrientation(Qt::Vertical);
  m_sideBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  m_sideBar->addActions({actOpen, actSave, actClear, actPaste});
  m_sideBar->addSeparator();
  m_sideBar->addAction(actCapture);
  // The Options command belongs to the main window and only appears here when the host supplies
  // it.
  if (m_host.options)
    m_sideBar->addAction(m_host.options);
  auto *layout = new QHBoxLayout(Body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_sideBar);
  // Stretch factor 1 gives all extra width to the viewer, while the side bar keeps its size.
  layout->addWidget(m_viewer, 1);
  resize(360, 300);

  connect(actOpen, &QAction::triggered, this, &TfrmClip::OpenFile);
  connect(actSave, &QAction::triggered, this, &TfrmClip::SaveFile);
  connect(actClear, &QAction::triggered, this,
          [] { QGuiApplication::clipboard()->clear(QClipboard::Clipboard); });
  connect(actPaste, &QAction::triggered, this, [this] {
    if (m_host.paste)
      m_host.paste();
  });
  // The button shows the command's state, which the command itself sets.
  connect(actCapture, &QAction::triggered, this, [this] {
    if (m_host.toggleCapture)
      m_host.toggleCapture();
    // Refreshing after the toggle makes the checkmark show the real capture state rather than the
    // click's flip.
    RefreshButtons();
  });
  connect(m_viewer, &TClipboardViewerEx::Changed, this, &TfrmClip::RefreshButtons);
  RefreshButtons();
}

void TfrmClip::RefreshButtons() {
  const TClipboardViewFormat view = m_viewer->CurrentView();
  actSave->setEnabled(!ClipboardSaveFilters(view).isEmpty());
  // Save needs at least one save filter for the current view, so formats without one leave it
  // disabled.
  actClear->setEnabled(view != cvEmpty);
  // Missing host callbacks count as false, leaving Paste disabled and Capture unchecked.
  actPaste->setEnabled(m_host.canPaste && m_host.canPaste());
  actCapture->setChecked(m_host.captureOn && m_host.captureOn());
}

void TfrmClip::OpenFile() {
  TOpenDialogRequest request;
  request.title = QStringLiteral("Open");
  request.filters = ClipboardOpenFilters();
  request.multiSelect = false;
  const TOpenDialogResult chosen = RunOpenDialog(request);
  if (chosen.files.isEmpty())
    return;
  // The chosen filter index goes along so the loader knows which entry the user picked.
  LoadFileToClipboard(chosen.files.constFirst(), chosen.filterIndex);
}

void TfrmClip::SaveFile() {
  const TClipboardViewFormat view = m_viewer->CurrentView();
  const QList<TFileFilter> filters = ClipboardSaveFilters(view);
  if (filters.isEmpty())
    return;
  QFileDialog dialog(this);
  // A Qt-drawn dialog is used, and the patterns are hidden from the filter list.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setWindowTitle(QStringLiteral("Save As"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList names;
  for (const TFileFilter &f : filters)
    names.append(f.text + QLatin1String(" (") + f.patterns + u')');
  dialog.setNameFilters(names);
  // Maps the selected filter back to a 1-based position, matching either the full "Text
  // (patterns)" entry or the bare text the hidden-details list may report. With three filters,
  // picking the second returns 2; no match returns 0.
  const auto chosenIndex = [&dialog, &names, &filters] {
    const QString chosen = dialog.selectedNameFilter();
    for (qsizetype i = 0; i < names.size(); ++i)
      if (chosen == names[i] || chosen == filters[i].text)
        return int(i) + 1;
    return 0;
  };
  // A name typed without extension gets the entry's (none for all files), so
  // the dialog's question about replacing a file asks about the right one.
  const auto followEntry = [&dialog, view, chosenIndex] {
    // Only the suffix of the placeholder name "x" matters here. It is the extension the entry's
    // save name would get, and the dialog appends it to bare names.
    const QString named = ClipboardSaveName(QStringLiteral("x"), chosenIndex(), view);
    dialog.setDefaultSuffix(QFileInfo(named).suffix());
  };
  followEntry();
  connect(&dialog, &QFileDialog::filterSelected, &dialog, followEntry);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  const int index = chosenIndex();
  // The final name goes through ClipboardSaveName with the same index, which keeps the file's
  // extension in line with the chosen entry.
  SaveClipboardView(*m_viewer, ClipboardSaveName(dialog.selectedFiles().constFirst(), index, view), index);
}

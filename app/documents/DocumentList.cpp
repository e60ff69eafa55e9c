/*
 * Implements the document list's flows over m_documents and m_active. New builds a parentless
 * form, resets it from the template, appends it and activates it; a destroyed connection prunes
 * the list when a window deletes a form. OpenDocument picks a target (an open copy to revert, the
 * empty untitled document, a reused unchanged one, or a new one), reads through ReadDocumentFormat
 * and, on a failed whole-file read, closes the target again. Every save path ends in
 * WriteDocumentFile, which backs up first, and m_busy marks each read and write for IsBusy.
 * CloseDocument keeps at least one document unless Closing is set.
 */
#include "app/documents/DocumentList.h"

#include "app/documents/DocumentDisplay.h"
#include "app/documents/DocumentForm.h"
#include "app/recent/RecentFileList.h"
#include "app/recent/RecentlyUsedXbel.h"
#include "app/startup/LongPath.h"
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "editor/formatting/UniformFormatting.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "storage/backup/Backup.h"
#include "storage/formats/FormatDispatch.h"
#include "storage/ui/DocumentPassphrase.h"
#include "storage/ui/FileDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace {
// New untitled names are this prefix followed by UntitledCounter, so counter 3 gives "Document3".
const QString kUntitledPrefix = QStringLiteral("Document");

// Separates the file name from the message text in the boxes below.
QString lineBreak() { return QString::fromLatin1(kLineBreak); }

const QString kPlainTextWarning =
    QStringLiteral("You are about to save the document in plain text format, which will remove all "
                   "formatting.\r\n\r\nAre you sure you want to do this?");

// Keeps the busy cursor up for the length of a scope.
struct BusyCursor {
  // The override cursor is a stack: the constructor pushes one entry and the destructor pops it,
  // so every return path restores the cursor.
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Marks a document as being read or written for the length of a scope.
struct BusyDocument {
  // A reference to the list's m_busy, the set IsBusy reads.
  QSet<const TDocumentForm *> &busy;
  const TDocumentForm *doc;
  // Inserts on construction and removes on destruction, so the mark ends with the scope on every
  // path.
  BusyDocument(QSet<const TDocumentForm *> &set, const TDocumentForm *d) : busy(set), doc(d) {
    busy.insert(doc);
  }
  ~BusyDocument() { busy.remove(doc); }
};

// Runs the save dialog and maps the chosen filter to a format; a filter that
// encrypts makes an unencrypted document ask for a passphrase first. False
// when cancelled.
bool AskSaveName(TDocumentForm *doc, const QString &title, QString &name, int &filterIndex, quint8 &format) {
  // An empty name means the dialog was cancelled; name and filterIndex stay untouched then.
  const TSaveDialogResult chosen = RunSaveDialog(title, name, filterIndex);
  if (chosen.name.isEmpty())
    return false;
  name = chosen.name;
  filterIndex = chosen.filterIndex;
  // The passphrase is asked only when the filter encrypts and the document has none yet;
  // cancelling it aborts before any file is written.
  if (SaveFilterEncrypts(filterIndex) && !doc->Record().IsEncrypted() && !SetDocumentPassphrase(doc->Ref()))
    return false;
  // The format comes from the filter together with the chosen name, after the dialog.
  format = FormatForSaveFilter(filterIndex, name);
  return true;
}
} // namespace

TDocumentList::TDocumentList(QObject *parent) : QObject(parent) {}

// Deleting a form fires its destroyed handler, which calls removeAll on m_documents; the loop runs
// over a copy and the list is emptied first, so nothing is changed under the iteration.
TDocumentList::~TDocumentList() {
  // A window that showed the documents may have deleted some already.
  const QList<TDocumentForm *> docs = m_documents;
  m_documents.clear();
  m_active = nullptr;
  qDeleteAll(docs);
}

// Emits ActiveChanged even when doc is already active; CloseDocument relies on that to re-announce
// an unchanged active document.
void TDocumentList::Activate(TDocumentForm *doc) {
  if (!doc || !m_documents.contains(doc))
    return;
  m_active = doc;
  Q_EMIT ActiveChanged(doc);
}

// Out-of-range indexes are ignored, so Activate(-1) on an empty list does nothing.
void TDocumentList::Activate(int index) {
  if (index >= 0 && index < m_documents.size())
    Activate(m_documents.at(index));
}

void TDocumentList::ActivateNext() {
  const int n = Count();
  // IndexOf gives -1 when nothing is active, so the first document is chosen; with 3 documents and
  // index 2, (2 + 1) % 3 = 0 wraps to the first.
  if (n > 0)
    Activate((IndexOf(m_active) + 1) % n);
}

void TDocumentList::ActivatePrevious() {
  const int n = Count();
  // Adding n keeps the operand non-negative: index 0 of 3 gives (0 + 3 - 1) % 3 = 2, the last
  // document.
  if (n > 0)
    Activate((IndexOf(m_active) + n - 1) % n);
}

TDocumentForm *TDocumentList::New(const QString &name) {
  // The form has no parent; the list deletes it unless a window takes it first.
  auto *doc = new TDocumentForm(nullptr);
  doc->Record().FileName = name;
  // Forwards the editor's modified flag changes as DocumentStateChanged.
  connect(doc->Editor()->document(), &QTextDocument::modificationChanged, this,
          [this, doc] { Q_EMIT DocumentStateChanged(doc); });
  // A window that takes the document may delete it with itself.
  connect(doc, &QObject::destroyed, this, [this, doc] {
    m_documents.removeAll(doc);
    if (m_active == doc)
      m_active = nullptr;
  });
  // The template is loaded before DocumentAdded, so listeners see a ready editor.
  InitFromTemplate(doc, TemplateFile());
  m_documents.append(doc);
  Q_EMIT DocumentAdded(doc);
  // Runs after DocumentAdded so a window that took the form gets DocumentRenamed and ListChanged
  // for it.
  SetFileName(doc, name);
  // The template was read with the editor's signals blocked, so the state is announced here.
  Q_EMIT DocumentStateChanged(doc);
  Activate(doc);
  return doc;
}

TDocumentForm *TDocumentList::NewUntitled() {
  // The counter only grows, so a closed untitled name is not handed out again.
  TDocumentForm *doc = New(kUntitledPrefix + QString::number(UntitledCounter));
  ++UntitledCounter;
  return doc;
}

// The template is optional: InitFromTemplate leaves the document empty when this file is missing.
QString TDocumentList::TemplateFile() const { return Folders().Templates + QStringLiteral("Normal.etm"); }

void TDocumentList::InitFromTemplate(TDocumentForm *doc, const QString &templateFile) {
  TDocumentRecord &r = doc->Record();
  // Resets every record field a previous file could have set: format from the default extension,
  // encoding, mode, passphrase and the unsupported-RTF flag.
  r.DocumentFormat = FormatFromDefaultExt(Options().DefaultExt);
  r.Encoding = 1;
  r.EtfMode = 1;
  r.Passphrase.clear();
  r.UnsupportedRtfSeen = false;
  TRichEditPro *editor = doc->Editor();
  {
    // Signals are blocked for the clear and the load so no intermediate state is announced;
    // callers emit DocumentStateChanged afterwards.
    const QSignalBlocker block(editor);
    editor->Clear();
    QTextCursor c(editor->document());
    // Gives the first paragraph a default block format so no paragraph formatting survives the
    // clear.
    c.setBlockFormat(QTextBlockFormat());
    // The wrap option is clamped to 0..2: 5 becomes 2 and -1 becomes 0.
    r.WrapMode = quint8(qBound(0, Options().Wrap, 2));
    ApplyWrapMode(*doc);
    ApplyDisplaySettings(*doc);
    if (QFileInfo(templateFile).isFile()) {
      QFile f(templateFile);
      if (f.open(QIODevice::ReadOnly)) {
        editor->Lines().StreamFormat = sfRichText;
        editor->Lines().LoadFromStream(f);
      }
    }
  }
  // The template's content is neither undoable nor counted as a change by the user.
  editor->ClearUndo();
  editor->SetModified(false);
  doc->SetNeedsPageCount(true);
  doc->ContentChanged = true;
}

void TDocumentList::SetFileName(TDocumentForm *doc, const QString &name) {
  doc->Record().FileName = name;
  // The caption is the last path component: "/docs/report.rtf" gives "report.rtf".
  const QString caption = QFileInfo(name).fileName();
  doc->setWindowTitle(caption);
  doc->Editor()->Title = caption;
  Q_EMIT DocumentRenamed(doc);
  Q_EMIT ListChanged();
}

bool TDocumentList::EmptyUntitledDocument() const {
  // False when no document is active.
  return m_active && IsUntitled(m_active) && !m_active->Editor()->Modified();
}

void TDocumentList::AddRecentFile(const QString &name) {
  // A limit of 0 or less turns off both the desktop's list and ours.
  const int limit = Options().RecentFiles;
  if (limit <= 0)
    return;
  // The desktop's list hears of every use, ours only of new names.
  if (QFileInfo(name).isFile())
    RecordRecentlyUsed(name);
  // RecentFilesChanged is emitted only when AddRecentName reports a change.
  if (AddRecentName(RecentFiles, name, limit))
    Q_EMIT RecentFilesChanged();
}

void TDocumentList::LimitRecentFiles(int limit) {
  if (LimitRecentNames(RecentFiles, limit))
    Q_EMIT RecentFilesChanged();
}

// Chooses the target document, reads the file into it, places the caret after an insert, and
// closes a target that could not be read unless it was being reverted.
void TDocumentList::OpenDocument(const QString &fileName, quint8 format, bool insert, bool reuse) {
  BusyCursor busy;
  const QFileInfo info(fileName);
  // With reuse the focus is left where it is; otherwise the active editor takes it.
  auto finish = [&] {
    if (!reuse && m_active)
      m_active->Editor()->setFocus();
  };
  // A missing file creates no document.
  if (!info.exists()) {
    ShowMessage(fileName + lineBreak() + QLatin1String("Document not found!"), MsgKind::Warning);
    finish();
    return;
  }
  // A failed revert keeps the already open document instead of closing it.
  bool reverting = false;
  if (!insert) {
    TDocumentForm *open = nullptr;
    // SameFileName decides the match; the last matching document wins.
    for (TDocumentForm *doc : std::as_const(m_documents))
      if (SameFileName(doc->FileName(), fileName))
        open = doc;
    if (open) {
      Activate(open);
      // An unmodified open copy is only activated, not read again; answering No to the revert
      // question leaves it untouched.
      if (!open->Editor()->Modified() ||
          ShowMessage(fileName + lineBreak() + QLatin1String("Do you want to revert to the saved copy?"),
                      MsgKind::Confirmation, MsgButtons::YesNo) != MsgResult::Yes) {
        finish();
        return;
      }
      reverting = true;
    } else if (EmptyUntitledDocument() || (reuse && m_active && !m_active->Editor()->Modified())) {
      // The empty untitled document is already fresh; a reused document is reset from the template
      // so its format, encoding, passphrase and wrap start as for a new one.
      if (!EmptyUntitledDocument())
        InitFromTemplate(m_active, TemplateFile());
      SetFileName(m_active, fileName);
    } else {
      // New makes the document active, so m_active below is the target in every branch.
      New(fileName);
    }
  }

  QPointer<TDocumentForm> doc = m_active;
  if (!doc)
    return;
  TRichEditPro *editor = doc->Editor();
  const int selEnd = editor->textCursor().selectionEnd();
  const int lengthBefore = editor->document()->characterCount();
  // characterCount includes a final paragraph separator, so the last caret position is count - 1;
  // for "abc" the count is 4 and selEnd 3 counts as at the end.
  const bool selectionAtEnd = selEnd >= lengthBefore - 1;

  // Only regular files are read: a folder or a device never ends or never opens.
  std::optional<BusyDocument> reading(std::in_place, m_busy, doc.data());
  const bool ok =
      info.isFile() && info.isReadable()
          ? ReadDocumentFormat(doc->Ref(), fileName, format, insert)
          : (ShowMessage(fileName + lineBreak() + QLatin1String("Cannot open the document!"), MsgKind::Error),
             false);
  // Releases the busy mark right after the read, before the close or the status updates that
  // follow.
  reading.reset();

  if (insert && ok) {
    QTextCursor c = editor->textCursor();
    const int lengthAfter = editor->document()->characterCount();
    // At the end the caret goes to the new end; otherwise it shifts by the change in length:
    // selEnd 4 with 11 characters before and 17 after gives 10, bounded to 0..16.
    c.setPosition(selectionAtEnd ? lengthAfter - 1
                                 : qBound(0, selEnd + (lengthAfter - lengthBefore), lengthAfter - 1));
    editor->setTextCursor(c);
  }

  if (ok) {
    if (!insert) {
      // Only a whole-file read takes the file's format; an insert keeps the document's own.
      doc->Record().DocumentFormat = format;
      editor->SetModified(false);
    }
    Q_EMIT DocumentStateChanged(doc);
    doc->SetNeedsPageCount(true);
    doc->ContentChanged = true;
  } else if (!insert && !reverting) {
    // What a failed reader left behind is not the user's work: never offer to save it.
    editor->SetModified(false);
    // With the modified flag cleared no save prompt appears; if this was the only document it
    // becomes a new untitled one unless Closing is set.
    CloseDocument(doc);
  }
  if (!insert && !reuse)
    AddRecentFile(fileName);
  finish();
}

void TDocumentList::OpenFiles() {
  const TOpenDialogResult chosen = RunOpenDialog(QString());
  for (const QString &f : chosen.files) {
    // Files whose filter yields no format are skipped; each opened file becomes the active
    // document in turn.
    const std::optional<quint8> format = FormatForOpenFilter(chosen.filterIndex, f);
    if (format)
      OpenDocument(ExpandLongPath(f), *format, false, false);
  }
}

bool TDocumentList::WriteDocumentFile(TDocumentForm *doc, const QString &fileName, quint8 format) {
  BusyCursor busy;
  const BusyDocument writing(m_busy, doc);
  // The backup is made before the write; a backup problem is only reported and does not stop the
  // write.
  const TBackupResult backup = MakeBackup(fileName, Options().Backup, Options().BackupFolder);
  if (!backup.problem.isEmpty())
    Q_EMIT StatusNote(backup.problem);
  return WriteDocumentFormat(doc->Ref(), fileName, format);
}

bool TDocumentList::SaveDocument(TDocumentForm *doc) {
  if (!doc)
    return false;
  if (IsUntitled(doc))
    return SaveDocumentAs(doc);
  TDocumentRecord &r = doc->Record();
  // Declining the plain-text warning diverts to Save As rather than cancelling.
  if (r.DocumentFormat == FormatPlainText && !HasUniformFormatting(*doc->Editor()->document()) &&
      ShowMessage(kPlainTextWarning, MsgKind::Warning, MsgButtons::YesNo) != MsgResult::Yes)
    return SaveDocumentAs(doc);
  if (r.DocumentFormat == FormatWord2007) {
    ShowMessage(QStringLiteral("Scribora is unable to save documents in Word 2007 format. Please save this "
                               "document using another format."),
                MsgKind::Information);
    return SaveDocumentAs(doc);
  }
  // Answering No cancels the save entirely; Yes clears the flag so the warning is not repeated.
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
  Q_EMIT DocumentStateChanged(doc);
  if (Options().ClearUndoAfterSave)
    doc->Editor()->ClearUndo();
  return true;
}

bool TDocumentList::SaveDocumentAs(TDocumentForm *doc) {
  if (!doc)
    return false;
  // Activates the document so the dialog concerns the one shown.
  if (doc != m_active)
    Activate(doc);
  QString name;
  quint8 format = 0;
  // Each round starts the dialog from the document's name and a filter for its format and
  // encryption; declining the plain-text warning asks for a name again.
  for (;;) {
    name = doc->FileName();
    int filterIndex =
        SaveFilterForDocument(doc->Record().DocumentFormat, doc->Record().IsEncrypted(), doc->FileName());
    if (!AskSaveName(doc, QString(), name, filterIndex, format))
      return false;
    if (format != FormatPlainText || HasUniformFormatting(*doc->Editor()->document()) ||
        ShowMessage(kPlainTextWarning, MsgKind::Warning, MsgButtons::YesNo) == MsgResult::Yes)
      break;
  }
  // The record's format and name change only after a successful write.
  if (!WriteDocumentFile(doc, name, format))
    return false;
  doc->Record().DocumentFormat = format;
  SetFileName(doc, name);
  doc->Editor()->SetModified(false);
  Q_EMIT DocumentStateChanged(doc);
  if (Options().ClearUndoAfterSave)
    doc->Editor()->ClearUndo();
  AddRecentFile(name);
  return true;
}

bool TDocumentList::SaveSelectionAs(TDocumentForm *doc) {
  if (!doc || !doc->Editor()->textCursor().hasSelection())
    return false;
  QString name;
  quint8 format = 0;
  // m_saveFilterIndex persists across calls, since AskSaveName writes the chosen index back; the
  // name starts empty.
  if (!AskSaveName(doc, QStringLiteral("Save Selection As"), name, m_saveFilterIndex, format))
    return false;
  TRichEditPro *editor = doc->Editor();
  // The selection flag is set only for this write, so later saves write the whole document; the
  // document's name, format and modified flag stay as they were.
  editor->Lines().StreamMode |= smSelection;
  const bool ok = WriteDocumentFile(doc, name, format);
  editor->Lines().StreamMode &= ~smSelection;
  if (ok)
    AddRecentFile(name);
  return ok;
}

void TDocumentList::SaveAll() {
  // Iterates over a copy so list changes during the save dialogs do not disturb the loop; a
  // cancelled Save As does not stop the remaining documents.
  const QList<TDocumentForm *> docs = m_documents;
  for (TDocumentForm *doc : docs)
    SaveDocument(doc);
}

bool TDocumentList::QuerySaveChanges(TDocumentForm *doc) {
  // An unmodified document needs no prompt and never cancels.
  if (!doc->Editor()->Modified())
    return false;
  switch (ShowMessage(QStringLiteral("Save changes to %1?").arg(doc->FileName()), MsgKind::Confirmation,
                      MsgButtons::YesNoCancel, QStringLiteral("Confirm"))) {
  // Yes counts as cancelled when the save failed or its Save As was cancelled, so the caller keeps
  // the document open.
  case MsgResult::Yes: return !SaveDocument(doc);
  case MsgResult::No: return false;
  default: return true;
  }
}

bool TDocumentList::CloseDocument(TDocumentForm *doc) {
  // A null or unknown document counts as closed.
  if (!doc || !m_documents.contains(doc))
    return true;
  if (doc->Editor()->Modified()) {
    // Activated so the prompt concerns the document in view.
    Activate(doc);
    if (QuerySaveChanges(doc))
      return false;
  }
  if (m_documents.size() == 1) {
    // There is always one document window: the last one becomes a new document.
    if (!Closing) {
      SetFileName(doc, kUntitledPrefix + QString::number(UntitledCounter));
      ++UntitledCounter;
      InitFromTemplate(doc, TemplateFile());
      // The template was read with the editor's signals blocked: show the new document's state.
      Q_EMIT DocumentStateChanged(doc);
      Activate(doc);
    }
    return true;
  }
  const int index = IndexOf(doc);
  // Asked only when the active document closes, and before removal, so the callback still sees its
  // position; closing B of [A, B, C] falls back to index 1, which is C after removal.
  TDocumentForm *next = m_active == doc && AfterCloseActivation ? AfterCloseActivation(doc) : nullptr;
  // Emitted while the document is still in the list.
  Q_EMIT DocumentRemoving(doc);
  m_documents.removeAll(doc);
  if (m_active == doc) {
    // The nearest document after the closed one, else the nearest before it.
    m_active = nullptr;
    if (next && m_documents.contains(next))
      Activate(next);
    else
      Activate(index < m_documents.size() ? index : int(m_documents.size()) - 1);
  } else {
    // Re-emits ActiveChanged for the unchanged active document once the list has shrunk.
    Activate(m_active);
  }
  // Disconnecting from the list first keeps the destroyed handler from running for a document
  // already removed.
  doc->disconnect(this);
  // Deletion waits for the event loop, so the pointer stays valid for the rest of the current call
  // chain.
  doc->deleteLater();
  Q_EMIT ListChanged();
  return true;
}

bool TDocumentList::CloseAll() {
  const QList<TDocumentForm *> docs = m_documents;
  // Stops at the first cancelled prompt; documents closed before it stay closed.
  for (TDocumentForm *doc : docs)
    if (!CloseDocument(doc))
      return false;
  return true;
}

bool TDocumentList::CloseOthers() {
  // With nothing active, keep is null and every document is closed; Activate(null) then does
  // nothing.
  TDocumentForm *keep = m_active;
  const QList<TDocumentForm *> docs = m_documents;
  for (TDocumentForm *doc : docs)
    if (doc != keep && !CloseDocument(doc))
      return false;
  Activate(keep);
  return true;
}

void TDocumentList::RefreshFromDisk() {
  TDocumentForm *doc = m_active;
  // Untitled documents, or ones whose file is gone, are left as they are.
  if (!doc || !QFileInfo::exists(doc->FileName()))
    return;
  // Name and format are taken before the close, which may turn the only document into an untitled
  // one; the open then reuses that empty document.
  const QString name = doc->FileName();
  const quint8 format = doc->Record().DocumentFormat;
  if (!CloseDocument(doc))
    return;
  OpenDocument(name, format, false, false);
}

void TDocumentList::DeleteDocument() {
  TDocumentForm *doc = m_active;
  if (!doc)
    return;
  const QString name = doc->FileName();
  if (ShowMessage(QStringLiteral("Are you sure you want to delete %1?").arg(name), MsgKind::Warning,
                  MsgButtons::YesNo) != MsgResult::Yes)
    return;
  // Cleared so the close below asks nothing.
  doc->Editor()->SetModified(false);
  // Only a titled document with a regular file touches the disk; the content is overwritten with a
  // notice first, so if the removal fails the file holds only the notice.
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

void TDocumentList::ApplySettings() {
  const int wrap = qBound(0, Options().Wrap, 2);
  for (TDocumentForm *doc : std::as_const(m_documents)) {
    ApplyDisplaySettings(*doc);
    // Every document's wrap mode is reset to the global option.
    doc->Record().WrapMode = quint8(wrap);
    ApplyWrapMode(*doc);
  }
}

void TDocumentList::SetWrapMode(int mode) {
  // The clamped mode is stored in the options, then applied to every document.
  Options().Wrap = qBound(0, mode, 2);
  for (TDocumentForm *doc : std::as_const(m_documents)) {
    doc->Record().WrapMode = quint8(Options().Wrap);
    ApplyWrapMode(*doc);
  }
}

void TDocumentList::ReopenPreviousDocuments() {
  const std::unique_ptr<QSettings> s = OpenSettings();
  const QString key = QStringLiteral("ReloadDocuments");
  // Without a stored value the first listed file is activated.
  const int activate = ReadInt(*s, key, QStringLiteral("Activate"), 1);
  TDocumentForm *remembered = nullptr;
  // Reads File1, File2 and so on until the first missing or empty entry.
  for (int n = 1;; ++n) {
    const QString name = ReadString(*s, key, QStringLiteral("File%1").arg(n));
    if (name.isEmpty())
      break;
    OpenDocument(name, FormatFromExtension(name), false, false);
    if (n == activate && !m_documents.isEmpty())
      remembered = m_documents.last();
  }
  if (remembered)
    Activate(remembered);
}

void TDocumentList::SaveReloadList() const {
  const std::unique_ptr<QSettings> s = OpenSettings();
  const QString key = QStringLiteral("ReloadDocuments");
  // Removing the group drops stale entries from a longer earlier list.
  s->remove(key);
  int n = 0;
  for (TDocumentForm *doc : std::as_const(m_documents)) {
    // Untitled documents are skipped and n counts only written ones, so numbering stays
    // contiguous: [Document1, a.rtf (active), b.rtf] gives File1=a.rtf, File2=b.rtf, Activate=1;
    // with an untitled active document no Activate is written.
    if (IsUntitled(doc))
      continue;
    ++n;
    WriteString(*s, key, QStringLiteral("File%1").arg(n), doc->FileName());
    if (doc == m_active)
      WriteInt(*s, key, QStringLiteral("Activate"), n);
  }
}

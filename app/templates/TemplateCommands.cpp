/*
 * Wires the template commands: saving the active document as a named template or as "Normal",
 * removing templates through a dialog, and filling the templates menu each time it opens. A chosen
 * menu entry reads the template's RTF into an empty untitled document, creating one when needed.
 * The result is left unmodified and with no undo history.
 */
#include "app/templates/TemplateCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandIcons.h"
#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/templates/RemoveTemplatesDialog.h"
#include "app/templates/TemplateFolder.h"
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "storage/FileSettings.h"
#include "storage/formats/DocumentSizeLimit.h"
#include "storage/formats/EditorStream.h"
#include "storage/formats/RtfFile.h"
#include "storage/formats/WholeFile.h"
#include "storage/ui/StorageMessages.h"

#include <QInputDialog>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>

namespace {
// The template name under which "Save as Normal" stores the active document.
const QString kNormal = QStringLiteral("Normal");

void saveAsTemplate(TAppContext &context, const QString &name) {
  TDocumentForm *doc = context.documents->Active();
  if (!doc)
    return;
  const bool encrypted = doc->Record().IsEncrypted();
  // A template is plain RTF: an encrypted document's text would lie open.
  if (encrypted &&
      ShowMessage(EscapeAmpersands(doc->FileName()) + QLatin1String(kLineBreak) +
                      QStringLiteral("This document is encrypted, but a template is stored without "
                                     "encryption.\r\nSave it as a template anyway?"),
                  MsgKind::Warning, MsgButtons::YesNo) != MsgResult::Yes)
    return;
  // The encrypted flag is passed on to SaveTemplate once the user has agreed. A false return shows
  // the cannot-save message for the name.
  if (!SaveTemplate(*doc->Editor()->document(), Folders().Templates, name, encrypted,
                    ProgramFileSettings().codePages))
    ShowCannotSave(name);
}

void loadTemplate(TAppContext &context, const QString &path) {
  TDocumentList &docs = *context.documents;
  // An empty untitled document is reused; otherwise NewUntitled runs first, and the active
  // document then takes the template.
  if (!docs.EmptyUntitledDocument())
    docs.NewUntitled();
  TDocumentForm *doc = docs.Active();
  if (!doc)
    return;
  QByteArray rtf;
  std::optional<TDocumentContent> content;
  // Reading, RTF parsing and loading into the editor are chained, so the first failing step stops
  // the rest and one error message covers all three. The read is capped at DocumentByteLimit.
  if (!ReadWholeFile(path, rtf, DocumentByteLimit()) ||
      !(content = RtfContent(rtf, ProgramFileSettings().codePages)) ||
      !LoadIntoEditor(*doc->Editor(), *content, false)) {
    ShowMessage(EscapeAmpersands(path) + QLatin1String(kLineBreak) +
                    QStringLiteral("Cannot load the template!"),
                MsgKind::Error);
    return;
  }
  // A document made from a template starts unchanged, like one made from "Normal".
  doc->Editor()->ClearUndo();
  doc->Editor()->SetModified(false);
  doc->Editor()->setFocus();
  context.refreshCommandState();
}
} // namespace

void ConnectTemplateCommands(TCommandTable &table, TAppContext &context) {
  table.SetHandler(QStringLiteral("ToolsTemplate"), [&context] {
    const QString name = QInputDialog::getText(context.window, QStringLiteral("New Template"),
                                               QStringLiteral("Enter a name for this template"));
    // An empty name, which is also what Cancel returns, saves nothing.
    if (!name.isEmpty())
      saveAsTemplate(context, name);
  });
  table.SetHandler(QStringLiteral("ToolsSaveAsNormal"), [&context] { saveAsTemplate(context, kNormal); });
  table.SetHandler(QStringLiteral("ToolsRemoveTemplate"), [&context] {
    TfrmRemoveTemplates dialog(Folders().Templates, context.window);
    dialog.exec();
  });

  QMenu *menu = context.surface ? context.surface->templatesMenu : nullptr;
  if (!menu)
    return;
  // entries is shared by every run of the aboutToShow handler, so the actions added last time are
  // deleted before the list is built again. QPointer turns any already deleted action into null,
  // and deleting null does nothing.
  auto entries = std::make_shared<QList<QPointer<QAction>>>();
  QObject::connect(menu, &QMenu::aboutToShow, menu, [&context, &table, menu, entries] {
    for (const QPointer<QAction> &a : std::as_const(*entries))
      delete a.data();
    entries->clear();
    const QList<TTemplateEntry> templates = ListTemplates(Folders().Templates);
    // The placeholder entry shows only when the folder holds no templates, and Remove Templates is
    // disabled in that case.
    if (QAction *empty = context.surface->templatesEmpty)
      empty->setVisible(templates.isEmpty());
    if (QAction *remove = table.Command(QStringLiteral("ToolsRemoveTemplate")))
      remove->setEnabled(!templates.isEmpty());
    const QIcon icon = CommandIcon(QStringLiteral("ToolsTemplate"));
    // Each entry goes above the one before: the last listed comes first.
    for (const TTemplateEntry &t : templates) {
      auto *entry = new QAction(icon, EscapeAmpersands(t.name), menu);
      entry->setStatusTip(QStringLiteral("Create a new document from the template: ") +
                          EscapeAmpersands(t.path));
      entry->setObjectName(QStringLiteral("TemplateEntry"));
      const QString path = t.path;
      QObject::connect(entry, &QAction::triggered, menu, [&context, path] { loadTemplate(context, path); });
      // value(0) gives the current first action, or null for an empty menu, in which case
      // insertAction appends the entry.
      menu->insertAction(menu->actions().value(0), entry);
      entries->append(entry);
    }
  });
}

/*
 * Registers a factory for the Catalog tool window that binds its host callbacks to the application
 * context, and installs handlers for the Catalog and Quick View commands. The callbacks route
 * opening, inserting pictures and launching files back to the document list, the active editor and
 * the external opener.
 */
#include "app/catalogs/CatalogCommands.h"

#include "app/catalogs/CatalogWindow.h"
#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "app/docking/DockManager.h"
#include "app/docking/ToolRegistry.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "commands/insert/PictureFile.h"
#include "settings/Options.h"
#include "storage/formats/FormatDispatch.h"

#include <QAction>
#include <QTabWidget>
#include <QUrl>

void ConnectCatalogCommands(TCommandTable &t, TAppContext &context) {
  // Without docking or a document list, no factory or handler is installed.
  if (!context.docking || !context.documents)
    return;
  TAppContext *ctx = &context;
  // The window's Quick View button and the menu command share this one checkable action.
  QAction *quickView = t.Command(QStringLiteral("ToolsCatalogQuickView"));
  RegisterToolFactory(QStringLiteral("Catalog"), [ctx, quickView] {
    TCatalogHost host;
    host.openDocument = [ctx](const QString &path, bool insert, bool reuse) {
      ctx->documents->OpenDocument(path, FormatFromExtension(path), insert, reuse);
    };
    host.insertPicture = [ctx](const QString &path) {
      if (TRichEditPro *editor = ctx->ActiveEditor())
        InsertPictureFile(*editor, path);
    };
    host.openExternally = [ctx](const QString &path) {
      if (ctx->openExternally)
        ctx->openExternally(QUrl::fromLocalFile(path));
    };
    host.openDocuments = [ctx] {
      QList<QPair<QString, QString>> docs;
      // Untitled documents and those without a file name are skipped because a link needs a path;
      // each pair is window title, then file name.
      for (TDocumentForm *doc : ctx->documents->Documents())
        if (!IsUntitled(doc) && !doc->FileName().isEmpty())
          docs.append({doc->windowTitle(), doc->FileName()});
      return docs;
    };
    host.quickView = quickView;
    return new TfrmCatalog(Options().Folders.Catalogs, host);
  });
  t.SetHandler(QStringLiteral("ToolsCatalogs"), [ctx] {
    TDockManager &m = *ctx->docking;
    if (TToolForm *open = FindToolWindow(m, QStringLiteral("Catalog"))) {
      // As the page on show of a strip, the command closes it.
      QTabWidget *strip = m.StripOf(open);
      if (strip && strip->currentWidget() == open && open->isVisible()) {
        open->close();
        return;
      }
    }
    OpenToolWindow(m, QStringLiteral("Catalog"));
  });
  t.SetHandler(QStringLiteral("ToolsCatalogQuickView"),
               [quickView] { Options().CatalogQuickView = quickView->isChecked(); });
  quickView->setChecked(Options().CatalogQuickView);
}

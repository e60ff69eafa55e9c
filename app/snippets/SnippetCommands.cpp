#include "app/snippets/SnippetCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "app/docking/DockManager.h"
#include "app/docking/ToolRegistry.h"
#include "app/snippets/SnippetsWindow.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>

namespace {
// Notes that the next trigger of an action came from its shortcut.
class TShortcutWatch : public QObject {
public:
  using QObject::QObject;
  bool viaShortcut = false;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Shortcut)
      viaShortcut = true;
    return QObject::eventFilter(watched, event);
  }
};

TfrmSnippets *openSnippets(TAppContext &context) {
  return qobject_cast<TfrmSnippets *>(OpenToolWindow(*context.docking, QStringLiteral("Snippets")));
}

// The screen position of the selection start and one line of its text.
void openPopup(TAppContext &context, TRichEditPro *editor) {
  Options().Windows.Snippets.DockHost = 0; // it opens floating, and stays so next time
  TfrmSnippets *w = openSnippets(context);
  if (!w)
    return;
  const QPoint local = editor->GetCharPos(editor->SelStart());
  const QPoint caret = editor->viewport()->mapToGlobal(local);
  double points = editor->textCursor().charFormat().fontPointSize();
  if (points <= 0)
    points = editor->font().pointSizeF();
  const int lineHeight = qRound(points * editor->ScreenLogPixels() / 72.0);
  w->MakePopup(caret, lineHeight);
}
} // namespace

void ConnectSnippetCommands(TCommandTable &t, TAppContext &context) {
  if (!context.docking)
    return;
  TAppContext *ctx = &context;
  RegisterToolFactory(QStringLiteral("Snippets"), [ctx] {
    return new TfrmSnippets(Options().Folders.Snippets, [ctx] { return ctx->ActiveEditor(); });
  });
  t.SetHandler(QStringLiteral("Snippets1"), [ctx] { openSnippets(*ctx); });
  QAction *key = t.Command(QStringLiteral("ToolsSnippets"));
  auto *watch = new TShortcutWatch(key);
  key->installEventFilter(watch);
  t.SetHandler(QStringLiteral("ToolsSnippets"), [ctx, watch] {
    const bool viaShortcut = std::exchange(watch->viaShortcut, false);
    const bool open = FindToolWindow(*ctx->docking, QStringLiteral("Snippets")) != nullptr;
    TRichEditPro *editor = ctx->ActiveEditor();
    // Ctrl+Space in the main window opens the popup; an open window is only
    // brought forward.
    if (viaShortcut && !open && editor && QApplication::activeWindow() == ctx->window)
      openPopup(*ctx, editor);
    else
      openSnippets(*ctx);
  });
}

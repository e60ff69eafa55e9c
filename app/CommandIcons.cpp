/*
 * Maps command names to pictures through a fixed table in which each row names a desktop-theme
 * icon and a widget-style pixmap to fall back on. CommandIcon scans the rows in order for the
 * first one whose command matches. It asks the theme only when ThemeHasActionIcons() is true, and
 * otherwise falls back to the style picture through LazyStylePicture. Names without a row get a
 * null icon.
 */
#include "app/CommandIcons.h"

#include "settings/WidgetStyle.h"

#include <QApplication>
#include <QStyle>

namespace {

// The command field is compared case-sensitively with the name passed to CommandIcon, and several
// commands may share one theme name, as "FilePrintCmd" and "tbiPrint" do.
struct TIconSource {
  const char *command;
  const char *themeName;
  QStyle::StandardPixmap fallback;
};

// This marks rows with no style fallback. SP_CustomBase starts the range Qt reserves for custom
// pixmaps, so no standard pixmap in the table can be mistaken for it.
constexpr QStyle::StandardPixmap kNoPixmap = QStyle::SP_CustomBase;

// clang-format off
const TIconSource kIcons[] = {
  {"FileNewCmd", "document-new", QStyle::SP_FileIcon},
  {"FileOpenCmd", "document-open", QStyle::SP_DialogOpenButton},
  {"FileSaveCmd", "document-save", QStyle::SP_DialogSaveButton},
  {"FileSaveAsCmd", "document-save-as", QStyle::SP_DialogSaveButton},
  {"FileSaveAll", "document-save-all", QStyle::SP_DialogSaveButton},
  {"FileClose", "document-close", QStyle::SP_DialogCloseButton},
  {"FileCloseAll", "window-close", QStyle::SP_DialogCloseButton},
  {"tbiMDIClose", "window-close", QStyle::SP_TitleBarCloseButton},
  {"FileProperties", "document-properties", QStyle::SP_FileDialogInfoView},
  {"FilePrintCmd", "document-print", kNoPixmap},
  {"tbiPrint", "document-print", kNoPixmap},
  {"FilePrintPreviewCmd", "document-print-preview", kNoPixmap},
  {"FileExitCmd", "application-exit", kNoPixmap},
  {"FileDeleteCmd", "edit-delete", QStyle::SP_TrashIcon},
  {"FileRefreshCmd", "view-refresh", QStyle::SP_BrowserReload},
  {"EditUndoCmd", "edit-undo", QStyle::SP_ArrowBack},
  {"EditRedoCmd", "edit-redo", QStyle::SP_ArrowForward},
  {"EditCutCmd", "edit-cut", kNoPixmap},
  {"EditCopyCmd", "edit-copy", kNoPixmap},
  {"EditPasteCmd", "edit-paste", kNoPixmap},
  {"EditDelCmd", "edit-clear", QStyle::SP_LineEditClearButton},
  {"EditSelectAllCmd", "edit-select-all", kNoPixmap},
  {"EditFindCmd", "edit-find", QStyle::SP_FileDialogContentsView},
  {"EditReplaceCmd", "edit-find-replace", kNoPixmap},
  {"EditOptionsCmd", "preferences-system", kNoPixmap},
  {"EditFullScreen", "view-fullscreen", QStyle::SP_TitleBarMaxButton},
  {"tbiFullScreenRestore", "view-restore", QStyle::SP_TitleBarNormalButton},
  {"EditNormalZoom", "zoom-original", kNoPixmap},
  {"EditLarger", "zoom-in", kNoPixmap},
  {"EditSmaller", "zoom-out", kNoPixmap},
  {"EditBold", "format-text-bold", kNoPixmap},
  {"EditItalic", "format-text-italic", kNoPixmap},
  {"EditUnderLine", "format-text-underline", kNoPixmap},
  {"EditStrikeout", "format-text-strikethrough", kNoPixmap},
  {"EditAlignLeft", "format-justify-left", kNoPixmap},
  {"EditCenter", "format-justify-center", kNoPixmap},
  {"EditAlignRight", "format-justify-right", kNoPixmap},
  {"EditJustify", "format-justify-fill", kNoPixmap},
  {"EditIncrease", "format-indent-more", kNoPixmap},
  {"EditDecrease", "format-indent-less", kNoPixmap},
  {"ToolsSpell", "tools-check-spelling", kNoPixmap},
  {"InsertPicture", "insert-image", kNoPixmap},
  {"InsertHyperlink", "insert-link", kNoPixmap},
  {"InsertTable", "insert-table", kNoPixmap},
  {"tbiTable", "insert-table", kNoPixmap},
  {"ToolsSend", "mail-send", kNoPixmap},
  {"ToolsSendPlain", "mail-message-new", kNoPixmap},
  {"ToolsBook", "x-office-address-book", kNoPixmap},
  {"FileHelpCmd", "help-contents", QStyle::SP_DialogHelpButton},
  {"HelpAboutCmd", "help-about", QStyle::SP_MessageBoxInformation},
  {"WebPageCmd", "go-home", QStyle::SP_DirHomeIcon},
  {"ToolsExecute", "system-run", QStyle::SP_MediaPlay},
};
// clang-format on

} // namespace

QIcon CommandIcon(const QString &commandName) {
  for (const TIconSource &source : kIcons) {
    if (commandName != QLatin1String(source.command))
      continue;
    // When theme action icons are off, themed stays null and the style fallback decides the
    // result.
    const QIcon themed =
        ThemeHasActionIcons() ? QIcon::fromTheme(QString::fromLatin1(source.themeName)) : QIcon();
    // The themed icon is returned as it is, even when null, in three cases: it is usable, the row
    // has no fallback, or no application object exists yet. For example, "FilePrintCmd" without a
    // theme icon gives a null icon, while "FileSaveCmd" gets the style's save-button picture.
    if (!themed.isNull() || source.fallback == kNoPixmap || !qApp)
      return themed;
    return LazyStylePicture(source.fallback);
  }
  // This is reached when no row matches, as for "FileNewWindowCmd".
  return {};
}

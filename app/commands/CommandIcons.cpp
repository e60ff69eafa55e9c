#include "app/commands/CommandIcons.h"

#include "app/window/DeferredIconEngine.h"

#include "app/window/WidgetStyle.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QStandardPaths>
#include <QStyle>

namespace {

// Where the desktop's icon theme has no picture (or there is no desktop at
// all), this freely licensed theme from the distribution supplies it; build.sh
// installs it. Every name of the tables below is one of its pictures.
constexpr const char *kFallbackTheme = "breeze";

constexpr QStyle::StandardPixmap kNoPixmap = QStyle::SP_CustomBase;

struct TIconSource {
  const char *command;
  const char *themeName;
  QStyle::StandardPixmap fallback = kNoPixmap; // the style's picture when no theme has one
};

// clang-format off
const TIconSource kIcons[] = {
  // File
  {"FileNewCmd", "document-new", QStyle::SP_FileIcon},
  {"FileOpenCmd", "document-open", QStyle::SP_DialogOpenButton},
  {"FileNewWindowCmd", "window-new"},
  {"FileSaveCmd", "document-save", QStyle::SP_DialogSaveButton},
  {"FileSaveAsCmd", "document-save-as", QStyle::SP_DialogSaveButton},
  {"FileSaveAll", "document-save-all", QStyle::SP_DialogSaveButton},
  {"FileClose", "document-close", QStyle::SP_DialogCloseButton},
  {"FileCloseAll", "window-close", QStyle::SP_DialogCloseButton},
  {"FileProperties", "document-properties", QStyle::SP_FileDialogInfoView},
  {"FileSecurity", "document-encrypt"},
  {"FileCreateShortcutCmd", "emblem-symbolic-link"},
  {"FilePrintCmd", "document-print"},
  {"tbiPrint", "document-print"},
  {"FilePrintPreviewCmd", "document-print-preview"},
  {"PrintSetup1", "tool_pagelayout"},
  {"FileExitCmd", "application-exit"},
  {"FileDeleteCmd", "edit-delete", QStyle::SP_TrashIcon},
  {"FileRefreshCmd", "view-refresh", QStyle::SP_BrowserReload},
  {"tbiMDIClose", "tab-close", QStyle::SP_TitleBarCloseButton},
  // Edit
  {"EditUndoCmd", "edit-undo", QStyle::SP_ArrowBack},
  {"EditRedoCmd", "edit-redo", QStyle::SP_ArrowForward},
  {"EditCutCmd", "edit-cut"},
  {"EditCopyCmd", "edit-copy"},
  {"EditPasteCmd", "edit-paste"},
  {"EditPasteSpecialCmd", "special_paste"},
  {"EditDelCmd", "edit-clear", QStyle::SP_LineEditClearButton},
  {"EditSelectAllCmd", "edit-select-all"},
  {"EditObject", "dialog-object-properties"},
  {"EditFindCmd", "edit-find", QStyle::SP_FileDialogContentsView},
  {"EditSearchInFiles", "system-search"},
  {"EditFindNextCmd", "go-down-search"},
  {"EditReplaceCmd", "edit-find-replace"},
  {"EditGotoLine", "go-jump"},
  {"EditAddBookmark", "bookmark-new"},
  {"OrganizeBookmarks1", "bookmarks-organize"},
  {"tbiBookmarks", "bookmarks"},
  {"EditOptionsCmd", "configure"},
  {"EditFormatByExample", "edit-paste-style"},
  // View
  {"tbiCustomize", "configure-toolbars"},
  {"tbiCustomize2", "configure-toolbars"},
  {"EditBackColor", "color-fill"},
  {"EditFullScreen", "view-fullscreen", QStyle::SP_TitleBarMaxButton},
  {"tbiFullScreenRestore", "view-restore", QStyle::SP_TitleBarNormalButton},
  {"EditThemes", "preferences-desktop-theme-applications"},
  {"EditPageBorders", "format-border-set-external"},
  {"EditNormalZoom", "zoom-original"},
  {"EditLarger", "zoom-in"},
  {"EditSmaller", "zoom-out"},
  {"EditWordWrap", "text-wrap"},
  {"tbiHandTool", "transform-browse"},
  // Insert
  {"ToolsHeaderFooter", "gnumeric-pagesetup-hf-page"},
  {"InsertDate", "view-calendar-day"},
  {"InsertCharacter", "format-text-symbol"},
  {"InsertFile", "insert-text"},
  {"InsertPicture", "insert-image"},
  {"InsertObject", "object"},
  {"InsertObjectFromFile", "application-x-object"},
  {"InsertEquation", "insert-math-expression"},
  {"InsertTable", "insert-table"},
  {"tbiTable", "insert-table"},
  {"tbiColumns", "object-columns"},
  {"InsertHyperlink", "insert-link"},
  {"EditDeleteHyperlink", "remove-link"},
  {"InsertPageBreak", "insert-page-break"},
  // Format
  {"EditParagraph", "view-list-text"},
  {"Subscript1", "format-text-subscript"},
  {"Superscript1", "format-text-superscript"},
  {"EditFontCmd", "font"},
  {"EditBold", "format-text-bold"},
  {"EditItalic", "format-text-italic"},
  {"EditUnderLine", "format-text-underline"},
  {"EditStrikeout", "format-text-strikethrough"},
  {"tbiFontColor", "format-text-color"},
  {"tbiFontColor2", "format-text-color"},
  {"tbiMark", "draw-highlight"},
  {"EditAlignLeft", "format-justify-left"},
  {"EditCenter", "format-justify-center"},
  {"EditAlignRight", "format-justify-right"},
  {"EditJustify", "format-justify-fill"},
  {"tbiLineSpacing", "format-line-spacing-normal"},
  {"EditIncrease", "format-indent-more"},
  {"EditDecrease", "format-indent-less"},
  {"tbiBullets", "format-list-unordered"},
  {"EditProtected", "object-locked"},
  // Convert
  {"ConvertUp", "format-text-uppercase"},
  {"ConvertDown", "format-text-lowercase"},
  {"ToTitle1", "format-text-capitalize"},
  {"ClearHTML", "text-html"},
  {"Encrypt1", "document-encrypt"},
  {"Decrypt1", "document-decrypt"},
  // Tools
  {"ToolsSpell", "tools-check-spelling"},
  {"ToolsWordWeb", "accessories-dictionary-symbolic"},
  {"ToolsBrowserPreview", "internet-web-browser"},
  {"ToolsExecute", "system-run", QStyle::SP_MediaPlay},
  {"ToolsSend", "mail-attachment"},
  {"ToolsSendPlain", "mail-send"},
  {"ToolsBook", "x-office-address-book"},
  {"ToolsClipboardManager", "klipper"},
  {"ToolsCatalogs", "view-catalog"},
  {"Snippets1", "code-context"},
  {"ToolsSnippets", "code-context"},
  {"tbiImport", "document-import"},
  {"tbiExport", "document-export"},
  {"tbiVuvuvurOrarevov", "tools-wizard"},
  {"ToolsHTML", "text-html"},
  {"ToolsExportPDF", "application-pdf"},
  {"ToolsWord", "document-edit"},
  {"ToolsSort", "view-sort-ascending"},
  {"ToolsPlugIn", "preferences-plugin"},
  {"ToolsTemplate", "document-save-as-template"},
  // Window
  {"Cascade1", "window-duplicate"},
  {"TileHorizontal1", "view-split-top-bottom"},
  {"TileVertical1", "view-split-left-right"},
  {"FileNext", "window-next"},
  {"FilePrevious", "window-previous"},
  // Help
  {"FileHelpCmd", "help-contents", QStyle::SP_DialogHelpButton},
  {"FileTipOfTheDayCmd", "help-hint"},
  {"WebPageCmd", "go-home", QStyle::SP_DirHomeIcon},
  {"HelpCheckForUpdates", "update-none"},
  {"FileFeedbackCmd", "help-feedback"},
  {"HelpAboutCmd", "help-about", QStyle::SP_MessageBoxInformation},
};
// clang-format on

// Pictures no theme names: a character drawn in the text colour.
struct TGlyphSource {
  const char *command;
  char16_t glyph;
};
const TGlyphSource kGlyphs[] = {{"EditNonprintingSymbols", u'\u00B6'}};

bool fallbackThemeInstalled() {
  static const bool installed = [] {
    for (const QString &folder : QIcon::themeSearchPaths())
      if (QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(kFallbackTheme) +
                            QLatin1String("/index.theme")))
        return true;
    return false;
  }();
  return installed;
}

// Names the fallback theme once. Some platforms (the offscreen one of the
// tests among them) name no icon theme and search only the toolkit's own
// resources; Qt then asks no theme at all, so they get the freedesktop base
// theme, which every theme inherits, and the system's folders.
void prepareThemeLookup() {
  static const bool done = [] {
    QIcon::setFallbackThemeName(QString::fromLatin1(kFallbackTheme));
    if (QIcon::themeName().isEmpty())
      QIcon::setThemeName(QStringLiteral("hicolor"));
    QStringList paths = QIcon::themeSearchPaths();
    bool added = false;
    for (const QString &folder : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory))
      if (!paths.contains(folder) && !paths.contains(QDir::cleanPath(folder))) {
        paths << folder;
        added = true;
      }
    if (added)
      QIcon::setThemeSearchPaths(paths);
    return true;
  }();
  Q_UNUSED(done);
}

// A picture of the icon theme, looked up the first time it is drawn: the
// toolbars ask their buttons' sizes while the main window is built, and a
// lookup then would make the first window wait for the theme to be read.
class TThemeIconEngine : public TDeferredIconEngine {
public:
  TThemeIconEngine(const char *name, QStyle::StandardPixmap fallback)
      : m_name(QString::fromLatin1(name)), m_fallback(fallback) {}

  // Asked while buttons are laid out. The installed fallback theme holds
  // every name of the table, and the style a picture for every standard
  // pixmap, so the answer needs no lookup then.
  bool isNull() override {
    if (!Resolved() && (fallbackThemeInstalled() || m_fallback != kNoPixmap))
      return false;
    return Icon().isNull();
  }
  QString iconName() override { return m_name; }
  QString key() const override { return QStringLiteral("TThemeIconEngine"); }
  QIconEngine *clone() const override { return new TThemeIconEngine(*this); }

private:
  QIcon Resolve() override {
    QIcon icon = QIcon::fromTheme(m_name);
    if (icon.isNull() && m_fallback != kNoPixmap && qApp)
      icon = LazyStylePicture(m_fallback);
    return icon;
  }
  QString m_name;
  QStyle::StandardPixmap m_fallback;
};

class TGlyphIconEngine : public QIconEngine {
public:
  explicit TGlyphIconEngine(char16_t glyph) : m_glyph(glyph) {}

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
    const QPalette palette = QGuiApplication::palette();
    painter->save();
    QFont font = painter->font();
    font.setBold(true);
    font.setPixelSize(qMax(1, rect.height() * 3 / 4));
    painter->setFont(font);
    painter->setPen(
        palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::WindowText));
    painter->drawText(rect, Qt::AlignCenter, QString(QChar(m_glyph)));
    painter->restore();
  }
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }
  QString key() const override { return QStringLiteral("TGlyphIconEngine"); }
  QIconEngine *clone() const override { return new TGlyphIconEngine(*this); }

private:
  char16_t m_glyph;
};

} // namespace

QIcon CommandIcon(const QString &commandName) {
  for (const TGlyphSource &source : kGlyphs)
    if (commandName == QLatin1String(source.command))
      return QIcon(new TGlyphIconEngine(source.glyph));
  for (const TIconSource &source : kIcons) {
    if (commandName != QLatin1String(source.command))
      continue;
    prepareThemeLookup();
    if (ThemeHasActionIcons() || fallbackThemeInstalled())
      return QIcon(new TThemeIconEngine(source.themeName, source.fallback));
    // No theme to ask: the style's picture, or none (the button shows its caption).
    return source.fallback == kNoPixmap || !qApp ? QIcon() : LazyStylePicture(source.fallback);
  }
  return {};
}

#include "app/CommandIcons.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>

namespace {

// Whether the icon theme may hold pictures of actions. Without a desktop
// naming one the theme is "hicolor", which holds application icons only:
// asking it for an action finds nothing, yet the first question makes Qt load
// its picture plug-ins and check every folder of the theme, a large part of
// the time the main window takes to appear.
bool ThemeHasActionIcons() {
  static const bool has = [] {
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != QLatin1String("hicolor");
  }();
  return has;
}

// The style's own pictures of those it shows when the icon theme has none,
// read straight from the toolkit's resources: asking the style for them would
// consult the icon theme first.
struct TBuiltInPicture {
  QStyle::StandardPixmap pixmap;
  const char *stem;
  int sizes[2]; // toolbar and menu sizes; larger ones are decoded for nothing
};

// clang-format off
const TBuiltInPicture kBuiltInPictures[] = {
  {QStyle::SP_FileIcon, "file", {16, 32}},
  {QStyle::SP_DialogOpenButton, "standardbutton-open", {16, 32}},
  {QStyle::SP_DialogSaveButton, "standardbutton-save", {16, 32}},
  {QStyle::SP_DialogCloseButton, "standardbutton-close", {16, 32}},
  {QStyle::SP_DialogHelpButton, "standardbutton-help", {16, 32}},
  {QStyle::SP_TitleBarCloseButton, "closedock", {16, 32}},
  {QStyle::SP_TitleBarMaxButton, "titlebar-max", {16, 32}},
  {QStyle::SP_TitleBarNormalButton, "normalizedockup", {16, 32}},
  {QStyle::SP_FileDialogInfoView, "fileinfo", {16, 32}},
  {QStyle::SP_FileDialogContentsView, "filecontents", {16, 32}},
  {QStyle::SP_TrashIcon, "trash", {16, 32}},
  {QStyle::SP_BrowserReload, "refresh", {24, 32}},
  {QStyle::SP_ArrowBack, "left", {16, 32}},
  {QStyle::SP_ArrowForward, "right", {16, 32}},
  {QStyle::SP_LineEditClearButton, "cleartext", {16, 32}},
  {QStyle::SP_MediaPlay, "media-play", {16, 32}},
};
// clang-format on

// Null when the toolkit does not carry the picture.
QIcon BuiltInPicture(QStyle::StandardPixmap pixmap) {
  for (const TBuiltInPicture &picture : kBuiltInPictures) {
    if (picture.pixmap != pixmap)
      continue;
    QIcon icon;
    for (int size : picture.sizes) {
      const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                               .arg(QLatin1String(picture.stem))
                               .arg(size);
      if (!QFile::exists(path))
        return {};
      icon.addFile(path, QSize(size, size));
    }
    return icon;
  }
  return {};
}

// A picture of the widget style, fetched the first time it is drawn. The style
// reads several image files per picture; doing that for every command while the
// main window is built would hold up its first appearance for nothing, since most
// of the pictures are only seen once a menu opens.
class TStyleIconEngine : public QIconEngine {
public:
  explicit TStyleIconEngine(QStyle::StandardPixmap pixmap) : m_pixmap(pixmap) {}

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // The style has a picture for every standard pixmap.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("TStyleIconEngine"); }
  QIconEngine *clone() const override { return new TStyleIconEngine(*this); }

private:
  const QIcon &Icon() {
    if (!m_resolved) {
      if (!ThemeHasActionIcons())
        m_icon = BuiltInPicture(m_pixmap);
      if (m_icon.isNull())
        m_icon = QApplication::style()->standardIcon(m_pixmap);
      m_resolved = true;
    }
    return m_icon;
  }
  QStyle::StandardPixmap m_pixmap;
  QIcon m_icon;
  bool m_resolved = false;
};

struct TIconSource {
  const char *command;
  const char *themeName;
  QStyle::StandardPixmap fallback;
};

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
    const QIcon themed =
        ThemeHasActionIcons() ? QIcon::fromTheme(QString::fromLatin1(source.themeName)) : QIcon();
    if (!themed.isNull() || source.fallback == kNoPixmap || !qApp)
      return themed;
    return QIcon(new TStyleIconEngine(source.fallback));
  }
  return {};
}

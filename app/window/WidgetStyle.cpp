#include "app/window/WidgetStyle.h"

#include "app/window/DeferredIconEngine.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

namespace {

// The style's own pictures of those the commands show, read straight from the
// toolkit's resources when the icon theme has none: asking the style would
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

// Null when the toolkit does not carry the picture. The format is named, since
// Qt would otherwise load every image plug-in to ask each whether it reads PNG.
QIcon BuiltInPicture(QStyle::StandardPixmap pixmap) {
  for (const TBuiltInPicture &picture : kBuiltInPictures) {
    if (picture.pixmap != pixmap)
      continue;
    QIcon icon;
    for (int size : picture.sizes) {
      QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                              .arg(QLatin1String(picture.stem))
                              .arg(size),
                          "png");
      reader.setAutoDetectImageFormat(false);
      const QImage image = reader.read();
      if (image.isNull())
        return {};
      icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
  }
  return {};
}

// The picture as the style underneath the program's draws it.
QIcon StylePicture(QStyle::StandardPixmap pixmap, Qt::LayoutDirection direction) {
  if (!ThemeHasActionIcons()) {
    const QIcon builtIn = BuiltInPicture(pixmap);
    if (!builtIn.isNull())
      return builtIn;
  }
  const QStyle *style = QApplication::style();
  if (const auto *own = qobject_cast<const TWidgetStyle *>(style))
    style = own->baseStyle();
  QStyleOption option;
  option.direction = direction;
  return style->standardIcon(pixmap, &option);
}

class TLazyPictureEngine : public TDeferredIconEngine {
public:
  TLazyPictureEngine(QStyle::StandardPixmap pixmap, Qt::LayoutDirection direction)
      : m_pixmap(pixmap), m_direction(direction) {}

  // The styles have a picture for every standard pixmap.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("TLazyPictureEngine"); }
  QIconEngine *clone() const override { return new TLazyPictureEngine(*this); }

private:
  QIcon Resolve() override { return StylePicture(m_pixmap, m_direction); }
  QStyle::StandardPixmap m_pixmap;
  Qt::LayoutDirection m_direction;
};

} // namespace

TWidgetStyle::TWidgetStyle(QStyle *base) : QProxyStyle(base) {}

QIcon TWidgetStyle::standardIcon(StandardPixmap pixmap, const QStyleOption *option,
                                 const QWidget *widget) const {
  if (pixmap >= SP_CustomBase)
    return QProxyStyle::standardIcon(pixmap, option, widget);
  const Qt::LayoutDirection direction = option   ? option->direction
                                        : widget ? widget->layoutDirection()
                                                 : QGuiApplication::layoutDirection();
  return LazyStylePicture(pixmap, direction);
}

QString WidgetStyleKey(const QStyle *style) {
  if (const auto *own = qobject_cast<const TWidgetStyle *>(style))
    style = own->baseStyle();
  return style ? style->name() : QString();
}

QIcon LazyStylePicture(QStyle::StandardPixmap pixmap, Qt::LayoutDirection direction) {
  return QIcon(new TLazyPictureEngine(pixmap, direction));
}

bool ThemeHasActionIcons() {
  static const bool has = [] {
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != QLatin1String("hicolor");
  }();
  return has;
}

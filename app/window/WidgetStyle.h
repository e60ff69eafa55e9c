#pragma once

#include <QIcon>
#include <QProxyStyle>

// The program's widget style: a Qt style whose standard pictures are read the
// first time they are drawn. Toolbars and the menu bar ask for pictures as
// they are built that are rarely shown (their overflow arrows), and the first
// picture Qt reads makes it load every image plug-in, which would hold up the
// main window's first appearance.
class TWidgetStyle : public QProxyStyle {
  Q_OBJECT
public:
  // Takes over base, a style made by QStyleFactory.
  explicit TWidgetStyle(QStyle *base);

  QIcon standardIcon(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                     const QWidget *widget = nullptr) const override;
};

// The key of the style the program paints with ("fusion", "windows"): the one
// underneath when it is a TWidgetStyle.
QString WidgetStyleKey(const QStyle *style);

// A picture of the application's style, read the first time it is drawn.
QIcon LazyStylePicture(QStyle::StandardPixmap pixmap, Qt::LayoutDirection direction = Qt::LeftToRight);

// Whether the desktop's icon theme may hold pictures of actions. Without a
// desktop naming one the theme is "hicolor", which holds application icons
// only: asking it for an action finds nothing, yet the first question makes Qt
// check every folder of the theme.
bool ThemeHasActionIcons();

#include "app/commands/CommandIcons.h"
#include "app/commands/CommandTable.h"
#include "app/commands/MenuBuilder.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

// Pictures of the commands on a machine without a desktop icon theme: the
// icon theme the program falls back on (installed by build.sh) supplies them.
namespace {

struct TSurfaceFixture {
  QMainWindow window;
  TCommandTable table{&window};
  TCommandSurface surface = BuildCommandSurface(&window, table);
};

// True when the picture at the toolbar size has something drawn in it.
bool Drawn(const QIcon &icon) {
  if (icon.isNull())
    return false;
  const QImage image = icon.pixmap(QSize(22, 22)).toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0)
        return true;
  return false;
}

bool FallbackThemeInstalled() {
  for (const QString &folder : QIcon::themeSearchPaths())
    if (QFileInfo::exists(folder + QStringLiteral("/breeze/index.theme")))
      return true;
  return false;
}

} // namespace

class TestCommandIcons : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    // Icon lookups start with the first command's picture.
    CommandIcon(QStringLiteral("FileNewCmd"));
    QVERIFY2(FallbackThemeInstalled(), "the breeze icon theme is missing: ./build.sh installs it");
  }

  // Every item of the five toolbars and of the full-screen toolbar, shown or
  // hidden, has a picture, so that no button shows a bare caption.
  void everyToolbarItemHasAPicture() {
    TSurfaceFixture f;
    const QList<QToolBar *> bars = {f.surface.standardBar, f.surface.formatBar,   f.surface.insertBar,
                                    f.surface.mailBar,     f.surface.advancedBar, f.surface.fullScreenBar};
    QStringList bare;
    int buttons = 0;
    for (QToolBar *bar : bars) {
      for (QAction *item : bar->actions()) {
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(item));
        if (!button)
          continue; // separators and the font and zoom boxes
        ++buttons;
        if (!Drawn(button->icon()))
          bare << bar->objectName() + QLatin1Char('/') + item->objectName();
      }
    }
    QVERIFY(buttons > 60);
    QCOMPARE(bare, QStringList());
  }

  // A command that claims a picture has one: each name of the icon table is
  // found in the theme.
  void everyCommandWithAPictureDrawsIt() {
    TSurfaceFixture f;
    QStringList empty;
    int pictures = 0;
    for (QAction *command : f.table.Commands()) {
      if (command->icon().isNull())
        continue;
      ++pictures;
      if (!Drawn(command->icon()))
        empty << command->objectName();
    }
    QVERIFY(pictures > 100);
    QCOMPARE(empty, QStringList());
  }
};

QTEST_MAIN(TestCommandIcons)
#include "tst_commandicons.moc"

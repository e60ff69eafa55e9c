#include "app/MainForm.h"
#include "app/window/Themes.h"
#include "app/window/WidgetStyle.h"

#include <QApplication>
#include <QFile>
#include <QStyleFactory>
#include <QToolBar>
#include <QtTest>

namespace {
// Whether one of Qt's plug-ins of a kind has been loaded into this process.
bool PlugInLoaded(const char *kind) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly))
    return false;
  return maps.readAll().contains(kind);
}
bool ImagePlugInLoaded() { return PlugInLoaded("/imageformats/"); }
// Loaded with the first picture read from the icon theme.
bool IconEnginePlugInLoaded() { return PlugInLoaded("/iconengines/"); }

QImage Picture(const QIcon &icon) {
  return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}
} // namespace

// Work the main window leaves until it has appeared.
class TestStartupWork : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Must run first: a picture read anywhere in the process loads the plug-ins.
  void buildingTheWindowLoadsNoImagePlugIn() {
    ApplyThemeStyle(QString());
    QVERIFY(!ImagePlugInLoaded());
    QVERIFY(!IconEnginePlugInLoaded());
    TMainForm form;
    QVERIFY(!ImagePlugInLoaded());
    // The toolbar pictures are read from the icon theme when first drawn.
    QVERIFY(!IconEnginePlugInLoaded());
    QVERIFY(!form.findChild<QToolBar *>(QStringLiteral("tbFormat"))->sizeHint().isEmpty());
    QVERIFY(!IconEnginePlugInLoaded());
  }

  void standardPicturesAreTheStylesOnceDrawn() {
    ApplyThemeStyle(QString());
    const QStyle *style = QApplication::style();
    QVERIFY(qobject_cast<const TWidgetStyle *>(style));
    QCOMPARE(WidgetStyleKey(style), QStringLiteral("fusion"));
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (QStyle::StandardPixmap pixmap :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxWarning, QStyle::SP_DirIcon}) {
      const QImage lazy = Picture(style->standardIcon(pixmap));
      QVERIFY(!lazy.isNull());
      QCOMPARE(lazy, Picture(fusion->standardIcon(pixmap)));
    }
  }

  void themeStyleChangesTheStyleUnderneath() {
    ApplyThemeStyle(QStringLiteral("OfficeXP"));
    QCOMPARE(WidgetStyleKey(QApplication::style()), QStringLiteral("windows"));
    QVERIFY(!Picture(QApplication::style()->standardIcon(QStyle::SP_DirIcon)).isNull());
    const QStyle *before = QApplication::style();
    ApplyThemeStyle(QStringLiteral("Dream")); // also Windows: the style stays
    QCOMPARE(QApplication::style(), before);
    ApplyThemeStyle(QStringLiteral("Default"));
    QCOMPARE(WidgetStyleKey(QApplication::style()), QStringLiteral("fusion"));
  }
};

QTEST_MAIN(TestStartupWork)
#include "tst_startupwork.moc"

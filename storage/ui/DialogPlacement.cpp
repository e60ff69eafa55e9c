/*
 * Positions a dialog over the first visible main window, or over the primary screen's available
 * area.
 */
#include "storage/ui/DialogPlacement.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

void CentreOnMainWindow(QWidget *dialog) {
  // The size is fixed first so that rect() gives the final size used for centring.
  dialog->adjustSize();
  QRect area;
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow *>(w) && w->isVisible()) {
      area = w->frameGeometry();
      break;
    }
  }
  // Without a screen as well, the dialog stays where Qt placed it.
  if (area.isNull()) {
    if (QScreen *screen = QGuiApplication::primaryScreen())
      area = screen->availableGeometry();
  }
  if (!area.isNull())
    dialog->move(area.center() - dialog->rect().center());
}

/*
 * Starts a Qt application with one titled main window and runs its event loop until it quits.
 */
#include "app/Startup.h"

#include <QApplication>
#include <QMainWindow>

int RunScribora(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Scribora"));
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("Document1 - Scribora"));
  w.show();
  return app.exec();
}

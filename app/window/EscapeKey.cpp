#include "app/window/EscapeKey.h"

#include <QMainWindow>
#include <QTimer>

bool RunEscapeAction(QMainWindow *window, int escAction) {
  switch (escAction) {
  case 1:
    // Closing asks to save changes: not from inside the key's own handling.
    QTimer::singleShot(0, window, &QWidget::close);
    return true;
  case 2: window->showMinimized(); return true;
  default: return false;
  }
}

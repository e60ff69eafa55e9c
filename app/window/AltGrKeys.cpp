#include "app/window/AltGrKeys.h"

#include <QKeyEvent>

bool TypesAltGrCharacter(const QKeyEvent &event) {
  const Qt::KeyboardModifiers m = event.modifiers();
  const bool altGr =
      m.testFlag(Qt::GroupSwitchModifier) || (m.testFlag(Qt::ControlModifier) && m.testFlag(Qt::AltModifier));
  if (!altGr)
    return false;
  // Ctrl+Alt+V without a layout character arrives with a control code or no text.
  const QString text = event.text();
  if (text.isEmpty())
    return false;
  for (const QChar c : text)
    if (!c.isPrint())
      return false;
  return true;
}

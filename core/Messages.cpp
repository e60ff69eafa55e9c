/*
 * Sends every message either to a handler set through SetMessageHandler or, when none is set, to a
 * modal QMessageBox built from the request. The handler lives in a function-local static, so it
 * exists on first use and every caller shares it. ShowMessage and AskYesNoDefaultNo only build the
 * request and choose the route.
 */
#include "core/Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace {
MessageHandler &handler() {
  static MessageHandler h;
  return h;
}

// Maps the kind to an icon and the button set to standard buttons, shows the box over the active
// window and turns the pressed button back into a MsgResult.
MsgResult showBox(const MessageRequest &r) {
  QMessageBox::Icon icon = QMessageBox::Information;
  switch (r.kind) {
  case MsgKind::Error: icon = QMessageBox::Critical; break;
  case MsgKind::Warning: icon = QMessageBox::Warning; break;
  case MsgKind::Information: icon = QMessageBox::Information; break;
  case MsgKind::Confirmation: icon = QMessageBox::Question; break;
  }
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  if (r.buttons == MsgButtons::YesNo)
    buttons = QMessageBox::Yes | QMessageBox::No;
  else if (r.buttons == MsgButtons::YesNoCancel)
    buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  QString text = r.text;
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  // Undoes EscapeAmpersands: the box shows plain text, so a doubled "&" would otherwise be shown
  // twice.
  text.replace(QLatin1String("&&"), QLatin1String("&"));
  QMessageBox box(icon, r.caption.isEmpty() ? QStringLiteral("Scribora") : r.caption, text, buttons,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  if (r.defaultNo && r.buttons != MsgButtons::Ok)
    box.setDefaultButton(QMessageBox::No);
  switch (box.exec()) {
  case QMessageBox::Yes: return MsgResult::Yes;
  case QMessageBox::No: return MsgResult::No;
  case QMessageBox::Cancel: return MsgResult::Cancel;
  // Any other result (the box closed without Yes, No or Cancel) gives Ok for an Ok box and Cancel
  // for a question.
  default: return r.buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
  }
}
} // namespace

MsgResult ShowMessage(const QString &text, MsgKind kind, MsgButtons buttons, const QString &caption) {
  const MessageRequest r{text, kind, buttons, caption};
  // An empty std::function tests false, so clearing the handler falls back to the message box.
  if (handler())
    return handler()(r);
  return showBox(r);
}

MsgResult AskYesNoDefaultNo(const QString &text, const QString &caption) {
  MessageRequest r{text, MsgKind::Confirmation, MsgButtons::YesNo, caption};
  r.defaultNo = true;
  if (handler())
    return handler()(r);
  return showBox(r);
}

MessageHandler SetMessageHandler(MessageHandler h) {
  // The current handler is moved out before the new one is stored, so the caller gets it back and
  // can restore it later.
  MessageHandler old = std::move(handler());
  handler() = std::move(h);
  return old;
}

QString EscapeAmpersands(const QString &name) {
  QString s = name;
  s.replace(QLatin1Char('&'), QLatin1String("&&"));
  return s;
}

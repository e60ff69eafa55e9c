#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// The SMTP password of a login. Kept in memory for the run once asked (wiped
// at exit), in the desktop's Secret Service when the user ticks "Remember
// password", never in the settings or any file of the program.
namespace MailPassword {
// The password for user at host: from memory, the Secret Service, or asked
// with a prompt (parent: its owner). Empty with ok false when the user
// cancelled.
QByteArray Get(const QString &user, const QString &host, int port, QWidget *parent, bool &ok);
// A login the server refused: the password is asked again next time and the
// remembered one is dropped.
void Forget(const QString &user, const QString &host, int port);
// Wipes what memory holds.
void WipeAll();
// Whether the Secret Service can be reached (false: the prompt only).
bool KeyringAvailable();
} // namespace MailPassword

#pragma once

#include <QString>

// The desktop's own mail program, reached through xdg-email: its compose
// window opens with the file attached or the text as the body. Arguments go
// as a list, never through a shell. Silent when xdg-email cannot be started.
bool MailFileWithDesktopMailer(const QString &path);
bool MailTextWithDesktopMailer(const QString &text);

// Whether a file can be handed to xdg-email by its own name: xdg-email
// passes names through its shell code unquoted, so only plain names go
// directly; others are sent as a copy.
bool SafeForDesktopMailer(const QString &path);

// How much text can go as one command-line argument.
inline constexpr int kMaxDesktopMailerBody = 100000;

// A private folder for a copy handed to the desktop's mail program. The mail
// program reads it after xdg-email returns, so it stays until the next start,
// when RemoveOldDesktopMailerFolders clears the ones left.
QString NewDesktopMailerFolder();
void RemoveOldDesktopMailerFolders();

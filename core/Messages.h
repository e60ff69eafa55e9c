#pragma once

#include <QString>
#include <functional>

// Modal message boxes of the program. Every message goes through ShowMessage so
// that headless runs (conversion, tests) can route them elsewhere.
enum class MsgKind { Error, Warning, Information, Confirmation };
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgResult { Ok, Yes, No, Cancel };

struct MessageRequest {
  QString text;
  MsgKind kind;
  MsgButtons buttons;
  QString caption;
  // Yes/No questions whose safe answer is No: Enter answers No.
  bool defaultNo = false;
};

using MessageHandler = std::function<MsgResult(const MessageRequest &)>;

MsgResult ShowMessage(const QString &text, MsgKind kind, MsgButtons buttons = MsgButtons::Ok,
                      const QString &caption = QString());

// A confirmation with Yes and No where No is the default button.
MsgResult AskYesNoDefaultNo(const QString &text, const QString &caption = QString());

// Replaces the handler (an empty handler restores the message boxes); returns the old one.
MessageHandler SetMessageHandler(MessageHandler handler);

// A file or other user-given name put into a message or a menu caption: "&"
// doubled so it is not taken for an accelerator marker. The message box shows
// its text as plain text and turns "&&" back into "&".
QString EscapeAmpersands(const QString &name);

// The line break inside message texts.
inline constexpr const char *kLineBreak = "\r\n";

#pragma once

#include "storage/encoding/TextEncoding.h"

#include <QString>

#include <functional>
#include <optional>

// What readers and writers follow besides the document: the text settings and
// how to ask the user. The program passes its own settings and dialogs; a
// caller without a window (`scribora --convert`) passes fixed answers.
struct TFileSettings {
  // The TextEncoding setting: 0 detect on load and keep on save, 1 to 5 that
  // encoding, 6 ask with chooseEncoding every time.
  int textEncoding = EncodingAuto;
  TCodePages codePages;
  // The passphrase of an encrypted file being read; empty cancels the read.
  std::function<QString()> askPassphrase;
  // The encoding to read or write text in, offered `current`; nothing cancels.
  std::function<std::optional<quint8>(const QString &caption, quint8 current)> chooseEncoding;
};

// The program's: the settings, the passphrase prompt and the encoding dialog.
TFileSettings ProgramFileSettings();

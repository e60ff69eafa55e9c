/*
 * Builds the settings for the interactive program: the stored encoding and code pages, with the
 * real passphrase prompt and encoding dialog as callbacks.
 */
#include "storage/FileSettings.h"

#include "settings/Options.h"
#include "storage/ui/EncodingDialog.h"
#include "storage/ui/PassphraseDialog.h"

TFileSettings ProgramFileSettings() {
  TFileSettings s;
  s.textEncoding = Options().TextEncoding;
  s.codePages = ConfiguredCodePages();
  s.askPassphrase = &AskPassphrase;
  s.chooseEncoding = &ChooseEncoding;
  return s;
}

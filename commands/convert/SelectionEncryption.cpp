/*
 * Encrypts and decrypts the editor's selection as text. Encrypt takes the selection without
 * pictures, encodes it in the ANSI code page, enciphers it with SelectionCipher::Cfb8 and replaces
 * the selection with the Base64; Decrypt reads the Base64 groups, deciphers them with a passphrase
 * and decodes the bytes in the same code page. Passphrases, keys and plaintext are overwritten as
 * soon as each has been used.
 */
#include "commands/convert/SelectionEncryption.h"

#include "commands/convert/SelectionCipher.h"
#include "core/CodePage.h"
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "storage/etf/EtfCipher.h"
#include "storage/ui/PassphraseDialog.h"

using SelectionCipher::TDirection;

namespace {

void WipeString(QString &s) {
  // Filling with zeros before clearing overwrites the characters in the string's buffer instead of
  // only dropping them.
  s.fill(QChar(0));
  s.clear();
}

// The selection as it is enciphered: pictures have no place in the bytes.
QString SelectionForCipher(const TRichEditPro &editor) {
  QString text = editor.SelText();
  text.remove(QChar::ObjectReplacementCharacter);
  return text;
}

} // namespace

bool HoldsForeignControls(const QString &text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // Tab, line feed, vertical tab, form feed, carriage return and 7 pass, as characters a
    // document can hold.
    if (u <= 6 || u == 8 || (u >= 14 && u <= 31))
      return true;
  }
  return false;
}

bool EncryptSelection(TRichEditPro &editor, const QString &ansiCodePage) {
  if (editor.SelLength() == 0)
    return false;
  QString text = SelectionForCipher(editor);
  qsizetype lost = 0;
  // lost counts the characters the code page cannot encode; any loss refuses the whole encryption.
  QByteArray plain = EncodeCodePage(text, ansiCodePage, &lost);
  WipeString(text);
  if (lost > 0) {
    WipeBytes(plain);
    ShowMessage(QStringLiteral("The selected text holds characters that the ANSI code page (%1) cannot "
                               "hold, so they could not be decrypted again.\r\nNothing was encrypted.")
                    .arg(ansiCodePage),
                MsgKind::Warning);
    return false;
  }
  QString passphrase = AskNewPassphrase();
  if (passphrase.isEmpty()) {
    WipeBytes(plain);
    return false;
  }
  // Both directions turn the passphrase into bytes through the given code page, so decrypting
  // needs the code page used to encrypt.
  QByteArray key = PassphraseBytes(passphrase, ansiCodePage);
  WipeString(passphrase);
  const QByteArray cipher = SelectionCipher::Cfb8(key, plain, TDirection::Encrypt);
  WipeBytes(key);
  WipeBytes(plain);
  // Base64 is plain ASCII, so reading it as Latin-1 gives back the same characters.
  editor.SetSelText(QString::fromLatin1(SelectionCipher::ToBase64(cipher)));
  return true;
}

bool DecryptSelection(TRichEditPro &editor, const QString &ansiCodePage) {
  if (editor.SelLength() == 0)
    return false;
  // An empty result means the selection held no full group of four Base64 values.
  const QByteArray cipher = SelectionCipher::FromBase64Groups(editor.SelText());
  if (cipher.isEmpty()) {
    // Nothing to decipher: replacing the selection with nothing would only lose it.
    ShowMessage(QStringLiteral("The selected text holds no encrypted text."), MsgKind::Information);
    return false;
  }
  QString passphrase = AskPassphrase();
  if (passphrase.isEmpty())
    return false;
  QByteArray key = PassphraseBytes(passphrase, ansiCodePage);
  WipeString(passphrase);
  QByteArray plain = SelectionCipher::Cfb8(key, cipher, TDirection::Decrypt);
  WipeBytes(key);
  QString text = DecodeCodePage(plain, ansiCodePage);
  WipeBytes(plain);
  // Only text holding such control characters leads to the question; any answer other than Yes
  // wipes it and leaves the selection as it was.
  if (HoldsForeignControls(text) &&
      AskYesNoDefaultNo(QStringLiteral("The decrypted text holds control characters: the passphrase may be "
                                       "wrong, or the selection is not an encrypted text.\r\nReplace the "
                                       "selection with it anyway?")) != MsgResult::Yes) {
    WipeString(text);
    return false;
  }
  editor.SetSelText(text);
  WipeString(text);
  return true;
}

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// The cipher of encrypted passages: Blowfish keyed with the SHA-1 digest of
// the passphrase's bytes, in 8-bit cipher feedback mode from the enciphered
// zero block, written as Base64 on one line.
namespace SelectionCipher {

enum class TDirection { Encrypt, Decrypt };

// CFB-8 over data; the key schedule and the shift register are wiped before
// returning.
QByteArray Cfb8(QByteArrayView passphraseBytes, QByteArrayView data, TDirection direction);

// Standard Base64, "=" padded, no line breaks.
QByteArray ToBase64(QByteArrayView bytes);

// Reads Base64 as encrypted passages are read: every character outside the
// alphabet and "=" is dropped first; then groups of 4 are decoded, an "="
// ending its group early (one "=" gives 2 bytes, two give 1); characters after
// the last full group are ignored.
QByteArray FromBase64Groups(QStringView text);

} // namespace SelectionCipher

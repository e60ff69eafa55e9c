#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

// The cipher of encrypted .etf files: Blowfish keyed with the SHA-1 digest of
// the passphrase, chained block by block from an enciphered random block R;
// a final partial block is XORed with the next enciphered chain value. The
// output is R, the enciphered data, then its enciphered SHA-1 digest.

inline constexpr int kEtfSaltSize = 8;
inline constexpr int kEtfDigestSize = 20;
inline constexpr int kEtfCipherOverhead = kEtfSaltSize + kEtfDigestSize;

using TEtfSalt = std::array<unsigned char, kEtfSaltSize>;

// The passphrase as stored files know it: 8-bit text in the ANSI code page
// (codePage; an unknown name is taken as windows-1252). Every function here
// takes the passphrase with that code page. Callers wipe the returned bytes
// with WipeBytes after use.
QByteArray PassphraseBytes(const QString &passphrase, const QString &codePage);
void WipeBytes(QByteArray &bytes);

// Appends R, the enciphered source and the enciphered digest to destination.
void EncryptStream(const QString &passphrase, const QString &codePage, QByteArrayView source,
                   QByteArray &destination);
// The same with a given R instead of a random one.
void EncryptStreamWithSalt(const QString &passphrase, const QString &codePage, const TEtfSalt &salt,
                           QByteArrayView source, QByteArray &destination);

// Deciphers source (R, data, digest), appends the data to destination and
// answers whether the digest matches. Input shorter than the overhead fails.
bool DecryptStream(const QString &passphrase, const QString &codePage, QByteArrayView source,
                   QByteArray &destination);

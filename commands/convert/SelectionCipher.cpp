/*
 * Implements the passage cipher and its text form: Cfb8 derives the Blowfish key from the SHA-1
 * digest of the passphrase's bytes and runs 8-bit cipher feedback, ToBase64 writes the result, and
 * FromBase64Groups reads it back. The digest, the hash state, the key schedule, the shift register
 * and the keystream block are overwritten with explicit_bzero before Cfb8 returns.
 */
#include "commands/convert/SelectionCipher.h"

#include <nettle/blowfish.h>
#include <nettle/sha1.h>

#include <cstring>
#include <string.h>

namespace SelectionCipher {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives 0 to 63 for alphabet characters, -2 for "=" and -1 for everything else, which
// FromBase64Groups drops.
int ValueOf(char16_t c) {
  if (c >= 'A' && c <= 'Z')
    return c - 'A';
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 26;
  if (c >= '0' && c <= '9')
    return c - '0' + 52;
  if (c == '+')
    return 62;
  if (c == '/')
    return 63;
  if (c == '=')
    return -2;
  return -1;
}

} // namespace

QByteArray Cfb8(QByteArrayView passphraseBytes, QByteArrayView data, TDirection direction) {
  uint8_t key[SHA1_DIGEST_SIZE];
  sha1_ctx sha;
  sha1_init(&sha);
  sha1_update(&sha, size_t(passphraseBytes.size()),
              reinterpret_cast<const uint8_t *>(passphraseBytes.data()));
  sha1_digest(&sha, SHA1_DIGEST_SIZE, key);
  explicit_bzero(&sha, sizeof sha);
  blowfish_ctx ctx;
  // A weak key still keys the cipher, as the file cipher does.
  blowfish_set_key(&ctx, SHA1_DIGEST_SIZE, key);
  explicit_bzero(key, sizeof key);

  // The register starts as the zero block enciphered once, so encryption and decryption with the
  // same key start from the same state.
  uint8_t reg[BLOWFISH_BLOCK_SIZE] = {};
  blowfish_encrypt(&ctx, BLOWFISH_BLOCK_SIZE, reg, reg);
  uint8_t stream[BLOWFISH_BLOCK_SIZE];
  QByteArray out(data.size(), Qt::Uninitialized);
  const auto *in = reinterpret_cast<const uint8_t *>(data.data());
  auto *to = reinterpret_cast<uint8_t *>(out.data());
  for (qsizetype i = 0; i < data.size(); ++i) {
    // Each byte enciphers the whole register and uses only the first byte of the result.
    blowfish_encrypt(&ctx, BLOWFISH_BLOCK_SIZE, stream, reg);
    const uint8_t result = in[i] ^ stream[0];
    // The ciphertext byte is shifted in: the output when encrypting, the input when decrypting, so
    // both sides shift in the same bytes.
    const uint8_t cipherByte = direction == TDirection::Encrypt ? result : in[i];
    std::memmove(reg, reg + 1, BLOWFISH_BLOCK_SIZE - 1);
    reg[BLOWFISH_BLOCK_SIZE - 1] = cipherByte;
    to[i] = result;
  }
  explicit_bzero(&ctx, sizeof ctx);
  explicit_bzero(reg, sizeof reg);
  explicit_bzero(stream, sizeof stream);
  return out;
}

QByteArray ToBase64(QByteArrayView bytes) {
  QByteArray out;
  // Four characters for every three bytes, rounded up: 4 bytes reserve 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  const auto *b = reinterpret_cast<const uint8_t *>(bytes.data());
  qsizetype i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = (uint32_t(b[i]) << 16) | (uint32_t(b[i + 1]) << 8) | b[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const qsizetype rest = bytes.size() - i;
  if (rest > 0) {
    // One leftover byte gives two characters and "=="; two give three characters and "=".
    const uint32_t v = (uint32_t(b[i]) << 16) | (rest == 2 ? uint32_t(b[i + 1]) << 8 : 0);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

QByteArray FromBase64Groups(QStringView text) {
  QByteArray out;
  out.reserve(text.size() / 4 * 3);
  int group[4];
  int filled = 0;
  for (const QChar ch : text) {
    const int v = ValueOf(ch.unicode());
    if (v == -1)
      continue;
    group[filled++] = v;
    if (filled < 4)
      continue;
    // The count restarts at each full group, so a tail of fewer than 4 values never reaches
    // decoding.
    filled = 0;
    // The characters before the first "=" carry the group's bytes.
    int digits = 0;
    // Counts the values before the first "="; values after it in the group are ignored.
    while (digits < 4 && group[digits] >= 0)
      ++digits;
    uint32_t bits = 0;
    for (int k = 0; k < 4; ++k)
      bits = (bits << 6) | uint32_t(k < digits ? group[k] : 0);
    // Two digits give 1 byte, three give 2 and four give 3; a group with fewer than two digits
    // gives none.
    const int bytes = digits >= 2 ? digits - 1 : 0;
    for (int k = 0; k < bytes; ++k)
      out += char((bits >> (16 - 8 * k)) & 0xFF);
  }
  return out;
}

} // namespace SelectionCipher

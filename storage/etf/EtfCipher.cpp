/*
 * Implements the .etf cipher with Nettle. A TBlowfishChain keys Blowfish with the SHA-1 of the
 * passphrase's code-page bytes and starts its 8-byte chain value at the enciphered salt.
 * EncryptStreamWithSalt writes the salt, enciphers the data in pieces, then enciphers the SHA-1 of
 * the plain data on the same chain. DecryptStream takes the salt from the front of its input,
 * deciphers the data and the stored digest in the same order, and compares that digest with one
 * computed over what it produced.
 */
#include "storage/etf/EtfCipher.h"

#include <nettle/blowfish.h>
#include <nettle/sha1.h>

#include <QRandomGenerator>
#include <QStringEncoder>

#include <cstring>
#include <string.h>

namespace {
// A multiple of kBlock, so only the last piece can end in a partial block and splitting into
// pieces leaves the chain unchanged.
constexpr qsizetype kPieceSize = 8192;
constexpr int kBlock = 8;

// One chain of the cipher; the key schedule and the chain value are wiped
// when it goes out of scope.
class TBlowfishChain {
public:
  TBlowfishChain(const QString &passphrase, const QString &codePage, const unsigned char *salt) {
    QByteArray pass = PassphraseBytes(passphrase, codePage);
    uint8_t key[SHA1_DIGEST_SIZE];
    sha1_ctx sha;
    sha1_init(&sha);
    sha1_update(&sha, size_t(pass.size()), reinterpret_cast<const uint8_t *>(pass.constData()));
    sha1_digest(&sha, SHA1_DIGEST_SIZE, key);
    // The passphrase bytes, the SHA-1 state and the key are wiped as soon as they are used,
    // leaving key material only in m_ctx.
    WipeBytes(pass);
    explicit_bzero(&sha, sizeof sha);
    // A weak key (repeated S-box entries) still keys the cipher; files depend on it.
    blowfish_set_key(&m_ctx, SHA1_DIGEST_SIZE, key);
    explicit_bzero(key, sizeof key);
    // The chain starts as the enciphered salt, so one passphrase gives a different stream for each
    // salt.
    blowfish_encrypt(&m_ctx, kBlock, m_chain, salt);
  }
  ~TBlowfishChain() {
    explicit_bzero(&m_ctx, sizeof m_ctx);
    explicit_bzero(m_chain, sizeof m_chain);
  }
  TBlowfishChain(const TBlowfishChain &) = delete;
  TBlowfishChain &operator=(const TBlowfishChain &) = delete;

  void encipher(const unsigned char *in, unsigned char *out, qsizetype n) {
    // Each block is XORed with the chain value and enciphered; the result is both the output and
    // the next chain value.
    for (; n >= kBlock; n -= kBlock, in += kBlock, out += kBlock) {
      unsigned char x[kBlock];
      for (int i = 0; i < kBlock; ++i)
        x[i] = in[i] ^ m_chain[i];
      blowfish_encrypt(&m_ctx, kBlock, m_chain, x);
      std::memcpy(out, m_chain, kBlock);
    }
    partial(in, out, n);
  }

  void decipher(const unsigned char *in, unsigned char *out, qsizetype n) {
    for (; n >= kBlock; n -= kBlock, in += kBlock, out += kBlock) {
      unsigned char x[kBlock];
      // The inverse: decipher, then XOR with the previous chain value. Copying in to the chain
      // before writing out keeps this correct even when in and out share a buffer.
      blowfish_decrypt(&m_ctx, kBlock, x, in);
      for (int i = 0; i < kBlock; ++i)
        x[i] ^= m_chain[i];
      std::memcpy(m_chain, in, kBlock);
      std::memcpy(out, x, kBlock);
    }
    partial(in, out, n);
  }

private:
  // A final partial block adds no bytes: it is XORed with the enciphered chain value.
  void partial(const unsigned char *in, unsigned char *out, qsizetype r) {
    if (r <= 0)
      return;
    unsigned char next[kBlock];
    // The chain advances once for the partial block, so anything enciphered after it continues
    // from the new value. With 13 bytes, for example, one full block is chained, then 5 bytes are
    // XORed with the next value.
    blowfish_encrypt(&m_ctx, kBlock, next, m_chain);
    std::memcpy(m_chain, next, kBlock);
    for (qsizetype i = 0; i < r; ++i)
      out[i] = in[i] ^ m_chain[i];
  }

  blowfish_ctx m_ctx;
  unsigned char m_chain[kBlock];
};

// SHA-1 of the plain data; DecryptStream compares it to tell a wrong passphrase or damaged data.
void digestOf(QByteArrayView data, unsigned char *digest) {
  sha1_ctx sha;
  sha1_init(&sha);
  sha1_update(&sha, size_t(data.size()), reinterpret_cast<const uint8_t *>(data.data()));
  sha1_digest(&sha, SHA1_DIGEST_SIZE, digest);
}

const unsigned char *bytes(const char *p) { return reinterpret_cast<const unsigned char *>(p); }
unsigned char *bytes(char *p) { return reinterpret_cast<unsigned char *>(p); }
} // namespace

QByteArray PassphraseBytes(const QString &passphrase, const QString &codePage) {
  QStringEncoder enc(codePage.toLatin1().constData());
  // An encoder name that is not valid falls back to windows-1252.
  if (!enc.isValid())
    enc = QStringEncoder("windows-1252");
  return enc.encode(passphrase);
}

void WipeBytes(QByteArray &bytes) {
  if (!bytes.isEmpty())
    explicit_bzero(bytes.data(), size_t(bytes.size()));
  bytes.clear();
}

void EncryptStream(const QString &passphrase, const QString &codePage, QByteArrayView source,
                   QByteArray &destination) {
  TEtfSalt salt;
  // R is drawn from the system random source, so repeated calls give different output for the same
  // input.
  QRandomGenerator::system()->generate(salt.begin(), salt.end());
  EncryptStreamWithSalt(passphrase, codePage, salt, source, destination);
}

void EncryptStreamWithSalt(const QString &passphrase, const QString &codePage, const TEtfSalt &salt,
                           QByteArrayView source, QByteArray &destination) {
  const qsizetype start = destination.size();
  // One resize holds salt, data and digest, so everything is written directly after any bytes
  // destination already held.
  destination.resize(start + kEtfSaltSize + source.size() + kEtfDigestSize);
  unsigned char *out = bytes(destination.data()) + start;
  std::memcpy(out, salt.data(), kEtfSaltSize);
  out += kEtfSaltSize;
  TBlowfishChain chain(passphrase, codePage, salt.data());
  for (qsizetype done = 0; done < source.size(); done += kPieceSize) {
    const qsizetype n = std::min(kPieceSize, source.size() - done);
    chain.encipher(bytes(source.data()) + done, out + done, n);
  }
  unsigned char digest[kEtfDigestSize];
  digestOf(source, digest);
  // The digest is enciphered on the chain state the data left, so it depends on every byte before
  // it.
  chain.encipher(digest, out + source.size(), kEtfDigestSize);
  explicit_bzero(digest, sizeof digest);
}

bool DecryptStream(const QString &passphrase, const QString &codePage, QByteArrayView source,
                   QByteArray &destination) {
  // At least salt plus digest is needed; exactly 28 bytes decode to empty data.
  if (source.size() < kEtfCipherOverhead)
    return false;
  const qsizetype n = source.size() - kEtfCipherOverhead;
  const unsigned char *in = bytes(source.data());
  // The salt is read from the first 8 bytes before in moves past them.
  TBlowfishChain chain(passphrase, codePage, in);
  in += kEtfSaltSize;
  const qsizetype start = destination.size();
  destination.resize(start + n);
  unsigned char *out = bytes(destination.data()) + start;
  for (qsizetype done = 0; done < n; done += kPieceSize)
    chain.decipher(in + done, out + done, std::min(kPieceSize, n - done));
  unsigned char stored[kEtfDigestSize];
  unsigned char actual[kEtfDigestSize];
  chain.decipher(in + n, stored, kEtfDigestSize);
  // The digest covers only the newly appended bytes, not what destination held before.
  digestOf(QByteArrayView(destination).sliced(start), actual);
  // On a mismatch the deciphered bytes stay appended; only the return value tells of the failure.
  return std::memcmp(stored, actual, kEtfDigestSize) == 0;
}

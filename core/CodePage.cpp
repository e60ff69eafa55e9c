#include "core/CodePage.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {
using Flag = QStringConverter::Flag;

template <class Converter> Converter named(const QString &codePage, const char *fallback) {
  Converter c(codePage.toLatin1().constData(), Flag::Stateless);
  if (!c.isValid())
    c = Converter(fallback, Flag::Stateless);
  if (!c.isValid())
    c = Converter("windows-1252", Flag::Stateless);
  return c;
}

// Whole runs are checked at once; only a run that does not read back the same
// is taken apart character by character.
constexpr qsizetype kRun = 4096;

class CodePageWriter {
public:
  CodePageWriter(const QString &codePage, const char *fallback)
      : m_encoder(named<QStringEncoder>(codePage, fallback)),
        m_decoder(named<QStringDecoder>(codePage, fallback)) {}

  void write(QStringView run, QByteArray &out, qsizetype &unmappable) {
    const QByteArray bytes = m_encoder.encode(run);
    if (QString(m_decoder.decode(bytes)) == run) {
      out += bytes;
      return;
    }
    for (qsizetype i = 0; i < run.size();) {
      const qsizetype n = run.at(i).isHighSurrogate() && i + 1 < run.size() ? 2 : 1;
      const QStringView ch = run.sliced(i, n);
      const QByteArray &b = byteFor(ch);
      if (b.isEmpty()) {
        out += '?';
        ++unmappable;
      } else {
        out += b;
      }
      i += n;
    }
  }

private:
  // The bytes of one character, empty when the code page cannot hold it.
  const QByteArray &byteFor(QStringView ch) {
    const QString key = ch.toString();
    auto it = m_known.find(key);
    if (it == m_known.end()) {
      QByteArray b = m_encoder.encode(ch);
      if (QString(m_decoder.decode(b)) != ch)
        b.clear();
      it = m_known.insert(key, b);
    }
    return *it;
  }

  QStringEncoder m_encoder;
  QStringDecoder m_decoder;
  QHash<QString, QByteArray> m_known;
};
} // namespace

QString DecodeCodePage(QByteArrayView bytes, const QString &codePage, const char *fallback) {
  return named<QStringDecoder>(codePage, fallback).decode(bytes);
}

QByteArray EncodeCodePage(const QString &text, const QString &codePage, qsizetype *unmappable,
                          const char *fallback) {
  CodePageWriter writer(codePage, fallback);
  QByteArray out;
  out.reserve(text.size());
  qsizetype lost = 0;
  const QStringView all(text);
  for (qsizetype i = 0; i < all.size();) {
    qsizetype n = qMin(kRun, all.size() - i);
    // A run never ends between the two halves of a surrogate pair.
    if (i + n < all.size() && all.at(i + n - 1).isHighSurrogate())
      --n;
    writer.write(all.sliced(i, n), out, lost);
    i += n;
  }
  if (unmappable)
    *unmappable = lost;
  return out;
}

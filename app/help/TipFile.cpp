/*
 * Turns the tip file into tips. TipLines checks the raw bytes and splits them into decoded,
 * non-blank lines. LoadTips adds the file access and the "not found" fallback, so its list is
 * never empty. ParseTip strips the quotes into bold stretches, and TipIndex wraps any position
 * into the list.
 */
#include "app/help/TipFile.h"

#include "core/CodePage.h"

#include <QFile>

QString TipsNotFoundLine() {
  return QStringLiteral("Unable to show tips. \"%1\" not found!").arg(QLatin1String(kTipFileName));
}

TTip ParseTip(QStringView line) {
  TTip tip;
  tip.text.reserve(line.size());
  bool open = false;
  // Traced: `a "b" c` gives the text `a b c`. The first quote opens the stretch {2, 2} and the
  // second sets its end to 3, so [2, 3) is bold.
  for (const QChar c : line) {
    if (c != QLatin1Char('"')) {
      tip.text.append(c);
      continue;
    }
    if (!open)
      tip.bold.append({tip.text.size(), tip.text.size()});
    else
      tip.bold.last().end = tip.text.size();
    open = !open;
  }
  if (open)
    tip.bold.last().end = tip.text.size();
  // An empty pair of quotes makes no stretch.
  tip.bold.removeIf([](const TTipStretch &s) { return s.end <= s.start; });
  return tip;
}

QStringList TipLines(const QByteArray &bytes, const QString &codePage) {
  // A NUL byte never occurs in text of an 8-bit code page.
  if (bytes.isEmpty() || bytes.size() > kMaxTipFileSize || bytes.contains('\0'))
    return {};
  QStringList tips;
  for (QByteArray line : bytes.split('\n')) {
    if (line.endsWith('\r'))
      line.chop(1);
    if (line.size() > kMaxTipLength)
      line.truncate(kMaxTipLength);
    const QString tip = DecodeCodePage(line, codePage);
    if (!tip.trimmed().isEmpty())
      tips << tip;
  }
  return tips;
}

QStringList LoadTips(const QString &path, const QString &codePage) {
  QFile file(path);
  QStringList tips;
  if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxTipFileSize)
    tips = TipLines(file.read(kMaxTipFileSize + 1), codePage);
  if (tips.isEmpty())
    tips << TipsNotFoundLine();
  return tips;
}

int TipIndex(qint64 stored, int count) {
  // C++ % keeps the sign of the dividend: -1 % 5 is -1, and adding count gives 4.
  const qint64 index = stored % count;
  return int(index < 0 ? index + count : index);
}

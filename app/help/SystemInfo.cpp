/*
 * Turns Qt's system description and the text of /proc/meminfo into the lines the About box shows.
 * ReadMemoryStatus reads the file and ParseMemInfo picks out the total and available memory. The
 * text functions then write the total with thousands separators and the load as a percentage, or
 * return an empty string for an invalid status.
 */
#include "app/help/SystemInfo.h"

#include <QFile>
#include <QLocale>
#include <QSysInfo>

QString SystemLine(const QString &productName, const QString &kernelVersion) {
  // A blank product name becomes "Linux" and a blank kernel drops the kernel part: ("", " 6.1 ")
  // gives "Linux, kernel 6.1".
  const QString name = productName.trimmed().isEmpty() ? QStringLiteral("Linux") : productName.trimmed();
  if (kernelVersion.trimmed().isEmpty())
    return name;
  return name + QStringLiteral(", kernel ") + kernelVersion.trimmed();
}

QString SystemLine() { return SystemLine(QSysInfo::prettyProductName(), QSysInfo::kernelVersion()); }

int TMemoryStatus::LoadPercent() const {
  if (!valid || totalKb <= 0)
    return 0;
  // Used memory is clamped to [0, total], so an available value above the total gives 0 %. For
  // example, total 16000 and available 4000 give 12000 used and 75 %.
  const qint64 used = qBound<qint64>(0, totalKb - availableKb, totalKb);
  return int(100 * used / totalKb);
}

TMemoryStatus ParseMemInfo(const QByteArray &text) {
  TMemoryStatus m;
  bool haveTotal = false, haveAvailable = false;
  for (const QByteArray &line : text.split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon < 0)
      continue;
    const QByteArray key = line.left(colon).trimmed();
    QByteArray value = line.mid(colon + 1).trimmed();
    // "MemTotal:   16314380 kB" gives the key "MemTotal" and the number 16314380.
    if (value.endsWith(" kB"))
      value.chop(3);
    bool ok = false;
    const qint64 number = value.trimmed().toLongLong(&ok);
    // Values that do not parse or are negative are skipped. A repeated key keeps its last value.
    if (!ok || number < 0)
      continue;
    if (key == "MemTotal") {
      m.totalKb = number;
      haveTotal = true;
    } else if (key == "MemAvailable") {
      m.availableKb = number;
      haveAvailable = true;
    }
  }
  // A sum of the parts would overflow long before a real machine's memory does.
  m.valid = haveTotal && haveAvailable && m.totalKb > 0 && m.totalKb < (qint64(1) << 50);
  return m;
}

TMemoryStatus ReadMemoryStatus() {
  QFile file(QStringLiteral("/proc/meminfo"));
  // A file that cannot be opened gives the default status, which is invalid.
  if (!file.open(QIODevice::ReadOnly))
    return {};
  // The file reports its size as 0: read what it gives.
  return ParseMemInfo(file.read(64 * 1024));
}

QString TotalMemoryText(const TMemoryStatus &m) {
  if (!m.valid)
    return {};
  QLocale locale;
  // The C locale writes no thousands separators.
  if (locale.language() == QLocale::C)
    locale = QLocale(QLocale::English, QLocale::UnitedStates);
  // Resets the number options so that an option such as OmitGroupSeparator, which the default
  // locale may carry, cannot drop the separators.
  locale.setNumberOptions(QLocale::DefaultNumberOptions);
  return locale.toString(m.totalKb) + QStringLiteral(" KB");
}

QString MemoryLoadText(const TMemoryStatus &m) {
  return m.valid ? QStringLiteral("%1 %").arg(m.LoadPercent()) : QString();
}

#pragma once

#include <QString>

// What the about box tells of the machine: the system and its memory.

// "Debian GNU/Linux 12 (bookworm), kernel 6.1.0-18-amd64"
QString SystemLine(const QString &productName, const QString &kernelVersion);
QString SystemLine();

struct TMemoryStatus {
  qint64 totalKb = 0;
  qint64 availableKb = 0;
  bool valid = false;
  // 100 × (total − available) / total, 0 to 100.
  int LoadPercent() const;
};

// Reads MemTotal and MemAvailable from the text of /proc/meminfo; invalid
// when either is missing, not a number, or the total is not positive.
TMemoryStatus ParseMemInfo(const QByteArray &text);
TMemoryStatus ReadMemoryStatus();

// "16,314,380 KB" (thousands separated) and "42 %"; empty when unknown.
QString TotalMemoryText(const TMemoryStatus &m);
QString MemoryLoadText(const TMemoryStatus &m);

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The tips of the Tip of the Day window: one tip per line of "Scribora.tip",
// 8-bit text in the ANSI code page. Inside a tip a double quote opens and the
// next one closes a stretch shown in bold; the quotes are not shown.

inline constexpr const char *kTipFileName = "Scribora.tip";
// The only tip when the file cannot be used.
QString TipsNotFoundLine();

// Longer files are not tip files; longer lines are cut.
inline constexpr qsizetype kMaxTipFileSize = 4 * 1024 * 1024;
inline constexpr qsizetype kMaxTipLength = 2000;

// A bold stretch: characters [start, end) of the shown text.
struct TTipStretch {
  qsizetype start = 0;
  qsizetype end = 0;
  bool operator==(const TTipStretch &) const = default;
};

struct TTip {
  QString text;
  QList<TTipStretch> bold;
};

// The shown text of one tip line and its bold stretches; a stretch still open
// at the end of the line runs to the end of the tip.
TTip ParseTip(QStringView line);

// The tips of a tip file's bytes: lines decoded from codePage, blank lines
// skipped, each cut to kMaxTipLength. Empty when the bytes are no tip file
// (empty, too large, or binary).
QStringList TipLines(const QByteArray &bytes, const QString &codePage);

// The tips of the file at path, or the single "not found" line when it is
// missing, unreadable or no tip file.
QStringList LoadTips(const QString &path, const QString &codePage);

// The index of the tip to show for a stored position: any integer wraps into
// [0, count). count must be positive.
int TipIndex(qint64 stored, int count);

/*
 * Maps a passphrase length in characters to the strength label shown to the user, checking the
 * thresholds in ascending order.
 */
#include "storage/etf/EncryptionStrength.h"

QString RateEncryptionStrength(int n) {
  // Up to 4, zero and negatives included, the label quotes the length: 3 gives "bad passphrase - 3
  // character(s)".
  if (n <= 4)
    return QStringLiteral("bad passphrase - %1 character(s)").arg(n);
  if (n <= 6)
    return QStringLiteral("breakable on a powerful PC");
  if (n == 7)
    return QStringLiteral("breakable by companies");
  if (n <= 10)
    return QStringLiteral("breakable by large companies");
  if (n <= 14)
    return QStringLiteral("breakable by major governments");
  if (n <= 23)
    return QStringLiteral("not breakable today");
  if (n <= 40)
    return QStringLiteral("not breakable in 50 years");
  return QStringLiteral("probably not breakable?");
}

#include "editor/tools/LinkTarget.h"

#include <QDir>

namespace {
// Longer than any address a browser keeps.
constexpr int kLongestLink = 32 * 1024;
} // namespace

QUrl LinkTargetUrl(const QString &linkText) {
  const QString text = linkText.trimmed();
  if (text.isEmpty() || text.size() > kLongestLink || text.startsWith(QLatin1Char('-')))
    return {};
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control)
      return {};
  if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
    const QUrl url(QLatin1String("http://") + text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
  }
  if (text.startsWith(QLatin1Char('/')))
    return QUrl::fromLocalFile(QDir::cleanPath(text));
  const QUrl url(text, QUrl::StrictMode);
  // A one-letter scheme is a drive letter of a foreign path, not an address.
  if (!url.isValid() || url.isRelative() || url.scheme().size() < 2)
    return {};
  return url;
}

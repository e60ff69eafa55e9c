/*
 * Reads the size text with the C locale first, so "10.5" always parses, and then with the user's
 * locale, which may accept "10,5". Infinities and NaN are refused with the error message.
 */
#include "editor/formatting/FontSizeText.h"

#include "core/Messages.h"

#include <QLocale>
#include <cmath>

std::optional<double> ParseFontSize(const QString &text) {
  const QString trimmed = text.trimmed();
  bool ok = false;
  double value = QLocale::c().toDouble(trimmed, &ok);
  if (!ok)
    value = QLocale().toDouble(trimmed, &ok);
  if (ok && std::isfinite(value))
    return value;
  ShowMessage(QStringLiteral("'%1' is not a valid floating point value").arg(EscapeAmpersands(text)),
              MsgKind::Error);
  return std::nullopt;
}

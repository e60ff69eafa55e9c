#pragma once

#include <QString>

// A hint is "short|long": the short part is the tool tip, the long part the
// status-bar text. A hint without a bar serves as both.
QString ShortHint(const QString &hint);
QString LongHint(const QString &hint);

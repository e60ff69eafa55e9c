#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// 8-bit text in a named code page ("windows-1252", "IBM437", …). An unknown
// name falls back to `fallback`, and that to windows-1252.
QString DecodeCodePage(QByteArrayView bytes, const QString &codePage, const char *fallback = "windows-1252");

// Characters the code page has no byte for are written as "?", as the
// converters of other word processors do, never as a control character that
// would read back as something else. `unmappable`, when given, receives how
// many characters were replaced.
QByteArray EncodeCodePage(const QString &text, const QString &codePage, qsizetype *unmappable = nullptr,
                          const char *fallback = "windows-1252");

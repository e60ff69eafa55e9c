#pragma once

#include <QList>
#include <QString>

// Finds URLs in a paragraph's text the way automatic URL detection shows
// them: scheme URLs (http, https, ftp, file, mailto, news, telnet, gopher,
// nntp, wais, prospero) and names beginning with "www." or "ftp.".
struct TUrlSpan {
  int start = 0;
  int length = 0;
};

QList<TUrlSpan> FindUrls(const QString &text);

/*
 * Escapes page text and turns the addresses in it into links. EscapeAndLink walks the text and
 * asks MatchAt whether an address starts at each letter. It passes the address through
 * SafeLinkTarget, which allows only listed schemes or a "#" fragment and percent-encodes the rest.
 * Text between links, and each link's visible text, go through EscapeHtml.
 */
#include "export/html/HtmlText.h"

#include "export/html/RtfToHtml.h"

#include <QUrl>

namespace {

bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiAlnum(QChar c) { return IsAsciiLetter(c) || (c >= u'0' && c <= u'9'); }

// Characters of an address after "://" and of "www." addresses.
bool IsUrlChar(QChar c) {
  return IsAsciiAlnum(c) || QStringView(u"%&-./=?_~").contains(c) || c == u':' || c == u'#' || c == u'+' ||
         c == u';' || c == u'@';
}
bool IsMailChar(QChar c) { return IsAsciiAlnum(c) || QStringView(u"-.@_").contains(c); }
bool IsFtpChar(QChar c) { return IsAsciiAlnum(c) || QStringView(u"%-./_~").contains(c); }

// "mailto" is listed so SafeLinkTarget accepts mailto targets; MatchAt's "://" branch excludes it.
const QStringView kSchemes[] = {u"http",   u"https", u"ftp",      u"file", u"gopher", u"nntp",
                                u"telnet", u"news",  u"prospero", u"wais", u"mailto"};

bool AllowedScheme(QStringView scheme) {
  for (QStringView s : kSchemes)
    if (scheme.compare(s, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

struct TMatch {
  qsizetype length = 0;
  QString target;
};

// The address starting at i, if any.
TMatch MatchAt(QStringView t, qsizetype i, const TLinkRules &rules) {
  const auto startsWith = [&](QStringView w) {
    return t.size() - i >= w.size() && t.mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0;
  };
  // An address starts a word only when the character before it is not an ASCII letter or digit.
  const bool wordStart = i == 0 || !(IsAsciiAlnum(t[i - 1]));
  const auto dropFinalDot = [](qsizetype start, qsizetype end, QStringView s) {
    while (end > start && s[end - 1] == u'.')
      --end;
    return end;
  };
  if (rules.httpOnly && wordStart && startsWith(u"http://")) {
    qsizetype end = i + 7;
    while (end < t.size() && !t[end].isSpace() && t[end] != u',' && t[end] != u'<' && t[end] != u'>' &&
           t[end] != u'"')
      ++end;
    if (end > i + 7)
      return {end - i, t.mid(i, end - i).toString()};
  }
  if (!rules.linkSchemes)
    return {};
  if (wordStart && IsAsciiLetter(t[i])) {
    qsizetype s = i;
    while (s < t.size() && IsAsciiLetter(t[s]))
      ++s;
    const QStringView scheme = t.mid(i, s - i);
    if (t.mid(s).startsWith(u"://") && AllowedScheme(scheme) &&
        scheme.compare(u"mailto", Qt::CaseInsensitive) != 0) {
      qsizetype end = s + 3;
      while (end < t.size() && IsUrlChar(t[end]))
        ++end;
      end = dropFinalDot(s + 3, end, t);
      if (end > s + 3)
        return {end - i, t.mid(i, end - i).toString()};
    }
  }
  if (wordStart && startsWith(u"mailto:")) {
    qsizetype end = i + 7;
    while (end < t.size() && IsMailChar(t[end]))
      ++end;
    end = dropFinalDot(i + 7, end, t);
    if (end > i + 7)
      return {end - i, t.mid(i, end - i).toString()};
  }
  const bool plainStart = i == 0 || !(IsAsciiAlnum(t[i - 1]) || t[i - 1] == u'/');
  if (plainStart && startsWith(u"ftp.")) {
    qsizetype end = i + 4;
    while (end < t.size() && IsFtpChar(t[end]))
      ++end;
    end = dropFinalDot(i + 4, end, t);
    if (end > i + 4)
      return {end - i, QStringLiteral("ftp://") + t.mid(i, end - i).toString()};
  }
  if (plainStart && startsWith(u"www.")) {
    qsizetype end = i + 4;
    while (end < t.size() && IsUrlChar(t[end]))
      ++end;
    end = dropFinalDot(i + 4, end, t);
    if (end > i + 4)
      return {end - i, QStringLiteral("http://") + t.mid(i, end - i).toString()};
  }
  return {};
}

} // namespace

QString EscapeHtml(QStringView text) {
  QString out;
  // The spare eighth leaves room for the longer entities.
  out.reserve(text.size() + text.size() / 8);
  for (QChar c : text) {
    switch (c.unicode()) {
    case u'&': out += QLatin1String("&amp;"); break;
    case u'<': out += QLatin1String("&lt;"); break;
    case u'>': out += QLatin1String("&gt;"); break;
    case u'"': out += QLatin1String("&quot;"); break;
    case 0xA0: out += QLatin1String("&nbsp;"); break;
    default:
      // CR and LF fall under this range too, so line breaks never reach the page through this
      // function; tab is kept.
      if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F ||
          (c.unicode() >= 0x80 && c.unicode() < 0xA0))
        break; // control characters have no place on a page
      out += c;
    }
  }
  return out;
}

QString SafeLinkTarget(const QString &address) {
  const QString trimmed = address.trimmed();
  // A fragment keeps only unreserved characters unencoded: "#1-2" stays "#1-2".
  if (trimmed.startsWith(u'#'))
    return QStringLiteral("#") + QString::fromLatin1(QUrl::toPercentEncoding(trimmed.mid(1), "-._~"));
  const qsizetype colon = trimmed.indexOf(u':');
  // Without a colon, or with one at the start, there is no scheme, and a relative address gives an
  // empty target.
  if (colon <= 0 || !AllowedScheme(QStringView(trimmed).left(colon)))
    return QString();
  for (QChar c : QStringView(trimmed).left(colon))
    if (!IsAsciiLetter(c))
      return QString();
  // Reserved characters keep their meaning; everything else (quotes, blanks,
  // angle brackets, non-ASCII) is percent-encoded.
  return QString::fromLatin1(QUrl::toPercentEncoding(trimmed, "!#$&'()*+,/:;=?@[]~%-._"));
}

QString EscapeAndLink(QStringView text, const TLinkRules &rules) {
  // With neither rule set there is nothing to match.
  if (!rules.httpOnly && !rules.linkSchemes)
    return EscapeHtml(text);
  QString out;
  qsizetype plainFrom = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    const QChar c = text[i];
    if (!(c == u'h' || c == u'H' || IsAsciiLetter(c))) {
      ++i;
      continue;
    }
    const TMatch m = MatchAt(text, i, rules);
    if (m.length == 0) {
      ++i;
      continue;
    }
    const QString target = SafeLinkTarget(m.target);
    // A rejected address stays plain text: plainFrom is not moved, so it is escaped with the text
    // around it. The whole match is stepped over so its tail cannot match again.
    if (target.isEmpty()) {
      i += m.length;
      continue;
    }
    // The text between the previous link and this one.
    out += EscapeHtml(text.mid(plainFrom, i - plainFrom));
    out += QLatin1String("<A HREF=\"") + EscapeHtml(target) + QLatin1String("\">") +
           EscapeHtml(text.mid(i, m.length)) + QLatin1String("</A>");
    i += m.length;
    plainFrom = i;
  }
  out += EscapeHtml(text.mid(plainFrom));
  return out;
}

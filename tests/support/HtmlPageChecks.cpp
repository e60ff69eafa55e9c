/*
 * Two checks for a generated HTML page, each returning an empty string when the page passes and a
 * short complaint otherwise. CheckHtmlNesting walks the tags with a stack of open elements,
 * allowing only a fixed set of names and a few nesting rules; TidyComplaints runs the external
 * tidy program on the page and returns the lines it writes to standard error.
 */
#include "tests/support/HtmlPageChecks.h"

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace {

const QSet<QString> &Elements() {
  static const QSet<QString> set{"HTML", "HEAD", "TITLE", "META", "BODY", "B",      "I",   "U",
                                 "SUB",  "SUP",  "S",     "FONT", "A",    "CENTER", "DIV", "BLOCKQUOTE",
                                 "UL",   "LI",   "P",     "BR",   "HR",   "PRE"};
  return set;
}
const QSet<QString> &Blocks() {
  static const QSet<QString> set{"CENTER", "DIV", "BLOCKQUOTE", "UL", "LI", "P", "HR", "PRE"};
  return set;
}
const QSet<QString> &Inline() {
  static const QSet<QString> set{"B", "I", "U", "SUB", "SUP", "S", "FONT", "A"};
  return set;
}

} // namespace

QString CheckHtmlNesting(const QByteArray &page) {
  const QString text = QString::fromUtf8(page);
  if (!text.startsWith(QLatin1String("<!DOCTYPE HTML PUBLIC")))
    return QStringLiteral("no doctype");
  // The lone < and > alternatives catch a bracket outside a tag; such a match has an empty name
  // group and is reported as stray.
  static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z]+)([^<>]*)>|<|>"));
  QList<QString> open;
  // Matching starts after the first '>', so the doctype itself is skipped.
  auto it = tag.globalMatch(text, text.indexOf(u'>') + 1);
  while (it.hasNext()) {
    const auto m = it.next();
    const QString where = QStringLiteral(" at %1").arg(m.capturedStart());
    if (m.captured(2).isEmpty())
      return QStringLiteral("stray angle bracket") + where;
    const QString name = m.captured(2).toUpper();
    if (!Elements().contains(name))
      return QStringLiteral("unknown tag ") + name + where;
    if (m.captured(1).isEmpty()) {
      // A P still open is closed when a block opens, so "<P>a<DIV>" pops P before DIV is pushed; a
      // block inside any open inline element, as in "<B><P>", is an error.
      if (Blocks().contains(name)) {
        if (!open.isEmpty() && open.last() == QLatin1String("P"))
          open.removeLast();
        for (const QString &o : open)
          if (Inline().contains(o))
            return QStringLiteral("block ") + name + QStringLiteral(" inside ") + o + where;
      }
      if (name == QLatin1String("A") && open.contains(QStringLiteral("A")))
        return QStringLiteral("link inside a link") + where;
      if (name == QLatin1String("LI") && (open.isEmpty() || open.last() != QLatin1String("UL")))
        return QStringLiteral("item outside a list") + where;
      // BR, HR and META take no end tag, so they are never pushed.
      if (name != QLatin1String("BR") && name != QLatin1String("HR") && name != QLatin1String("META"))
        open.append(name);
    } else {
      // An end tag other than </P> first closes a P left open, so "<DIV><P>x</DIV>" passes.
      if (name != QLatin1String("P") && !open.isEmpty() && open.last() == QLatin1String("P"))
        open.removeLast();
      if (open.isEmpty() || open.last() != name)
        return QStringLiteral("</") + name + QStringLiteral("> closes ") +
               (open.isEmpty() ? QStringLiteral("nothing") : open.last()) + where;
      open.removeLast();
    }
  }
  if (!open.isEmpty())
    return QStringLiteral("left open: ") + open.join(u' ');
  return QString();
}

QString TidyComplaints(const QByteArray &page) {
  QProcess tidy;
  tidy.start(QStringLiteral("tidy"), {QStringLiteral("-errors"), QStringLiteral("-quiet")});
  if (!tidy.waitForStarted())
    return QStringLiteral("tidy did not start");
  tidy.write(page);
  tidy.closeWriteChannel();
  // Waits up to 60 seconds; lines about copying the name attribute to id are dropped, and an empty
  // result means tidy reported nothing else.
  tidy.waitForFinished(60000);
  QStringList complaints;
  for (const QString &line : QString::fromUtf8(tidy.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts))
    if (!line.contains(QLatin1String("cannot copy name attribute to id")))
      complaints << line;
  return complaints.join(u'\n');
}

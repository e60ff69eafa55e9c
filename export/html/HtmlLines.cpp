/*
 * Collects the page body as markup and text pieces and writes them as UTF-8 lines, each ended by
 * CR LF. Link detection runs on the text pieces only at flush time, once the whole line and the
 * open links around it are known.
 */
#include "export/html/HtmlLines.h"

namespace {
constexpr qsizetype kLongLine = 100;
}

void THtmlLines::Line(const QString &line) {
  m_out += line.toUtf8();
  m_out += "\r\n";
}

void THtmlLines::Markup(const QString &tag) {
  m_pieces.append({true, tag});
  m_length += tag.size();
  // These tags always end the line, whatever its length.
  if (tag == QLatin1String("<BR>") || tag == QLatin1String("<P>") || tag == QLatin1String("</P>") ||
      tag == QLatin1String("<HR>")) {
    flush();
    return;
  }
  // Not after a list's or a link's own tag, so "<UL><LI>" and "<A ...>x</A>"
  // keep to one line.
  if (m_length > kLongLine && tag.size() >= 2 && tag[tag.size() - 2] != u'L' && tag[tag.size() - 2] != u'A')
    flush();
}

void THtmlLines::Text(const QString &text) {
  if (text.isEmpty())
    return;
  // Text pieces that follow one another are merged, so an address handed over in two calls is
  // still found whole.
  if (!m_pieces.isEmpty() && !m_pieces.last().markup)
    m_pieces.last().text += text;
  else
    m_pieces.append({false, text});
  m_length += text.size();
}

void THtmlLines::Finish() {
  if (!m_pieces.isEmpty())
    flush();
}

void THtmlLines::flush() {
  QString line;
  for (const TPiece &p : m_pieces) {
    if (p.markup) {
      // m_linkDepth outlives a flush, so a link opened on one line and closed on a later one still
      // suppresses links inside it.
      if (p.text.startsWith(QLatin1String("<A ")))
        ++m_linkDepth;
      else if (p.text == QLatin1String("</A>") && m_linkDepth > 0)
        --m_linkDepth;
      line += p.text;
    } else if (m_linkDepth > 0) {
      line += EscapeHtml(p.text);
    } else {
      line += EscapeAndLink(p.text, m_rules);
    }
  }
  m_pieces.clear();
  m_length = 0;
  Line(line);
}

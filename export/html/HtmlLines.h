#pragma once

#include "export/html/HtmlText.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The body of the page as it is written: markup and text pieces collected
// into lines. A line ends after a "<P>", "<BR>" or "<HR>", or after any tag
// once it is longer than 100 characters. Links are made when a line is
// written, from text only: never across a tag and never inside a link.
class THtmlLines {
public:
  THtmlLines(QByteArray &out, TLinkRules rules) : m_out(out), m_rules(rules) {}

  void Markup(const QString &tag);
  void Text(const QString &text);
  // Writes what is pending as the last line.
  void Finish();
  // Writes one line of its own (head and tail of the page).
  void Line(const QString &line);

private:
  struct TPiece {
    bool markup;
    QString text;
  };
  void flush();

  QByteArray &m_out;
  TLinkRules m_rules;
  QList<TPiece> m_pieces;
  qsizetype m_length = 0;
  int m_linkDepth = 0; // open A tags: no links inside one
};

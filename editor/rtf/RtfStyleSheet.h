#pragma once

#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class QTextDocument;

// One named style of a document's stylesheet. Paragraphs and runs refer to it
// by number (RtfProp::ParaStyleIndex, RtfProp::CharStyleIndex); the sheet is
// kept with the document so that a save writes the names back.
struct RtfStyle {
  int number = 0;
  bool character = false; // a character style (\cs), else a paragraph style (\s)
  bool additive = false;  // \additive: adds to the paragraph's character formatting
  QString name;
  int basedOn = -1;             // style number, -1: none
  int next = -1;                // style of the paragraph after this one, -1: not given
  QTextCharFormat charFormat;   // what the style sets, without style numbers
  QTextBlockFormat blockFormat; // paragraph styles only, without style numbers

  bool operator==(const RtfStyle &other) const = default;
};

using RtfStyleSheet = QList<RtfStyle>;

// The sheet kept on the document (empty when none).
RtfStyleSheet RtfStyleSheetOf(const QTextDocument &doc);
void SetRtfStyleSheet(QTextDocument &doc, const RtfStyleSheet &sheet);

// The style with this number, or nullptr.
const RtfStyle *FindRtfStyle(const RtfStyleSheet &sheet, int number);

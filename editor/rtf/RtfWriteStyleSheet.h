#pragma once

#include "editor/rtf/RtfStyleSheet.h"
#include "editor/rtf/RtfWriteCharFormat.h"
#include "editor/rtf/RtfWriteParaFormat.h"

#include <QHash>

class QTextDocument;
class RtfWriteBuffer;
class RtfWriteColorTable;
class RtfWriteFontTable;

// The document's named styles as written: their formatting in written form,
// which the writer needs because a reader applies it on \s and \cs.
class RtfWriteStyleSheet {
public:
  RtfWriteStyleSheet(const QTextDocument &doc, int defaultHalfPoints, RtfWriteFontTable &fonts,
                     RtfWriteColorTable &colors);
  bool isEmpty() const { return m_styles.isEmpty(); }

  // Character formatting of the paragraph style / character style with this
  // number, nullptr when the sheet has no such style.
  const RtfCharState *paragraphChars(int number) const;
  const RtfCharState *characterChars(int number) const;
  // Paragraph formatting of the paragraph style, nullptr when none.
  const RtfParaState *paragraph(int number) const;

  // {\stylesheet ...}
  void write(RtfWriteBuffer &out, bool basicOnly) const;

private:
  struct Written {
    RtfStyle style;
    RtfCharState chars;
    RtfParaState para;
  };
  const Written *find(int number, bool character) const;

  QList<Written> m_styles;
  QHash<int, qsizetype> m_index;
};

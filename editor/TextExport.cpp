/*
 * Converts a span of the model text into plain text for writing out. Paragraph ends become CR LF.
 * Each cell mark becomes a tab, or CR LF when its cell reaches the table's last column.
 */
#include "editor/TextExport.h"

#include "editor/TextModel.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

QString ExportText(const QTextDocument &doc, int from, int to) {
  if (to < 0)
    to = doc.characterCount() - 1;
  const QString model = TextModel::Text(doc, from, to);
  QString out;
  out.reserve(model.size() + model.size() / 16);
  for (qsizetype i = 0; i < model.size(); ++i) {
    const QChar c = model.at(i);
    if (c == TextModel::ParagraphEnd) {
      out.append(QLatin1String("\r\n"));
    } else if (c == TextModel::CellEnd) {
      QTextCursor at(const_cast<QTextDocument *>(&doc));
      // Model positions equal document positions, so from + i is where this cell mark stands, and
      // a cursor there reports its table and cell.
      at.setPosition(from + int(i));
      const QTextTable *table = at.currentTable();
      const bool lastInRow =
          !table || table->cellAt(at).column() + table->cellAt(at).columnSpan() >= table->columns();
      out.append(lastInRow ? QLatin1String("\r\n") : QLatin1String("\t"));
    } else {
      out.append(c);
    }
  }
  return out;
}

/*
 * Builds multi-page text documents and runs external command-line tools for tests.
 */
#include "tests/support/PageDocuments.h"

#include <QProcess>
#include <QTextCursor>
#include <QTextDocument>

void FillPages(QTextDocument &doc, int n) {
  QTextCursor c(&doc);
  // For n = 3: "Body 1", then a block with a page break before it holding "Body 2", then another
  // holding "Body 3". The first page has no break, so no empty page leads.
  for (int k = 1; k <= n; ++k) {
    if (k > 1) {
      QTextBlockFormat f;
      f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      c.insertBlock(f);
    }
    c.insertText(QStringLiteral("Body %1").arg(k));
  }
}

QString RunTool(const QString &program, const QStringList &args) {
  QProcess p;
  p.start(program, args);
  // Giving up after 60 seconds also counts as a failure.
  if (!p.waitForFinished(60000) || p.exitCode() != 0)
    return QStringLiteral("<failed: %1>").arg(QString::fromLocal8Bit(p.readAllStandardError()));
  return QString::fromUtf8(p.readAllStandardOutput());
}

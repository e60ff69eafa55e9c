#pragma once

#include "editor/DocumentFill.h"
#include "storage/FileSettings.h"
#include "storage/formats/DocumentRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QTextDocument;

// One entry of a file dialog's filter list; patterns separated by ";".
struct TFileFilter {
  QString text;
  QString patterns;
};

// An entry of the Save dialog that writes a format.
struct TSaveEntry {
  TFileFilter filter;
  // The entry asks for a passphrase when the document has none.
  bool encrypted = false;
};

// Everything the program knows about one document format. A new format is
// one more row here.
struct TFileFormat {
  quint8 code;
  // The name taken by --from and by the DefaultExt setting; empty when none.
  QString name;
  // Upper-case extensions without the dot that choose this format; the first
  // one is what a Save dialog entry of the format puts on a name.
  QStringList extensions;
  TFileFilter openEntry;
  // None for a format the program cannot write.
  QList<TSaveEntry> saveEntries;
  // What the file holds, ready to go into a document; the record takes what
  // the file says about the document (insert: the document receiving it).
  // Nothing, after the reader's message, when the file cannot be read.
  std::optional<TDocumentContent> (*read)(TDocumentRecord &record, const QString &fileName, bool insert,
                                          const TFileSettings &settings);
  // Writes the span of the document; false after the writer's message.
  bool (*write)(const QTextDocument &doc, TDocumentSpan span, TDocumentRecord &record,
                const QString &fileName, const TFileSettings &settings);
};

// The formats in the order their Open and Save dialog entries appear.
const QList<TFileFormat> &FileFormats();
// The row of a format code, or none.
const TFileFormat *FindFileFormat(quint8 code);
// The row named so (compared without regard to case), or none.
const TFileFormat *FindFileFormatNamed(const QString &name);

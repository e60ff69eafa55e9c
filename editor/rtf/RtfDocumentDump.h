#pragma once

#include <QString>

class QTextDocument;

// A canonical, line-oriented description of a document's text and formatting:
// one line per paragraph with its properties, one indented line per run of
// equally formatted text, with lengths in twips and only non-default values.
// Two documents that look and behave the same give the same dump, whatever
// their fragments or format objects, so a dump can be kept as a golden file
// and compared before and after a save.
QString RtfDocumentDump(const QTextDocument &doc);

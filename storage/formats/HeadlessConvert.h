#pragma once

#include <QString>
#include <functional>

class QTextDocument;
struct TDocumentRecord;

// scribora --convert INPUT OUTPUT [options]: converts one document between
// the formats without a display, windows or the single-instance listener.
// Exit status: 0 done; 1 could not read or write (the message on stderr);
// 2 usage error; 3 wrong passphrase.
int RunHeadlessConvert(int argc, char **argv);
QString HeadlessConvertUsage();

// A writer for an output extension that lives above storage (PDF needs the
// print engine): set by the program before the conversion runs. It writes
// the document read from input and returns false after printing its message.
// Options of one conversion that only some exporters read.
struct TConvertOptions {
  QString title;      // --title: the page title of an HTML page; empty for the default
  bool plain = false; // --plain: an HTML page of the text alone
};
using TConvertExporter = std::function<bool(const QTextDocument &document, const TDocumentRecord &record,
                                            const QString &output, const TConvertOptions &options)>;
void SetConvertExporter(const QString &extension, TConvertExporter exporter);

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
using TConvertExporter =
    std::function<bool(const QTextDocument &document, const TDocumentRecord &record, const QString &output)>;
void SetConvertExporter(const QString &extension, TConvertExporter exporter);

#pragma once

#include "export/html/RtfToHtml.h"

#include <QByteArray>

class QTextDocument;

// The page of a document without a window (`scribora --convert`): its RTF,
// or with `plain` its text, through the converter.
QByteArray DocumentToHtml(const QTextDocument &document, const THtmlPageOptions &options,
                          const QString &ansiCodePage);

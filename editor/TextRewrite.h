#pragma once

#include <QString>
#include <QStringView>

#include <functional>

class QTextDocument;

// Rewrites the characters of a span where they stand, so that each run keeps
// its own character format and pictures, tables and paragraph ends stay.
//
// `rewrite` is called once for every run of one format inside [start, end):
// with the run's text in the text model (line breaks read as 11) and the
// document position of its first character. It returns the run's new text,
// which may be longer or shorter; returning it unchanged leaves the run alone.
// Pictures and the separators between paragraphs are never handed out.
// All changes form one edit block, so one undo step. Returns the new end of
// the span.
using TRunRewrite = std::function<QString(QStringView run, int position)>;
int RewriteInPlace(QTextDocument &doc, int start, int end, const TRunRewrite &rewrite);

#pragma once

#include <QByteArray>
#include <QString>

// RTF text as it stands for the characters of text: backslashes and braces
// escaped, characters past ASCII as \uN? and control characters as \'hh.
QByteArray RtfEscapedText(const QString &text);

// The RTF of a link showing display and going to url, blue. The target is
// quoted in the field, so a quotation mark in it is written as %22 and a
// backslash doubled as fields want it.
QByteArray HyperlinkRtf(const QString &display, const QString &url);

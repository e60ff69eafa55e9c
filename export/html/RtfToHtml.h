#pragma once

#include "core/ColourCode.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// Turns a document (RTF, or plain text when `plain`) into one HTML 4.01
// Transitional page in UTF-8. Every text and attribute value is escaped, so
// nothing in the document becomes markup of its own. `linkSchemes` links
// addresses of the usual schemes ("www." and "ftp." too); otherwise only
// "http://" addresses in formatted text. Colours are colour codes; a system
// colour is resolved to its RGB value here. Never fails: any input gives a
// complete page.
void Convert(QIODevice &input, QIODevice &output, bool plain, bool linkSchemes, TColor background,
             TColor textColour, const QString &title);

struct THtmlPageOptions {
  bool plain = false;
  bool linkSchemes = false;
  TColor background = 0x00FFFFFF;
  TColor textColour = 0x00000000;
  QString title = QStringLiteral("My Web Page");
};

QByteArray ConvertToHtml(const QByteArray &input, const THtmlPageOptions &options);

// The link target an address found in text or given to a hyperlink field is
// allowed to have, percent-encoded; empty when its scheme may not be linked
// (javascript:, data: and everything not on the list).
QString SafeLinkTarget(const QString &address);

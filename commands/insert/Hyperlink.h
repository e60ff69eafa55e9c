#pragma once

#include "commands/insert/HyperlinkRtf.h"

#include <QByteArray>
#include <QString>
#include <optional>

class TRichEditPro;

// A link in the text: a run carrying a link target, or text the editor
// detects as an address.
struct THyperlink {
  int start = 0; // the whole link, [start, end)
  int end = 0;
  QString display;     // the text the link shows
  QString url;         // its target (the text itself for a detected address)
  bool stored = false; // a run carrying a target, not detected text
};

// The link at the caret (the character before it) or at the start of the
// selection; none when there is no link there.
std::optional<THyperlink> HyperlinkAtCaret(const TRichEditPro &editor);

// What "Hyperlink Properties" inserts: the address as plain text when it is
// also the text shown (the editor marks it as an address), else the link.
void InsertHyperlink(TRichEditPro &editor, const QString &display, const QString &url);

// Replaces the link by its text: the target goes, the text stays.
void RemoveHyperlink(TRichEditPro &editor, const THyperlink &link);

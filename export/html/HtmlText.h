#pragma once

#include <QString>

// Text of the page: escaping and the addresses that become links.

// The text with &, <, >, " escaped, a no-break space as "&nbsp;", and
// control characters dropped.
QString EscapeHtml(QStringView text);

// Which addresses in text become links.
struct TLinkRules {
  bool httpOnly = false;    // formatted text: "http://" up to a blank, comma or "<"
  bool linkSchemes = false; // the schemes of the list, "mailto:", "www." and "ftp."
};

// The escaped text with its addresses as links (the text of a link is the
// address as written, its target percent-encoded).
QString EscapeAndLink(QStringView text, const TLinkRules &rules);

#pragma once

#include <QByteArray>
#include <QString>

// Checks a page the HTML export wrote: every tag is one the export writes,
// end tags close the innermost open element (a P ends where a block begins
// or its container ends) and nothing is left open. Empty when sound, else
// what is wrong and where.
QString CheckHtmlNesting(const QByteArray &page);

// What `tidy -errors -quiet` finds wrong with the page, but the one thing
// HTML 4.01 allows: a NAME such as "1-1" cannot also serve as an id.
QString TidyComplaints(const QByteArray &page);

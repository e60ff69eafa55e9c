#pragma once

#include "organizers/clipboard/ClipboardViewFormat.h"
#include "storage/formats/FormatTable.h"

#include <QList>
#include <QString>

class QImage;
class TClipboardViewerEx;

// The entries of the Clipboard Manager's Open dialog, from 1.
enum TClipboardOpenFilter { coRichText = 1, coText, coBitmap, coIcon, coMetafile, coEnhMetafile, coAllFiles };
const QList<TFileFilter> &ClipboardOpenFilters();

// Puts the file on the clipboard the way the Open entry says: RTF, text and
// all files go through an invisible editor and are copied from it; pictures
// go on as pictures, metafiles as their bytes. On failure the reader's
// message ("%s\r\nCannot open the document!") is shown and the clipboard
// stays as it was.
bool LoadFileToClipboard(const QString &fileName, int filterIndex);

// The entries of the Save dialog for a view: RTF, text and all files for the
// text views; the picture's kind and all files for a picture; none for a
// view that saves nothing.
QList<TFileFilter> ClipboardSaveFilters(TClipboardViewFormat view);
// The name with the extension of the entry added when it has none; the last
// entry (all files) leaves it as typed.
QString ClipboardSaveName(const QString &name, int filterIndex, TClipboardViewFormat view);
// Writes what the viewer shows: the text as RTF (entry 1) or plain text, a
// picture in its own format. A file made here is private to its owner (0600).
// On failure "%s\r\nCannot save the document!" is shown and an existing file
// is left as it was.
bool SaveClipboardView(const TClipboardViewerEx &viewer, const QString &fileName, int filterIndex);

#pragma once

class QTextDocument;
class QTextImageFormat;
class RtfWriteBuffer;

// {\pict ...} for an image character: its original PNG, JPEG or metafile bytes
// when kept, otherwise the document's image encoded as PNG. Returns false and
// writes nothing when the image has no data.
bool WriteRtfPicture(RtfWriteBuffer &out, const QTextDocument &doc, const QTextImageFormat &format);

#pragma once

#include <QByteArray>
#include <QSize>
#include <optional>

// The headers of Windows metafiles, which Qt cannot draw: enough to size the
// picture and to tell a metafile from a file that only has the name of one.
struct TMetafileInfo {
  enum Kind { Wmf, Emf } kind = Wmf;
  QSize pixels;       // the size shown, at 96 pixels per inch
  QSize hundredthsMm; // the same in hundredths of a millimetre
};

// A placeable WMF (its 22-byte header, then the metafile itself) or an EMF;
// nothing, with the reason in error, for anything else: a wrong key, sizes
// that are empty, absurd or larger than the data.
std::optional<TMetafileInfo> ReadMetafileHeader(const QByteArray &data, QString *error = nullptr);

// The RTF that shows a metafile: a WMF as \wmetafile8 with the bytes after
// its placeable header, an EMF as \emfblip with all its bytes.
QByteArray MetafileRtf(const QByteArray &data, const TMetafileInfo &info);

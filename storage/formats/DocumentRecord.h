#pragma once

#include <QString>

class TRichEditPro;

// Document formats.
enum : quint8 { FormatRtf = 0, FormatPlainText = 1, FormatEtf = 2, FormatWord97 = 3, FormatWord2007 = 4 };

// The per-document record readers and writers fill and use.
struct TDocumentRecord {
  QString FileName;
  quint8 WrapMode = 1;
  quint8 DocumentFormat = FormatRtf;
  quint8 Encoding = 1;
  quint8 EtfMode = 1;
  QString Passphrase;
  bool UnsupportedRtfSeen = false;

  bool IsEncrypted() const { return (EtfMode == 2 || EtfMode == 3) && !Passphrase.isEmpty(); }
};

// The part of a document a writer writes: [from, to) in document positions;
// to = -1 is the end (the final paragraph mark is never written).
struct TDocumentSpan {
  int from = 0;
  int to = -1;
};

// A document window's editor and its record, for the calls that work on a
// document through its editor (the readers and writers themselves need none:
// FormatDispatch.h).
struct TDocumentRef {
  TRichEditPro *editor = nullptr;
  TDocumentRecord *record = nullptr;
};

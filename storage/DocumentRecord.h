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

// What a reader or writer works on: an editor and its document record.
struct TDocumentRef {
  TRichEditPro *editor = nullptr;
  TDocumentRecord *record = nullptr;
};

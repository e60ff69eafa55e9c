#include "editor/rtf/RtfReader.h"
#include "editor/rtf/RtfTableGrid.h"
#include "editor/rtf/RtfWriter.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "rtf_reader_fuzz";
  static char *argv[] = {name, nullptr};
  new QGuiApplication(argc, argv); // fonts and images need it; lives for the run
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  QByteArray rtf(reinterpret_cast<const char *>(data), qsizetype(size));
  if (!rtf.startsWith("{\\rtf"))
    rtf.prepend("{\\rtf1 ");
  RtfReadOptions options;
  options.onUnsupportedKeyword = [](const QString &) {};
  options.onProgress = [](qint64, qint64) {};

  // A whole load into an empty document.
  QTextDocument whole;
  QTextCursor cursor(&whole);
  ReadRtf(rtf, cursor, options);
  const QString text = whole.toPlainText();
  if (!AllTablesTileGrids(*whole.rootFrame()))
    __builtin_trap();

  // What was read is written and read again. With SCRIBORA_FUZZ_ROUNDTRIP set
  // the text must also survive unchanged.
  QTextDocument again;
  QTextCursor againCursor(&again);
  ReadRtf(WriteRtf(whole), againCursor, options);
  if (!AllTablesTileGrids(*again.rootFrame()))
    __builtin_trap();
  static const bool strict = qEnvironmentVariableIsSet("SCRIBORA_FUZZ_ROUNDTRIP");
  if (strict && again.toPlainText() != text)
    __builtin_trap();

  // A paste over a selection in the middle of a table cell's text.
  QTextDocument paste;
  QTextCursor at(&paste);
  at.insertText(QStringLiteral("before"));
  at.insertTable(1, 2);
  at.insertText(QStringLiteral("cell text"));
  at.setPosition(at.position() - 6);
  at.setPosition(at.position() + 2, QTextCursor::KeepAnchor);
  ReadRtf(rtf, at, options);
  if (!AllTablesTileGrids(*paste.rootFrame()))
    __builtin_trap();
  return 0;
}

#pragma once

#include "editor/DocumentFill.h"

#include <QString>

class QIODevice;
class TRichEditPro;

enum TRichStreamFormat { sfDefault, sfRichText, sfPlainText };
enum TRichStreamModeFlag { smSelection = 1, smPlainRtf = 2, smNoObjects = 4, smUnicode = 8 };
using TRichStreamModes = int;

// The editor's document as a list of display lines, and the streaming of the
// whole document or the selection in and out.
//
// Plain text is streamed in the ANSI code page of the settings, or as UTF-16
// little-endian with smUnicode (a two-byte mark precedes it). Paragraph ends
// are written as CR LF.
class TRichEditStrings {
public:
  explicit TRichEditStrings(TRichEditPro *editor) : m_editor(editor) {}

  // Reads the stream into the editor; false (after "Failed to Load Stream")
  // when neither format can be read.
  bool LoadFromStream(QIODevice &stream);
  // Writes the document or the selection; false (after "Failed to Save
  // Stream") when the stream does not take it.
  bool SaveToStream(QIODevice &stream);
  // Puts read content into the editor. With insert it replaces the selection
  // as one undoable step (or nothing happens when protected text refuses);
  // otherwise it becomes the whole document, which cannot be undone, is
  // unmodified and has the caret at its start. False for RTF content that is
  // no RTF.
  bool LoadContent(const TDocumentContent &content, bool insert);

  TRichStreamFormat StreamFormat = sfDefault;
  TRichStreamModes StreamMode = 0;

  // Display lines: the engine's count less one when the last line is empty.
  int Count() const;
  // Line i without its end mark, at most 4096 characters.
  QString Strings(int index) const;
  // Replaces line i (without its end mark) by the text.
  void SetStrings(int index, const QString &text);
  // Inserts s as a new line before line i; past the last line it is appended.
  void Insert(int index, const QString &text);
  int Add(const QString &text);
  // Removes line i with its end mark.
  void Delete(int index);
  QString Text() const;
  // Replaces the whole text; OnChange fires once, not once per line.
  void SetText(const QString &text);

  // No redraw while updating; the last EndUpdate redraws and raises OnChange once.
  void BeginUpdate();
  void EndUpdate();

  static constexpr int kMaxLineLength = 4096;

private:
  TRichStreamFormat BasicFormat() const;
  TRichEditPro *m_editor;
  int m_updateCount = 0;
  friend class TRichEditPro;
};

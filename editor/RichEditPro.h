#pragma once

#include <QTextEdit>

class QIODevice;
class TRichEditPro;

enum TRichStreamFormat { sfDefault, sfRichText, sfPlainText };
enum TRichStreamModeFlag { smSelection = 1, smPlainRtf = 2, smNoObjects = 4, smUnicode = 8 };
using TRichStreamModes = int;

// The document as a list of display lines, and the streaming of content in and out.
class TRichEditStrings {
public:
  explicit TRichEditStrings(TRichEditPro *editor) : m_editor(editor) {}
  bool LoadFromStream(QIODevice &stream);
  bool SaveToStream(QIODevice &stream);
  TRichStreamFormat StreamFormat = sfDefault;
  TRichStreamModes StreamMode = 0;

private:
  TRichEditPro *m_editor;
};

// The editor of a document window. The only place that knows QTextDocument.
class TRichEditPro : public QTextEdit {
  Q_OBJECT
public:
  explicit TRichEditPro(QWidget *parent = nullptr);
  ~TRichEditPro() override;

  TRichEditStrings &Lines() { return m_lines; }

  bool Modified() const;
  void SetModified(bool modified);
  void ClearUndo();
  void Clear();

  QString Title;
  QString AppName;

Q_SIGNALS:
  void OnUnsupportedRTFKeyword(const QString &keyword);
  void OnLoadProgress(qint64 done, qint64 total);

private:
  TRichEditStrings m_lines;
};

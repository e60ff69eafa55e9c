#pragma once

#include "app/docking/DockableForm.h"
#include "storage/formats/DocumentRecord.h"

#include "extensions/highlight/LexicalParser.h"

#include <QList>
#include <memory>

class QToolBar;
class TDocumentRuler;
class TGutter;
class TanlRuler;
class TRichEditPro;

// One open document: its editor and its record. While it floats, a side
// toolbar at its left carries the commands a docked window finds in the main
// window.
class TDocumentForm : public TCustomDockableForm {
  Q_OBJECT
public:
  explicit TDocumentForm(QWidget *parent = nullptr);

  QToolBar *SideBar() const { return m_sideBar; }
  QIcon TabIcon() const override;

  TRichEditPro *Editor() const { return m_editor; }
  // The line-number strip between the side toolbar and the editor.
  TGutter *Gutter() const { return m_gutter; }
  // The ruler above the editor and what keeps it in step with the editor.
  TanlRuler *Ruler() const { return m_ruler; }
  TDocumentRuler *RulerBinding() const { return m_rulerBinding; }
  TDocumentRecord &Record() { return m_record; }
  const TDocumentRecord &Record() const { return m_record; }
  TDocumentRef Ref() { return {m_editor, &m_record}; }
  const QString &FileName() const { return m_record.FileName; }

  // Layout changed: page counting must run again. Setting it empties PageStarts.
  void SetNeedsPageCount(bool needed);
  bool NeedsPageCount() const { return m_needsPageCount; }

  QList<int> PageStarts;
  // The document's syntax highlighter, or none.
  std::unique_ptr<TLexicalParser> Highlighter;
  bool ContentChanged = true;
  // The document collects clipboard clips (its tab shows it).
  bool CaptureTarget = false;
  int WordCount = 0;
  int CharCount = 0;

protected:
  void DockPlaceChanged() override;

private:
  QToolBar *m_sideBar;
  TRichEditPro *m_editor;
  TGutter *m_gutter;
  TanlRuler *m_ruler;
  TDocumentRuler *m_rulerBinding;
  TDocumentRecord m_record;
  bool m_needsPageCount = true;
};

// A file name starts with the untitled prefix (case included).
bool IsUntitled(const TDocumentForm *doc);

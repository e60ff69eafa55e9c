#pragma once

#include "organizers/snippets/Snippet.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class TRichEditPro;

// "Add Snippet" / "Edit Snippet": the description, the two texts and how they
// are inserted. The texts are edited plain or rich as "Plain text" says.
class TfrmSnippet : public QDialog {
  Q_OBJECT
public:
  TfrmSnippet(const QString &caption, const TSnippet &snippet, QWidget *parent = nullptr);
  // The values as they stand, taken the way OK takes them.
  TSnippet Result();

  // Runs the dialog; on OK the snippet takes the new values.
  static bool Execute(QWidget *parent, const QString &caption, TSnippet &snippet);

private:
  void ReplaceToggled(bool on);
  void PlainToggled(bool on);
  static void Load(TRichEditPro *box, const QString &text, bool plain);
  static QString Take(TRichEditPro *box, bool plain);

  QLineEdit *m_description;
  QCheckBox *m_replace;
  QCheckBox *m_plain;
  TRichEditPro *m_start;
  TRichEditPro *m_end;
};

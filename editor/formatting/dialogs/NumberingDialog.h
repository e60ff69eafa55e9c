#pragma once

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class TRichEditPro;

// The Numbering Style dialog on the selected paragraphs: the numbering kind,
// its format, the first number and the distance to the text, with a preview
// of five numbered paragraphs. OK writes them as one undo step.
class TfrmNumbering : public QDialog {
  Q_OBJECT
public:
  TfrmNumbering(TRichEditPro *editor, int unit, QWidget *parent = nullptr);

  void accept() override;

  QComboBox *cbStyle;
  QComboBox *cbFormat;
  QSpinBox *edStart;
  QDoubleSpinBox *edTab;
  QLabel *lblFormat, *lblStart, *lblTab;
  TRichEditPro *Preview;

private:
  void ShowChoice();
  // Writes the choice into the selected paragraphs of an editor.
  void Write(TRichEditPro *editor) const;
  TRichEditPro *m_editor;
  int m_unit;
  // The format the paragraphs had, kept when the list shows none for it.
  int m_format = 0;
};

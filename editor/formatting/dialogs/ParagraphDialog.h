#pragma once

#include <QDialog>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TRichEditPro;

// The Paragraph dialog on the selected paragraphs of an editor. A change of a
// box is applied at once to every selected paragraph, and only what that box
// holds: each paragraph keeps its other values. OK keeps what is applied as
// one undo step; any other close (Cancel, Esc, the close box, "&Tabs...")
// gives each paragraph back its own values. `onChange` runs after each live
// change, so the window can show the new formatting at once.
class TParaFormatDlg : public QDialog {
  Q_OBJECT
public:
  TParaFormatDlg(TRichEditPro *editor, int unit, QWidget *parent = nullptr);

  std::function<void()> onChange;
  // Set when the dialog closed through "&Tabs...".
  bool TabsChosen() const { return m_tabs; }

  void done(int result) override;

  QComboBox *cbAlignment;
  QDoubleSpinBox *edLeft, *edRight, *edFirst;
  QSpinBox *edBefore, *edAfter;
  QComboBox *cbLineSpacing;
  QLabel *lblAt;
  QDoubleSpinBox *edAt;
  QPushButton *btnTabs;

private:
  enum TField { fLeft, fRight, fFirst, fAlignment, fBefore, fAfter, fSpacing };
  void Fill();
  void SetAtMode(int rule);
  void Changed(TField field);
  void Restore();
  void Commit();
  void WriteFields(const QList<TField> &fields);

  TRichEditPro *m_editor;
  int m_unit;
  bool m_live = false;
  bool m_tabs = false;
  // Each selected paragraph's format when the dialog opened.
  QList<QTextBlockFormat> m_noted;
  int m_firstBlock = 0;
  // The live steps taken back on closing.
  int m_undoSteps = 0;
  QList<TField> m_changed;
  // The selection, put back after the live steps are taken back.
  QTextCursor m_selection;
};

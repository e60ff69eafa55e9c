#pragma once

#include "commands/insert/TableRtf.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

// "Insert Table": rows, columns, width in the measurement unit of the
// options, cell fill and border.
class TfrmInsertTable : public QDialog {
  Q_OBJECT
public:
  // inches: the options measure in inches rather than centimetres.
  explicit TfrmInsertTable(bool inches, QWidget *parent = nullptr);

  // The table as the dialog stands.
  TTableSpec Spec() const;

  // The width offered at opening, in the unit: 80 % of the printable width
  // rounded to whole units; 14 cm or 5 inches without a printer.
  static double DefaultWidth(bool inches);

  QSpinBox *Rows() const { return m_rows; }
  QSpinBox *Columns() const { return m_columns; }
  QDoubleSpinBox *Width() const { return m_width; }
  QComboBox *FillColour() const { return m_fill; }
  QCheckBox *Transparent() const { return m_transparent; }
  QDoubleSpinBox *BorderWidth() const { return m_borderWidth; }
  QComboBox *BorderColour() const { return m_border; }
  QCheckBox *Invisible() const { return m_invisible; }

private:
  bool m_inches;
  QSpinBox *m_rows, *m_columns;
  QDoubleSpinBox *m_width, *m_borderWidth;
  QComboBox *m_fill, *m_border;
  QCheckBox *m_transparent, *m_invisible;
};

#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

// A grid that drops from a toolbar button: moving over it selects a block of
// cells from its corner at the button's side, dragging past its edge grows
// it, a click runs the action with the block, losing the focus closes it.
// The insert commands pick tables and columns with it, the print preview its
// grid of sheets.
class TGridPicker : public QWidget {
  Q_OBJECT
public:
  struct TSetup {
    int rows = 4, columns = 5;       // the grid at opening
    QSize cell{24, 24};              // pixels
    int maxRows = 0, maxColumns = 0; // 0: no limit
    std::function<QString(int rows, int columns)> label;
    std::function<void(int rows, int columns)> action;
    enum class TCellPicture { None, Column, Page };
    TCellPicture picture = TCellPicture::None; // what each cell shows
  };

  explicit TGridPicker(TSetup setup, QWidget *parent = nullptr);

  // Opens under the button, or above it where there is no room below.
  void Popup(const QRect &buttonOnScreen);

  bool Above() const { return m_above; }
  int GridRows() const { return m_gridRows; }
  int GridColumns() const { return m_gridColumns; }
  int SelectedRows() const { return m_selRows; }
  int SelectedColumns() const { return m_selColumns; }
  QString Label() const;
  // The cell's rectangle in the widget (row 0 at the top).
  QRect CellRect(int row, int column) const;

  static constexpr int kGap = 3;
  static constexpr int kLabelHeight = 20;

protected:
  void paintEvent(QPaintEvent *) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  void Track(QPoint pos, bool dragging);
  void Relayout();

  TSetup m_setup;
  int m_gridRows, m_gridColumns;
  int m_selRows = 0, m_selColumns = 0;
  bool m_above = false;
};

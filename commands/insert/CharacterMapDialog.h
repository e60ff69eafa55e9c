#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QTreeWidget;

// The 28 × 8 grid of the character map. A held left button shows the
// chosen character enlarged and, with the mouse grabbed and its pointer
// hidden, follows it; the selection stays inside the grid, as the pointer
// cannot be confined to it.
class TCharGrid : public QWidget {
  Q_OBJECT
public:
  explicit TCharGrid(QWidget *parent = nullptr);

  void SetCells(const QStringList &cells, const QFont &font);
  int Selected() const { return m_selected; }
  void Select(int cell);
  bool Previewing() const { return m_previewing; }
  QRect CellRect(int cell) const;
  QSize sizeHint() const override;

signals:
  void selectionChanged(int cell);
  void activated(int cell);

protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
  int CellAt(QPoint pos) const;
  QStringList m_cells;
  QFont m_font;
  int m_selected = 0;
  bool m_previewing = false;
};

// "Character Map": the Symbols tab (font, subset, grid, the code and
// shortcut labels, HTML equivalents) and the Special Characters tab; Insert,
// Copy and Close. Its settings are read at opening and written at closing.
class TfrmCharMap : public QDialog {
  Q_OBJECT
public:
  // insert: puts text at the caret, in the font family unless it is empty.
  // currentFace: the face of the editor's selection, for "(normal text)".
  TfrmCharMap(std::function<void(const QString &text, const QString &family)> insert,
              std::function<QString()> currentFace, QWidget *parent = nullptr);
  ~TfrmCharMap() override;

  // What Insert and Copy use now.
  QString ChosenText() const;

  QComboBox *FontBox() const { return m_font; }
  QComboBox *SubsetBox() const { return m_subset; }
  TCharGrid *Grid() const { return m_grid; }
  QLabel *CodeLabel() const { return m_code; }
  QLabel *ShortcutLabel() const { return m_shortcut; }
  QCheckBox *HtmlBox() const { return m_html; }
  QTabWidget *Tabs() const { return m_tabs; }
  QTreeWidget *SpecialList() const { return m_special; }

  void Insert();
  void Copy();

private:
  void Refill();
  void ShowLabels();
  void SaveSettings();
  QString FontFamily() const; // empty for "(normal text)"

  std::function<void(const QString &, const QString &)> m_insert;
  std::function<QString()> m_currentFace;
  QTabWidget *m_tabs;
  QComboBox *m_font, *m_subset;
  TCharGrid *m_grid;
  QLabel *m_code, *m_shortcut;
  QCheckBox *m_html;
  QTreeWidget *m_special;
};

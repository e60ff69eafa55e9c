#pragma once

#include "printing/ui/PreviewLayout.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QTextDocument;
class TPreviewDesk;
class TPreviewPages;
class TRichPrinter;

// "Print Preview": the pages as they will print, as white sheets on a grey
// desk, one or several at a time, at a zoom or fitted to the window; prints
// them, optionally several pages reduced onto one sheet.
class TRichPreviewForm : public QDialog {
  Q_OBJECT
public:
  TRichPreviewForm(TRichPrinter &printer, const QTextDocument &doc, QWidget *parent = nullptr);
  ~TRichPreviewForm() override;

  // The state the toolbar and keys change.
  int CurrentPage() const { return m_current; }
  int SheetCount() const;
  double Zoom() const { return m_zoom; }
  TZoomMode Mode() const { return m_mode; }
  int Columns() const { return m_columns; }
  int Rows() const { return m_rows; }
  QComboBox *ZoomCombo() const { return m_zoomCombo; }
  QString StatusText(int panel) const;
  QAction *Action(const QString &name) const;

  void SetGrid(int columns, int rows);
  void SetZoom(double zoom);
  void ChooseZoom(int position, const QString &text);
  void ShowFrom(int page);
  void Next();
  void Previous();
  void SetCompact(int n);
  void Print();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  friend class TPreviewDesk;
  void Rerender();
  void Relayout();
  int PerView() const;

  TRichPrinter &m_printer;
  const QTextDocument &m_doc;
  std::unique_ptr<TPreviewPages> m_pages;
  TSheetMetrics m_metrics;
  QScrollArea *m_scroll;
  TPreviewDesk *m_desk;
  QComboBox *m_zoomCombo;
  QLabel *m_status[3];
  TZoomMode m_mode = zmPercent;
  double m_zoom = 1;
  int m_columns = 1, m_rows = 1;
  int m_current = 0;
  bool m_shown = false;
};

// Previews the document modally; the title is set before.
void ExecutePreview(TRichPrinter &printer, const QTextDocument &doc, QWidget *parent);

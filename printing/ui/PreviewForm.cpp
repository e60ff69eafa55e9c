/*
 * A print preview dialog. It renders the document once into TPreviewPages and then shows a grid of
 * sheets on a grey desk inside a scroll area. The toolbar and keys control zoom, grid size,
 * compact mode (n×n pages per sheet), the printable-area outline, paging and printing. The form's
 * state is m_current (the first page shown, counted in pages, not sheets), the grid size, the zoom
 * value and mode, and the model's CompactMode. ShowFrom updates navigation and the status bar,
 * Relayout recomputes the sheet and desk sizes, and the desk's paintEvent reads the form's fields
 * directly. Page-option changes rebuild the pages through Rerender.
 */
#include "printing/ui/PreviewForm.h"

#include "editor/widgets/GridPicker.h"
#include "printing/engine/PreviewPages.h"
#include "printing/engine/RichPrinter.h"
#include "printing/ui/PageOptionsDialog.h"
#include "printing/ui/PrintDialogEx.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// The grey desk with the grid of sheets; the left button drags it by hand.
class TPreviewDesk : public QWidget {
public:
  // The palette gives the grey desk. The open-hand cursor signals that the desk can be dragged.
  explicit TPreviewDesk(TRichPreviewForm *form) : QWidget(form), m_form(form) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::gray);
    setPalette(p);
    setCursor(Qt::OpenHandCursor);
  }
  // The pixel size of one sheet, set by Relayout before each repaint.
  QSize sheet;

protected:
  // Centres the grid in the desk, never closer than 6 px to the top-left corner, and draws each
  // slot with a shadow and a frame.
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    TRichPreviewForm &f = *m_form;
    const int w = sheet.width(), h = sheet.height();
    const int x0 = qMax(6, (width() + 9 - (w + kCellGap) * f.m_columns) / 2);
    const int y0 = qMax(6, (height() + 9 - (h + kCellGap) * f.m_rows) / 2);
    const int n = f.m_printer.Model.CompactMode;
    for (int i = 0; i < f.m_rows; ++i)
      for (int j = 0; j < f.m_columns; ++j) {
        // m_current counts pages, so dividing by n×n gives its sheet. With CompactMode 2 and
        // m_current 8, the first slot is sheet 2, and the next column in a two-column grid is
        // sheet 3.
        const int sheetIndex = f.m_current / (n * n) + i * f.m_columns + j;
        const QRect r(x0 + (w + kCellGap) * j, y0 + (h + kCellGap) * i, w, h);
        // The shadow is offset 3 px; the +3 in Relayout's desk size leaves room for it.
        p.fillRect(r.translated(3, 3), Qt::black);
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(-1, -1, 0, 0));
        // Slots past the last sheet are drawn as blank white paper.
        if (sheetIndex < f.SheetCount())
          p.drawImage(r.topLeft(), f.m_pages->SheetImage(sheetIndex, n, r.size()));
        else
          p.fillRect(r, Qt::white);
        if (f.m_printer.Model.ShowPrintableArea) {
          const TSheetMetrics &m = f.m_metrics;
          p.setPen(QPen(Qt::blue, 1, Qt::DotLine));
          // Each offset and extent is scaled by the sheet's pixel width over PW, or its pixel
          // height over PH, and rounded.
          p.drawRect(QRect(r.left() + int(std::lround(w * m.OX / m.PW)),
                           r.top() + int(std::lround(h * m.OY / m.PH)), int(std::lround(w * m.OW / m.PW)),
                           int(std::lround(h * m.OH / m.PH))));
        }
      }
  }
  void mousePressEvent(QMouseEvent *e) override {
    if (e->button() != Qt::LeftButton)
      return;
    // Global coordinates are used because the desk moves under the cursor as it scrolls; local
    // positions would skew the delta.
    m_drag = e->globalPosition().toPoint();
    setCursor(Qt::ClosedHandCursor);
  }
  void mouseMoveEvent(QMouseEvent *e) override {
    if (!(e->buttons() & Qt::LeftButton))
      return;
    const QPoint now = e->globalPosition().toPoint();
    // The delta is the old position minus the new one, so moving the mouse 10 px right lowers the
    // horizontal scroll by 10 and the sheets follow the hand.
    const QPoint d = m_drag - now;
    m_drag = now;
    QScrollArea *s = m_form->m_scroll;
    s->horizontalScrollBar()->setValue(s->horizontalScrollBar()->value() + d.x());
    s->verticalScrollBar()->setValue(s->verticalScrollBar()->value() + d.y());
  }
  void mouseReleaseEvent(QMouseEvent *) override { setCursor(Qt::OpenHandCursor); }

private:
  TRichPreviewForm *m_form;
  QPoint m_drag;
};

namespace {
// Positions matter: the toolbar passes 4 for "100%" and 9 for "Page Width" to ChooseZoom.
const QStringList kZoomItems = {
    QStringLiteral("500%"),       QStringLiteral("250%"),        QStringLiteral("200%"),
    QStringLiteral("150%"),       QStringLiteral("100%"),        QStringLiteral("75%"),
    QStringLiteral("50%"),        QStringLiteral("25%"),         QStringLiteral("10%"),
    QStringLiteral("Page Width"), QStringLiteral("Page Height"), QStringLiteral("Whole Page")};
constexpr int kMaxGridCells = 20; // sheets across and down
// Item i sets CompactMode i + 1, which puts (i + 1)² pages on a sheet; for example, "4 in 1" sets
// 2.
const QStringList kCompactItems = {
    QStringLiteral("None"),    QStringLiteral("4 in 1"),  QStringLiteral("9 in 1"), QStringLiteral("16 in 1"),
    QStringLiteral("25 in 1"), QStringLiteral("36 in 1"), QStringLiteral("49 in 1")};
} // namespace

TRichPreviewForm::TRichPreviewForm(TRichPrinter &printer, const QTextDocument &doc, QWidget *parent)
    : QDialog(parent), m_printer(printer), m_doc(doc) {
  setWindowTitle(printer.Title() + QStringLiteral(" - Print Preview"));
  if (parent)
    resize(parent->size());
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *bar = new QToolBar(QStringLiteral("Toolbar - Print Preview"), this);
  layout->addWidget(bar);
  // The object name is how Action() finds the action again. SetZoom, ChooseZoom, ShowFrom and
  // keyPressEvent look actions up by these names and dereference the result.
  const auto add = [&](const QString &name, const QString &text, auto slot) {
    QAction *a = bar->addAction(text, this, slot);
    a->setObjectName(name);
    return a;
  };
  add(QStringLiteral("print"), QStringLiteral("Print"), [this] { Print(); });
  add(QStringLiteral("settings"), QStringLiteral("Settings..."), [this] {
    if (ExecutePageOptions(m_printer.Model, this))
      Rerender();
  });
  add(QStringLiteral("zoom100"), QStringLiteral("100%"), [this] { ChooseZoom(4, QStringLiteral("100%")); });
  add(QStringLiteral("pageWidth"), QStringLiteral("Page Width"),
      [this] { ChooseZoom(9, QStringLiteral("Page Width")); });
  add(QStringLiteral("zoomIn"), QStringLiteral("Zoom In"), [this] { SetZoom(m_zoom * kZoomStep); });
  m_zoomCombo = new QComboBox(bar);
  m_zoomCombo->setEditable(true);
  m_zoomCombo->addItems(kZoomItems);
  m_zoomCombo->setMaxVisibleItems(12);
  m_zoomCombo->setInsertPolicy(QComboBox::NoInsert);
  // 55 logical pixels are scaled to the screen's DPI, plus 30; at 144 dpi, int(82.5) + 30 = 112.
  m_zoomCombo->setMinimumWidth(int(55 * logicalDpiX() / 96.0) + 30);
  bar->addWidget(m_zoomCombo);
  connect(m_zoomCombo, &QComboBox::activated, this,
          [this](int index) { ChooseZoom(index, m_zoomCombo->itemText(index)); });
  connect(m_zoomCombo->lineEdit(), &QLineEdit::returnPressed, this, [this] {
    const QString text = m_zoomCombo->currentText();
    // A typed value that matches no list entry passes position -1 together with its text.
    ChooseZoom(int(kZoomItems.indexOf(text)), text);
  });
  add(QStringLiteral("zoomOut"), QStringLiteral("Zoom Out"), [this] { SetZoom(m_zoom / kZoomStep); });
  add(QStringLiteral("onePage"), QStringLiteral("One Page"), [this] { SetGrid(1, 1); });
  // The slot is empty. The real handler is connected below because it needs the action pointer to
  // place the popup.
  QAction *several = add(QStringLiteral("severalPages"), QStringLiteral("Several Pages"), [] {});
  connect(several, &QAction::triggered, this, [this, bar, several] {
    TGridPicker::TSetup setup;
    setup.rows = 4;
    setup.columns = 5;
    setup.picture = TGridPicker::TSetup::TCellPicture::Page;
    // The grid of sheets takes no more than this; the picker offers no more.
    setup.maxRows = setup.maxColumns = kMaxGridCells;
    setup.label = [](int rows, int columns) {
      return QStringLiteral("%1 by %2 Pages").arg(rows).arg(columns);
    };
    // The QPointer skips the call if the form is gone by the time the picker reports. The picker
    // gives rows then columns, while SetGrid takes columns first.
    setup.action = [form = QPointer<TRichPreviewForm>(this)](int rows, int columns) {
      if (form)
        form->SetGrid(columns, rows);
    };
    auto *picker = new TGridPicker(setup, this);
    picker->setObjectName(QStringLiteral("pagesPicker"));
    const QWidget *button = bar->widgetForAction(several);
    picker->Popup(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
  });
  auto *compact = new QToolButton(bar);
  compact->setText(QStringLiteral("Compact"));
  compact->setPopupMode(QToolButton::InstantPopup);
  auto *menu = new QMenu(compact);
  for (int i = 0; i < kCompactItems.size(); ++i) {
    QAction *a = menu->addAction(kCompactItems[i], this, [this, i] { SetCompact(i + 1); });
    a->setCheckable(true);
  }
  // The checks are refreshed each time the menu opens, so they show the current CompactMode after
  // clamping or other changes.
  connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    for (int i = 0; i < menu->actions().size(); ++i)
      menu->actions()[i]->setChecked(i + 1 == m_printer.Model.CompactMode);
  });
  compact->setMenu(menu);
  bar->addWidget(compact);
  // Only the model flag and a repaint change here; the pages are not rendered again.
  QAction *area = add(QStringLiteral("printableArea"), QStringLiteral("Printable Area"), [this] {
    m_printer.Model.ShowPrintableArea = !m_printer.Model.ShowPrintableArea;
    m_desk->update();
  });
  area->setCheckable(true);
  area->setChecked(m_printer.Model.ShowPrintableArea);
  add(QStringLiteral("previous"), QStringLiteral("Previous"), [this] { Previous(); });
  add(QStringLiteral("next"), QStringLiteral("Next"), [this] { Next(); });
  add(QStringLiteral("close"), QStringLiteral("Close"), [this] { reject(); });

  m_scroll = new QScrollArea(this);
  m_desk = new TPreviewDesk(this);
  m_scroll->setWidget(m_desk);
  // Without resizing, the desk keeps the size Relayout gives it, and the scroll bars appear when
  // the grid is larger than the viewport.
  m_scroll->setWidgetResizable(false);
  m_scroll->setBackgroundRole(QPalette::Dark);
  layout->addWidget(m_scroll, 1);
  auto *status = new QStatusBar(this);
  // Panel 0 shows the page position and panel 1 the fit-mode name. StatusText reads all three.
  for (QLabel *&label : m_status) {
    label = new QLabel(status);
    label->setMinimumWidth(120);
    status->addWidget(label);
  }
  m_status[2]->setMinimumWidth(0);
  layout->addWidget(status);

  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The whole document is rendered here, before the form is shown.
  m_pages = std::make_unique<TPreviewPages>(printer, doc);
  QApplication::restoreOverrideCursor();
  // The metrics are taken at the screen's logical DPI. They feed the fit zoom, the sheet size and
  // the printable-area outline.
  m_metrics = SheetMetricsFor(m_pages->Geometry(), logicalDpiX());
  m_columns = SheetCount() > 1 ? 2 : 1;
}

// Defined here, where PreviewPages.h is included, so the unique_ptr member is destroyed with its
// full type known.
TRichPreviewForm::~TRichPreviewForm() = default;

QAction *TRichPreviewForm::Action(const QString &name) const { return findChild<QAction *>(name); }

// The count is in sheets for the current compact mode, not in pages.
int TRichPreviewForm::SheetCount() const { return m_pages->SheetCount(m_printer.Model.CompactMode); }

// Counts pages, not sheets, in one view: CompactMode 2 with a 2×1 grid gives 2 × 2 × 2 × 1 = 8.
int TRichPreviewForm::PerView() const {
  const int n = m_printer.Model.CompactMode;
  return n * n * m_columns * m_rows;
}

QString TRichPreviewForm::StatusText(int panel) const { return m_status[qBound(0, panel, 2)]->text(); }

// Runs once, on the first show, when the viewport has its real size for fitting. Later shows keep
// the grid and position.
void TRichPreviewForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (m_shown)
    return;
  m_shown = true;
  SetGrid(SheetCount() > 1 ? 2 : 1, 1);
  ShowFrom(0);
}

void TRichPreviewForm::resizeEvent(QResizeEvent *event) {
  QDialog::resizeEvent(event);
  Relayout();
}

// Clamps both sizes to 1..20. In percent mode the zoom is reset to fit the new grid, with m_zoom
// zeroed so SetZoom's equality check cannot skip it. m_current is then snapped to the start of a
// view: with 8 pages per view, page 13 becomes 8.
void TRichPreviewForm::SetGrid(int columns, int rows) {
  m_columns = qBound(1, columns, kMaxGridCells);
  m_rows = qBound(1, rows, kMaxGridCells);
  if (m_mode == zmPercent) {
    m_zoom = 0; // always take the fitted zoom
    SetZoom(FitZoom(m_metrics, m_scroll->viewport()->size(), m_columns, m_rows));
  }
  const int per = PerView();
  ShowFrom(m_current / per * per);
  Relayout();
}

// Returns early when unchanged, so callers that must force an update zero m_zoom first. Zoom In
// and Out are enabled only in percent mode and within the zoom limits, and the + and - keys check
// the same flags.
void TRichPreviewForm::SetZoom(double zoom) {
  if (zoom == m_zoom)
    return;
  m_zoom = ClampZoom(zoom);
  Action(QStringLiteral("zoomOut"))->setEnabled(m_mode == zmPercent && m_zoom > kMinZoom);
  Action(QStringLiteral("zoomIn"))->setEnabled(m_mode == zmPercent && m_zoom < kMaxZoom);
  Relayout();
}

void TRichPreviewForm::ChooseZoom(int position, const QString &text) {
  const TZoomChoice choice = ZoomChoice(position, text);
  m_mode = choice.mode;
  static const QString names[] = {QString(), QStringLiteral("Page Width"), QStringLiteral("Page Height"),
                                  QStringLiteral("Whole Page")};
  // names is indexed by the mode, so it needs one entry per zoom mode, in enum order.
  m_status[1]->setText(names[m_mode]);
  if (m_mode == zmPercent) {
    m_zoom = 0;
    SetZoom(choice.zoom);
  } else {
    Action(QStringLiteral("zoomOut"))->setEnabled(false);
    Action(QStringLiteral("zoomIn"))->setEnabled(false);
  }
  // Moves focus back to the form so the arrow and zoom keys reach keyPressEvent instead of the
  // combo's line edit.
  setFocus();
  Relayout();
}

void TRichPreviewForm::Relayout() {
  // Relayout returns early until the desk exists.
  if (!m_desk)
    return;
  const QSize client = m_scroll->viewport()->size();
  const QSize sheet = SheetSize(m_mode, m_zoom, m_metrics, client, m_columns, m_rows);
  m_desk->sheet = sheet;
  if (m_mode != zmPercent)
    m_zoom = sheet.width() / m_metrics.PW;
  m_zoomCombo->setEditText(QStringLiteral("%1%").arg(std::lround(sheet.width() / m_metrics.PW * 100)));
  // The desk covers the whole grid plus the 3 px shadow, and never less than the viewport, so
  // paintEvent can centre a small grid.
  const QSize range((sheet.width() + kCellGap) * m_columns + 3, (sheet.height() + kCellGap) * m_rows + 3);
  m_desk->resize(range.expandedTo(client));
  m_desk->update();
}

// A page outside 0..Count()−1 is ignored, so Next past the end does nothing.
void TRichPreviewForm::ShowFrom(int page) {
  const int last = qMax(0, m_pages->Count() - 1);
  if (page < 0 || page > last)
    return;
  const int n = m_printer.Model.CompactMode;
  m_current = page;
  Action(QStringLiteral("previous"))->setEnabled(page != 0);
  // Next is enabled only if a page lies beyond this view. With 10 pages (last 9) and 4 per view,
  // page 4 enables it (9 ≥ 8) but page 8 does not (9 < 12).
  Action(QStringLiteral("next"))->setEnabled(last >= PerView() + page);
  // page / (n×n) + 1 is the 1-based sheet number; the total is shown as at least 1.
  m_status[0]->setText(QStringLiteral("Page %1 of %2").arg(page / (n * n) + 1).arg(qMax(1, SheetCount())));
  m_desk->update();
}

void TRichPreviewForm::Next() { ShowFrom(m_current + PerView()); }

// Goes back only by a whole view; from page 2 with 4 per view nothing happens.
void TRichPreviewForm::Previous() {
  if (m_current - PerView() >= 0)
    ShowFrom(m_current - PerView());
}

// The mode is clamped to 1..7, matching the seven menu entries, and the current page is realigned
// to the new pages-per-view.
void TRichPreviewForm::SetCompact(int n) {
  m_printer.Model.CompactMode = qBound(1, n, 7);
  const int per = PerView();
  ShowFrom(m_current / per * per);
}

// Called after the page options change. It re-renders everything and clamps m_current to the new
// last page.
void TRichPreviewForm::Rerender() {
  m_pages = std::make_unique<TPreviewPages>(m_printer, m_doc);
  m_metrics = SheetMetricsFor(m_pages->Geometry(), logicalDpiX());
  ShowFrom(qMin(m_current, qMax(0, m_pages->Count() - 1)));
  Relayout();
}

// The print dialog's range is in 1-based sheets. It is converted to 0-based first/last, and the
// printer's own range is reset to all pages because PrintSheets takes the range explicitly.
void TRichPreviewForm::Print() {
  const int sheets = SheetCount();
  if (sheets == 0)
    return;
  TPrintDialogEx dialog(&m_printer.Printer(), this);
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                    QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintShowPageSize);
  dialog.setMinMax(1, sheets);
  dialog.setFromTo(1, sheets);
  dialog.SetReverseEnabled(true);
  if (dialog.exec() != QDialog::Accepted)
    return;
  dialog.TakeOverPrinterPageSet();
  QPrinter &p = m_printer.Printer();
  int first = 0, last = sheets - 1;
  if (p.printRange() == QPrinter::PageRange) {
    first = p.fromPage() - 1;
    last = p.toPage() - 1;
  }
  p.setFromTo(0, 0);
  p.setPrintRange(QPrinter::AllPages);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_pages->PrintSheets(p, m_printer.Model.CompactMode, first, last, dialog.Reverse(), dialog.OddEven());
  QApplication::restoreOverrideCursor();
}

void TRichPreviewForm::keyPressEvent(QKeyEvent *event) {
  QScrollBar *h = m_scroll->horizontalScrollBar(), *v = m_scroll->verticalScrollBar();
  const int per = PerView();
  switch (event->key()) {
  case Qt::Key_Escape: reject(); return;
  case Qt::Key_PageUp: Previous(); return;
  case Qt::Key_PageDown: Next(); return;
  case Qt::Key_Home: ShowFrom(0); return;
  // Jumps to the start of the last view-aligned block: 10 pages with 4 per view gives 9 / 4 × 4 =
  // 8.
  case Qt::Key_End: ShowFrom(qMax(0, m_pages->Count() - 1) / per * per); return;
  case Qt::Key_Left: h->setValue(h->value() - h->singleStep()); return;
  case Qt::Key_Right: h->setValue(h->value() + h->singleStep()); return;
  case Qt::Key_Up: v->setValue(v->value() - v->singleStep()); return;
  case Qt::Key_Down: v->setValue(v->value() + v->singleStep()); return;
  default: break;
  }
  const QString text = event->text();
  // + or L zooms in, and - or S zooms out, only while the matching action is enabled, that is, in
  // percent mode and within the limits. P prints. Other keys go to QDialog.
  if (text == QLatin1String("+") || text.compare(QLatin1String("l"), Qt::CaseInsensitive) == 0) {
    if (Action(QStringLiteral("zoomIn"))->isEnabled())
      SetZoom(m_zoom * kZoomStep);
  } else if (text == QLatin1String("-") || text.compare(QLatin1String("s"), Qt::CaseInsensitive) == 0) {
    if (Action(QStringLiteral("zoomOut"))->isEnabled())
      SetZoom(m_zoom / kZoomStep);
  } else if (text.compare(QLatin1String("p"), Qt::CaseInsensitive) == 0) {
    Print();
  } else {
    QDialog::keyPressEvent(event);
  }
}

// Runs the preview modally. The form changes printer.Model directly, so page options, compact mode
// and the printable-area flag stay changed after it closes.
void ExecutePreview(TRichPrinter &printer, const QTextDocument &doc, QWidget *parent) {
  TRichPreviewForm form(printer, doc, parent);
  form.exec();
}

#pragma once

#include "printing/engine/PageGeometry.h"
#include "printing/model/PageModel.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <atomic>
#include <memory>

class QPainter;
class QPrinter;
class QSettings;
class QTextDocument;
class TPageLayout;

enum TPrintRange { prAllPages = 0, prSelection = 1, prPageNums = 2 };
enum TOddEven { oeAllPages = 0, oeOddPages = 1, oeEvenPages = 2 };

struct TPrintRequest {
  int range = prAllPages;
  int oddEven = oeAllPages;
  int fromPage = 1, toPage = 1; // for prPageNums, counted from 1
  int selStart = 0, selEnd = 0; // for prSelection
};

enum class TPrintResult { Printed, NothingToPrint, Failed };

// The page model and the print engine. Pages are laid out by TPageLayout on
// a copy of the document into the text area of the model, and decorated
// with header, footer and borders around it.
class TRichPrinter : public QObject {
  Q_OBJECT
public:
  explicit TRichPrinter(QObject *parent = nullptr);
  ~TRichPrinter() override;

  TPageModel Model;

  // The printer the program prints to (its paper and orientation follow the model).
  QPrinter &Printer() const { return *m_printer; }
  // Reads the key Print; paper and orientation go to the printer, and margins
  // that would leave no text area on its paper read as the defaults.
  void Load(const QSettings &s);
  // Writes the key Print with the printer's paper and orientation.
  void Save(QSettings &s) const;

  // The model's paper (when it names one) and orientation, onto a printer.
  void ApplyPaper(QPrinter &printer) const;
  // The printer's paper and orientation, into the model.
  void TakePaper(const QPrinter &printer);

  TPageGeometry Geometry() const { return GeometryOf(*m_printer); }
  TTextArea TextArea() const { return ComputeTextArea(Geometry(), Model); }
  int PixelPrintWidth() const { return TextArea().width; }
  int PixelPrintHeight() const { return TextArea().height; }
  double PrintableLineWidth() const { return PrintableLineWidthInches(Geometry(), Model); }

  QString Title() const { return m_title; }
  void SetTitle(const QString &title) { m_title = title; }

  bool JobRunning() const { return m_running; }
  // Margins in twips; refused (false) while a job runs or when they would
  // leave no text area on the printer's paper.
  bool SetMargins(double left, double top, double right, double bottom);

  // Runs one job onto target (the printer, or a PDF printer).
  TPrintResult Print(const QTextDocument &doc, const TPrintRequest &request, QPrinter &target);
  TPrintResult Print(const QTextDocument &doc, const TPrintRequest &request) {
    return Print(doc, request, *m_printer);
  }

  // Where each page ends on target's paper: entry k is the position page
  // k + 1 starts at; the last is the end of the text.
  QList<int> CountPages(const QTextDocument &doc, QPrinter &target) const;

  // Draws one page: decorations for page number counter (of total pages)
  // and the text from position from, laid out by layout, on a painter whose
  // device has geometry g's resolution. Returns where the next page starts.
  int RenderPage(QPainter &painter, const TPageGeometry &g, TPageLayout &layout, int from, int to,
                 int counter, int total);

signals:
  void BeginDoc();
  void NewPage();
  void EndDoc();
  // "Preparing to Print", "Currently Printing", "Finished Printing"; an
  // empty status ends the job's progress display.
  void StatusChanged(const QString &status, const QString &title, int page);

private:
  void Decorate(QPainter &painter, const TPageGeometry &g, const TTextArea &area, int counter, int pageTotal);
  void DrawLine(QPainter &painter, const TPageGeometry &g, const TTextArea &area, const QString &texts,
                const QString &formats, const QFont &font, const QColor &color, int y, int counter,
                int pageTotal);

  std::unique_ptr<QPrinter> m_printer;
  QString m_title;
  bool m_running = false;
};

// Counts pages on a layout of doc: the page list of the whole text. Gives up
// with an empty list as soon as stop is set.
QList<int> CountLayoutPages(TPageLayout &layout, const QTextDocument &doc, const QRect &textTwips,
                            const std::atomic<bool> *stop = nullptr);

// Nothing but paragraph breaks from position from to the end of the text.
bool OnlyBreaksFrom(const QTextDocument &doc, int from, int end);

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>

class QTextDocument;
class QThread;
class TDocumentForm;
class TDocumentList;
class TDocumentSnapshot;
class TRichPrinter;
class TStatusPanels;

// Keeps the active document's page list (TDocumentForm::PageStarts) up to
// date for the status bar's "Page n of m", the page-break lines, the print
// dialog's page range and Go to Page. On an idle pass it copies a stale
// document in slices on the UI thread, lays the copy out on a worker with
// the print engine's page geometry, and installs the list only when the
// document is still at the revision that was counted. An edit meanwhile
// stops the run; the next idle pass starts again.
class TPageCounter : public QObject {
  Q_OBJECT
public:
  TPageCounter(TRichPrinter &printer, TDocumentList &documents, TStatusPanels *panels,
               QObject *parent = nullptr);
  ~TPageCounter() override;

  // Counting runs while the page number or the page borders are shown.
  static bool Enabled();
  void IdlePass();
  bool Running() const { return m_snapshot || m_thread; }

Q_SIGNALS:
  // A run began on doc.
  void Started(TDocumentForm *doc);
  // A list was installed on doc.
  void Counted(TDocumentForm *doc);

private:
  void Start(TDocumentForm *doc);
  void Count(QTextDocument *copy);
  void Finish(const QList<int> &pages, int revision, bool stopped);
  void Stop();
  void ShowCurrentPage(TDocumentForm *doc, bool force);

  TRichPrinter &m_printer;
  TDocumentList &m_documents;
  TStatusPanels *m_panels;
  QPointer<TDocumentForm> m_doc;
  TDocumentSnapshot *m_snapshot = nullptr;
  QThread *m_thread = nullptr;
  std::shared_ptr<std::atomic<bool>> m_stop;
  QPointer<TDocumentForm> m_shownDoc;
  int m_shownCaret = -1;
};

#pragma once

#include <QObject>
#include <QPointer>
#include <QTextDocument>

#include <memory>

// A copy of a document as it stood at one instant, taken on the UI thread in
// slices of a few milliseconds so typing never waits: between slices the
// event loop runs, and when the document changes meanwhile the copy starts
// over. The copy is a plain QTextDocument nothing else touches, so a worker
// may write it out.
class TDocumentSnapshot : public QObject {
  Q_OBJECT
public:
  // sliceMs: the most a slice may take; blocksPerStep: blocks copied between
  // looks at the clock (tests make it 1 to cut the document everywhere).
  explicit TDocumentSnapshot(const QTextDocument *source, int sliceMs = 4, int blocksPerStep = 32,
                             QObject *parent = nullptr);
  ~TDocumentSnapshot() override;

  void Start();
  // How often the copy started over because the document changed.
  int Restarts() const { return m_restarts; }

  // Copies the whole document at once (small documents, tests).
  static std::unique_ptr<QTextDocument> CopyNow(const QTextDocument &source);

Q_SIGNALS:
  // The copy is done; the receiver owns it.
  void Finished(QTextDocument *copy);
  // The document went away before the copy was done.
  void Abandoned();

private:
  void Restart();
  void Slice();
  // Copies blocks from m_next on, at least one, stopping after `count` at a
  // place where cutting keeps tables and lists whole; false at the end.
  bool CopySome(int count);

  QPointer<QTextDocument> m_source;
  std::unique_ptr<QTextDocument> m_copy;
  int m_next = 0; // position of the next block to copy
  int m_sliceMs;
  int m_blocksPerStep;
  int m_restarts = 0;
  bool m_changed = false;
  bool m_scheduled = false;
};

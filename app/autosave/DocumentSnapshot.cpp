/*
 * Builds a standalone QTextDocument copy of a live document piece by piece. Start makes an empty
 * copy carrying the source's document-wide settings and runs Slice. Slice calls CopySome until its
 * time budget is spent, then schedules itself again through the event loop. A change to the
 * source, seen through contentsChanged, makes the next slice start the copy afresh; a source that
 * goes away ends the snapshot with Abandoned. CopyNow drives the same steps at once, without
 * slicing.
 */
#include "app/autosave/DocumentSnapshot.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QTimer>

namespace {
// The document-wide settings a writer reads besides the text.
void copyDocumentSettings(const QTextDocument &from, QTextDocument &to) {
  to.setDefaultFont(from.defaultFont());
  to.setDefaultTextOption(from.defaultTextOption());
  to.setDocumentMargin(from.documentMargin());
  to.setIndentWidth(from.indentWidth());
  to.setPageSize(from.pageSize());
  to.setMetaInformation(QTextDocument::DocumentTitle, from.metaInformation(QTextDocument::DocumentTitle));
  // Dynamic properties go along so a writer reading them from the copy sees the source's values.
  for (const QByteArray &name : from.dynamicPropertyNames())
    to.setProperty(name.constData(), from.property(name.constData()));
  to.rootFrame()->setFrameFormat(from.rootFrame()->frameFormat());
}

// A cut before block b keeps tables and lists whole.
bool canCutBefore(const QTextBlock &b) {
  // The end of the document is always a place where the copy may stop.
  if (!b.isValid())
    return true;
  if (b.textList() || QTextCursor(b).currentTable())
    return false;
  const QTextBlock before = b.previous();
  // Example: with a list ending at block 4, a cut before block 5 is refused because block 4 still
  // belongs to the list.
  return !before.isValid() || (!before.textList() && !QTextCursor(before).currentTable());
}

// Pictures live in the document's resources, not in its text.
void copyImages(const QTextDocument &from, QTextDocument &to, QTextBlock b, const QTextBlock &end) {
  // Only images referenced in the copied range are added, so each step brings the resources its
  // own text needs.
  for (; b.isValid() && b != end; b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      if (f.isImageFormat()) {
        const QUrl name(f.toImageFormat().name());
        const QVariant image = from.resource(QTextDocument::ImageResource, name);
        if (image.isValid())
          to.addResource(QTextDocument::ImageResource, name, image);
      }
    }
}
} // namespace

TDocumentSnapshot::TDocumentSnapshot(const QTextDocument *source, int sliceMs, int blocksPerStep,
                                     QObject *parent)
    : QObject(parent), m_source(const_cast<QTextDocument *>(source)), m_sliceMs(sliceMs),
      m_blocksPerStep(qMax(1, blocksPerStep)) {
  // The signal only sets a flag; the copy in hand is checked at the start of the next slice.
  connect(m_source, &QTextDocument::contentsChanged, this, [this] { m_changed = true; });
}

TDocumentSnapshot::~TDocumentSnapshot() = default;

void TDocumentSnapshot::Start() {
  Restart();
  Slice();
}

void TDocumentSnapshot::Restart() {
  m_copy = std::make_unique<QTextDocument>();
  m_copy->setUndoRedoEnabled(false);
  copyDocumentSettings(*m_source, *m_copy);
  m_next = 0;
  m_changed = false;
}

bool TDocumentSnapshot::CopySome(int count) {
  QTextBlock first = m_source->findBlock(m_next);
  QTextBlock end = first;
  int n = 0;
  // The do-while always takes at least one block, so a count of 1 still advances; past count it
  // keeps going while the cut would fall next to a table or list.
  do {
    end = end.next();
    ++n;
  } while (end.isValid() && (n < count || !canCutBefore(end)));

  QTextCursor from(m_source);
  from.setPosition(first.position());
  const bool last = !end.isValid();
  // The final block's end is the document's end, which no selection takes.
  from.setPosition(last ? m_source->characterCount() - 1 : end.position(), QTextCursor::KeepAnchor);
  QTextCursor to(m_copy.get());
  to.movePosition(QTextCursor::End);
  if (m_next == 0) {
    // The first block's own formats, which a fragment carries only for whole blocks.
    to.setBlockFormat(first.blockFormat());
    to.setBlockCharFormat(first.charFormat());
  }
  to.insertFragment(QTextDocumentFragment(from));
  copyImages(*m_source, *m_copy, first, end);
  if (last)
    return false;
  // A character position, turned back into a block by findBlock on the next step.
  m_next = end.position();
  return true;
}

void TDocumentSnapshot::Slice() {
  m_scheduled = false;
  if (!m_source) {
    Q_EMIT Abandoned();
    return;
  }
  // A change between slices throws the partial copy away, because blocks from two states would
  // make a copy of no single instant.
  if (m_changed) {
    ++m_restarts;
    Restart();
  }
  QElapsedTimer clock;
  clock.start();
  bool more;
  // At least one step runs per slice, so the copy advances even when a single step exceeds the
  // budget.
  do
    more = CopySome(m_blocksPerStep);
  while (more && clock.elapsed() < m_sliceMs);
  if (!more) {
    // Ownership passes to the receiver, and m_copy is empty afterwards.
    Q_EMIT Finished(m_copy.release());
    return;
  }
  m_scheduled = true;
  QTimer::singleShot(0, this, &TDocumentSnapshot::Slice);
}

std::unique_ptr<QTextDocument> TDocumentSnapshot::CopyNow(const QTextDocument &source) {
  // The huge step count makes CopySome take the whole document in one call.
  TDocumentSnapshot s(&source, 1 << 30);
  s.Restart();
  while (s.CopySome(1 << 30)) {
  }
  return std::move(s.m_copy);
}

#include "search/SliceScanner.h"

TSliceScanner::TSliceScanner(QString needle, PlainMatch::TOptions options)
    : m_needle(std::move(needle)), m_options(options) {}

bool TSliceScanner::Feed(QStringView slice, bool last, const std::function<void(int)> &found,
                         const std::atomic<bool> &stop) {
  m_buffer.append(slice);
  const int length = int(m_needle.size());
  // Until the document ends, the buffer's last character is kept back as
  // the right-hand neighbour of an occurrence ending just before it.
  const int to = int(m_buffer.size()) - (last ? 0 : 1);
  int p = m_next - m_base;
  while (true) {
    if (stop.load())
      return false;
    const int q = PlainMatch::Find(m_buffer, m_needle, p, to, m_options);
    if (q < 0)
      break;
    found(m_base + q);
    p = q + 1;
  }
  // Every start before `next` has been tried; the character before it stays
  // as a left-hand neighbour.
  const int next = qMax(p, to - length + 1);
  const int keep = qMax(0, next - 1);
  m_buffer.remove(0, keep);
  m_base += keep;
  m_next = m_base + (next - keep);
  return true;
}

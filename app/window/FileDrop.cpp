#include "app/window/FileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

namespace {
QList<QUrl> LocalFiles(const QMimeData *data) {
  QList<QUrl> files;
  if (data && data->hasUrls())
    for (const QUrl &u : data->urls())
      if (u.isLocalFile())
        files.append(u);
  return files;
}
} // namespace

TFileDropFilter::TFileDropFilter(std::function<void(const QList<QUrl> &)> open, QObject *parent)
    : QObject(parent), m_open(std::move(open)) {}

bool TFileDropFilter::eventFilter(QObject *watched, QEvent *event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
    auto *drag = static_cast<QDropEvent *>(event);
    const QList<QUrl> files = LocalFiles(drag->mimeData());
    if (!files.isEmpty()) {
      drag->acceptProposedAction();
      // The drag source waits for the drop to return: open afterwards, so a
      // message shown while opening does not hold it.
      if (type == QEvent::Drop)
        QTimer::singleShot(0, this, [this, files] { m_open(files); });
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

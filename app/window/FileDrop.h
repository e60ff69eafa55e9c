#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <functional>

// Files dropped on the window or on an editor open as documents instead of
// being pasted as text. Install the filter on each widget that takes drops.
class TFileDropFilter : public QObject {
  Q_OBJECT
public:
  TFileDropFilter(std::function<void(const QList<QUrl> &localFiles)> open, QObject *parent);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::function<void(const QList<QUrl> &)> m_open;
};

#pragma once

#include <QObject>
#include <functional>

class QTabWidget;

// The mouse rules of the main tab strip: a middle click on a tab closes its
// window, a double click on the strip's empty area makes a new document, and
// the hints over tabs and over the empty area.
class TTabStrip : public QObject {
  Q_OBJECT
public:
  TTabStrip(QTabWidget *tabs, std::function<void(int index)> closeTab, std::function<void()> newDocument);

  static QString TabHint();
  static QString EmptyAreaHint();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The tab under a point of the tab widget or its bar: -1 on the strip's empty
  // area, -2 outside the strip (on the page).
  int TabAt(QObject *watched, const QPoint &pos) const;

  QTabWidget *m_tabs;
  std::function<void(int)> m_closeTab;
  std::function<void()> m_newDocument;
};

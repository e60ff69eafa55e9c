/*
 * Manages one side panel beside the main strip. It shows or hides the tab box, sets the splitter
 * sizes, and keeps the stored width clamped in step with the user's drags.
 */
#include "app/docking/SidePanel.h"

#include <QSplitter>
#include <QTabWidget>

int ClampSidePanelWidth(int width, int windowWidth) {
  // Example with minimum 40: width 500 in a 300-wide window gives 300; width 10 gives 40; a
  // 20-wide window still gives 40.
  return qMax(kMinSidePanelWidth, qMin(width, qMax(kMinSidePanelWidth, windowWidth)));
}

TSidePanel::TSidePanel(int number, QTabWidget *tabs, QSplitter *splitter, std::function<int &()> storedWidth,
                       QObject *parent)
    : QObject(parent), m_number(number), m_tabs(tabs), m_splitter(splitter),
      m_storedWidth(std::move(storedWidth)) {
  Box()->setMinimumWidth(kMinSidePanelWidth);
  // Keeps a drag from collapsing the box to zero width.
  m_splitter->setChildrenCollapsible(false);
  connect(m_splitter, &QSplitter::splitterMoved, this, &TSidePanel::SplitterMoved);
  // Starts collapsed, so the panel takes no room until Open.
  Collapse();
}

QWidget *TSidePanel::Box() const { return m_tabs->parentWidget(); }

int TSidePanel::Width() const { return m_open ? Box()->width() : 0; }

int TSidePanel::SplitterWidth() const { return m_open ? m_splitter->handleWidth() : 0; }

void TSidePanel::Open() {
  const int total = m_splitter->width();
  const int width = ClampSidePanelWidth(m_storedWidth(), m_splitter->window()->width());
  m_storedWidth() = width;
  m_open = true;
  m_splitter->setHandleWidth(kSidePanelSplitterWidth);
  Box()->show();
  // The main strip gets what remains, never less than zero; panel 1 is the first splitter pane and
  // panel 2 is the second.
  const int rest = qMax(0, total - width - kSidePanelSplitterWidth);
  m_splitter->setSizes(m_number == 1 ? QList<int>{width, rest} : QList<int>{rest, width});
}

void TSidePanel::Collapse() {
  m_open = false;
  Box()->hide();
  m_splitter->setHandleWidth(0);
}

void TSidePanel::SplitterMoved() {
  if (!m_open)
    return;
  const QList<int> sizes = m_splitter->sizes();
  const int width = m_number == 1 ? sizes.value(0) : sizes.value(1);
  // Drags made while collapsed are ignored; otherwise the stored width is updated with the clamp
  // applied.
  m_storedWidth() = ClampSidePanelWidth(width, m_splitter->window()->width());
}

#pragma once

#include <QObject>
#include <functional>

class QSplitter;
class QTabWidget;
class QWidget;

// The narrowest a side panel may be made.
constexpr int kMinSidePanelWidth = 40;
// The splitter beside an open panel.
constexpr int kSidePanelSplitterWidth = 3;

// A stored panel width as it may be used: at least the minimum, and never
// wider than the window.
int ClampSidePanelWidth(int width, int windowWidth);

// The left or right side panel of the main window: a tab strip beside the
// main one, with the splitter between them. An empty panel and its splitter
// take no room; the first page opens the panel at its stored width, which
// follows every move of the splitter.
class TSidePanel : public QObject {
  Q_OBJECT
public:
  // number: 1 left, 2 right. storedWidth reads and writes the setting.
  TSidePanel(int number, QTabWidget *tabs, QSplitter *splitter, std::function<int &()> storedWidth,
             QObject *parent);

  int Number() const { return m_number; }
  QTabWidget *Tabs() const { return m_tabs; }
  QSplitter *Splitter() const { return m_splitter; }
  // The box around the tabs that the splitter sizes.
  QWidget *Box() const;
  bool IsOpen() const { return m_open; }
  // 0 while collapsed.
  int Width() const;
  int SplitterWidth() const;
  int StoredWidth() const { return m_storedWidth(); }
  void Open();
  void Collapse();

private:
  void SplitterMoved();
  int m_number;
  QTabWidget *m_tabs;
  QSplitter *m_splitter;
  std::function<int &()> m_storedWidth;
  bool m_open = false;
};

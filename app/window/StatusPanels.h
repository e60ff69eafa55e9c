#pragma once

#include <QLabel>
#include <QStatusBar>
#include <array>

// One labelled panel of the status bar; reports double clicks.
class TStatusPanel : public QLabel {
  Q_OBJECT
public:
  TStatusPanel(int index, QWidget *parent);
  int Index() const { return m_index; }

signals:
  void doubleClicked(int index);

protected:
  void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
  int m_index;
};

// The main window's status bar. Panel 0 is the hint: while a hint shows it
// takes the whole width and the other panels step aside; without a hint it has
// no width. Panels 1 to 10 sit left to right, each at least its design width
// and wider while its text needs it.
class TStatusPanels : public QStatusBar {
  Q_OBJECT
public:
  enum Panel {
    Hint,
    LineColumn,
    Pages,
    Words,
    Chars,
    CharsAndSpaces,
    Modified,
    TypingMode,
    Highlighting,
    CapsLock,
    NumLock,
    PanelCount
  };

  explicit TStatusPanels(QWidget *parent = nullptr);

  // Widths at 96 pixels per inch; scaled to the screen.
  static int DesignWidth(int panel);

  void SetHint(const QString &text);
  QString HintText() const { return currentMessage(); }
  void SetPanelText(int panel, const QString &text);
  QString PanelText(int panel) const;
  void SetPanelVisible(int panel, bool visible);
  TStatusPanel *PanelWidget(int panel) const;

  void SetLineColumn(int line, int column);
  void SetLoadProgress(int percent);
  void SetPages(int page, int count);
  void SetWords(int count);
  void SetChars(int count);
  void SetCharsAndSpaces(int count);
  void SetModified(bool modified);
  void SetOverwrite(bool overwrite);
  void SetHighlighting(const QString &language);
  void SetLockIndicators(bool capsLock, bool numLock);

signals:
  void panelDoubleClicked(int panel);

private:
  std::array<TStatusPanel *, PanelCount> m_panels{};
};

#pragma once

#include <QObject>
#include <functional>

class TRichEditPro;
class TStatusPanels;

// Keeps the status bar's caret, typing-mode and lock-key panels current, and
// makes a double click on the typing-mode or lock panels do what the key does.
class TStatusBarFeed : public QObject {
  Q_OBJECT
public:
  // panels may be null (a window without a status bar): nothing is shown.
  TStatusBarFeed(TStatusPanels *panels, std::function<TRichEditPro *()> activeEditor, QObject *parent);

  // Line, column and typing mode of the active editor.
  void RefreshCaret();
  // Caps Lock and Num Lock as the keyboard has them.
  void RefreshLocks();
  void SetModified(bool modified);

private:
  TStatusPanels *m_panels;
  std::function<TRichEditPro *()> m_activeEditor;
};

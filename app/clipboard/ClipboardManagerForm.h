#pragma once

#include "app/docking/ToolForm.h"

#include <functional>

class QAction;
class QToolBar;
class TClipboardViewerEx;

// What the Clipboard Manager needs of the main window.
struct TClipboardManagerHost {
  // The active document's editor can paste the clipboard, and pasting there.
  std::function<bool()> canPaste;
  std::function<void()> paste;
  // The main window's Capture command and its state.
  std::function<void()> toggleCapture;
  std::function<bool()> captureOn;
  // The main window's Clipboard Options command.
  QAction *options = nullptr;
};

// "Clipboard Manager": the clipboard's content now, with a side bar that puts
// a file on the clipboard, saves the clipboard, clears it, pastes it into the
// active document and switches capture.
class TfrmClip : public TToolForm {
  Q_OBJECT
public:
  explicit TfrmClip(TClipboardManagerHost host, QWidget *parent = nullptr);

  TClipboardViewerEx *Viewer() const { return m_viewer; }
  QToolBar *SideBar() const { return m_sideBar; }
  QAction *actOpen, *actSave, *actClear, *actPaste, *actCapture;

  // The buttons follow the clipboard, the active document and capture.
  void RefreshButtons();

  void OpenFile();
  void SaveFile();

private:
  TClipboardManagerHost m_host;
  QToolBar *m_sideBar;
  TClipboardViewerEx *m_viewer;
};

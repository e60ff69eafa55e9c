#pragma once

#include "app/docking/ToolForm.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QTextBrowser;
class QTextDocument;
class TDocumentList;

// "Browser Preview": the active document's text shown as a web page. The
// text is written to "iepreview~.htm" beside the document, or in a private
// folder of its own for an untitled or encrypted document (or when the
// document's folder cannot be written), and removed when the window closes.
// The page is shown by QTextBrowser, which runs no script and fetches
// nothing from the network.
class TfrmWebBrowser : public TToolForm {
  Q_OBJECT
public:
  TfrmWebBrowser(TDocumentList &documents, std::function<bool(const QUrl &)> openExternally,
                 QWidget *parent = nullptr);
  ~TfrmWebBrowser() override;

  QString PreviewPath() const { return m_previewPath; }
  QTextBrowser *Browser() const { return m_browser; }
  bool ShowsPreviewPage() const;
  // Writes the preview file again and shows it: the automatic update.
  void UpdatePreview();
  void Refresh();

  static constexpr int kUpdatePauseMs = 300; // typing pause before the page follows

protected:
  void showEvent(QShowEvent *event) override;

private:
  void WritePreviewFile();
  void FollowActiveDocument();
  void LinkClicked(const QUrl &url);
  void SourceChanged(const QUrl &url);
  void SetAutoUpdate(bool on);

  TDocumentList &m_documents;
  std::function<bool(const QUrl &)> m_openExternally;
  std::unique_ptr<QTemporaryDir> m_privateFolder;
  QString m_previewPath;
  QTextBrowser *m_browser;
  QComboBox *m_address;
  QAction *m_autoUpdate;
  QTimer m_pause;
  QPointer<QTextDocument> m_watched;
  QMetaObject::Connection m_watch;
};

// The Auto Update toggle's state for the run.
bool BrowserAutoUpdate();
void SetBrowserAutoUpdate(bool on);

// Registers the preview window and binds "Preview in Browser".
void ConnectBrowserPreviewCommands(class TCommandTable &table, struct TAppContext &context);

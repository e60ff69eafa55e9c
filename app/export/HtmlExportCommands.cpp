/*
 * Connects Tools ▸ HTML export and the browser preview to the command table, and registers a page
 * writer for the headless convert path. The interactive path shows the export dialog seeded from
 * the options. It then streams the active editor's contents, as RTF or plain text, into memory,
 * converts that to a page and writes it. The convert path builds the page from a QTextDocument,
 * with options loaded fresh from the settings store.
 */
#include "app/export/HtmlExportCommands.h"

#include "app/commands/AppContext.h"
#include "app/commands/CommandTable.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/export/HtmlExportDialog.h"
#include "app/export/WebBrowserPreview.h"
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "export/html/DocumentPage.h"
#include "export/html/HtmlFile.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "storage/formats/DocumentRecord.h"
#include "storage/formats/HeadlessConvert.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QMainWindow>
#include <cstdio>

namespace {

// Shows the wait cursor for its lifetime and restores it on every way out of the scope, including
// early returns and exceptions.
struct TBusyCursor {
  TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  TBusyCursor(const TBusyCursor &) = delete;
  TBusyCursor &operator=(const TBusyCursor &) = delete;
};

QString CannotSave(const QString &fileName) {
  return EscapeAmpersands(fileName) + QLatin1String(kLineBreak) + QStringLiteral("Cannot save the file!");
}

void RunHtmlExport(TAppContext &context) {
  TDocumentForm *doc = context.documents ? context.documents->Active() : nullptr;
  if (!doc)
    return;
  const TOptions &o = Options();
  // The proposed file name and the option colours only seed the dialog; every value used
  // afterwards is read back from the dialog.
  TfrmHtmlExport dialog(ProposedHtmlName(doc->FileName(), IsUntitled(doc), o.DocumentFolder),
                        TColor(o.FontColor), TColor(o.Background), context.chooseColor, context.window);
  if (dialog.exec() != QDialog::Accepted)
    return;
  THtmlPageOptions page;
  page.plain = !dialog.IncludeFormatting();
  page.linkSchemes = doc->Editor()->AutoURLDetect();
  page.background = dialog.Background();
  page.textColour = dialog.TextColour();
  page.title = dialog.PageTitle();
  ExportDocumentHtml(*doc, dialog.FileName(), page);
}

} // namespace

bool ExportDocumentHtml(TDocumentForm &document, const QString &fileName, const THtmlPageOptions &options) {
  bool written = false;
  {
    // The inner block ends before the error message, so the wait cursor is already gone when the
    // message box appears.
    TBusyCursor busy;
    TRichEditPro *editor = document.Editor();
    QByteArray stream;
    QBuffer buffer(&stream);
    buffer.open(QIODevice::WriteOnly);
    TRichEditStrings &lines = editor->Lines();
    const TRichStreamModes oldMode = lines.StreamMode;
    lines.StreamFormat = options.plain ? sfPlainText : sfRichText;
    // Text goes out as Unicode, so no character is lost to a code page.
    lines.StreamMode = options.plain ? smUnicode : 0;
    const bool streamed = lines.SaveToStream(buffer);
    // The editor's stream settings are put back straight after the save: the format to rich text,
    // the mode to the value it had before.
    lines.StreamFormat = sfRichText;
    lines.StreamMode = oldMode;
    if (streamed)
      written = WriteHtmlFile(fileName, ConvertToHtml(stream, options), document.Record().IsEncrypted());
    // Overwrites the document text held in the buffer before the array is released.
    stream.fill('\0');
  }
  if (!written)
    ShowMessage(CannotSave(fileName), MsgKind::Error);
  return written;
}

void ConnectHtmlExportCommands(TCommandTable &table, TAppContext &context) {
  table.SetHandler(QStringLiteral("ToolsHTML"), [&context] { RunHtmlExport(context); });
  ConnectBrowserPreviewCommands(table, context);
}

void InstallHtmlConvertExporter() {
  const auto exporter = [](const QTextDocument &document, const TDocumentRecord &record,
                           const QString &output, const TConvertOptions &convert) {
    TOptions o;
    LoadOptions(o, *OpenSettings());
    THtmlPageOptions page;
    page.plain = convert.plain;
    page.linkSchemes = o.URL;
    page.background = TColor(o.Background);
    page.textColour = TColor(o.FontColor);
    // An empty title from the command line leaves the page options' own title in place.
    if (!convert.title.isEmpty())
      page.title = convert.title;
    if (WriteHtmlFile(output, DocumentToHtml(document, page, o.AnsiCodePage), record.IsEncrypted()))
      return true;
    std::fputs(qPrintable(output + QStringLiteral("\nCannot save the file!\n")), stderr);
    return false;
  };
  SetConvertExporter(QStringLiteral("htm"), exporter);
  SetConvertExporter(QStringLiteral("html"), exporter);
}

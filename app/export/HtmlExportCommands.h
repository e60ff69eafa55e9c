#pragma once

#include "export/html/RtfToHtml.h"

class TCommandTable;
class TDocumentForm;
struct TAppContext;

// Tools ▸ Export ▸ "HTML...": the HTML Export dialog and the page it saves;
// "Preview in Browser" (and the side panel's Add Tool item): the preview
// window. Connected before the docking commands, which enable the Add Tool
// items of the tools registered.
void ConnectHtmlExportCommands(TCommandTable &table, TAppContext &context);

// Writes the document's page to fileName with its own editor streaming out
// RTF (or, with options.plain, its text); "%s\r\nCannot save the file!" when
// the file cannot be written, an old file left as it was. The page of an
// encrypted document is readable by its owner only.
bool ExportDocumentHtml(TDocumentForm &document, const QString &fileName, const THtmlPageOptions &options);

// Lets `scribora --convert IN OUT.htm[l]` write a page with the dialog's defaults.
void InstallHtmlConvertExporter();

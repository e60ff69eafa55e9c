#pragma once

class TCommandTable;
class TPageCounter;
class TRichPrinter;
struct TAppContext;

struct TPrintingParts {
  TRichPrinter *printer = nullptr; // the page setup and the print engine
  TPageCounter *counter = nullptr; // its IdlePass runs on the window's idle passes
};

// Page setup, printing and PDF export. Makes the program's print engine (a
// child of the window, its page setup read from and kept in the settings)
// and the page counter.
TPrintingParts ConnectPrintCommands(TCommandTable &t, TAppContext &context);

// Lets `scribora --convert IN OUT.pdf` print to PDF with the stored page setup.
void InstallPdfConvertExporter();

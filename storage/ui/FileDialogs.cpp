/*
 * Builds the Open and Save filter lists from the format table and runs Qt's widget file dialogs,
 * translating between 1-based filter indexes and format codes. The Open list holds a combined
 * entry, one entry per format and then All Files. The Save list holds every save entry of every
 * format in table order and then All Files. saveRows keeps index, format and encryption flag
 * aligned with SaveFilters, so the same index means the same row in both. The lists are built
 * once, on first call, from FileFormats().
 */
#include "storage/ui/FileDialogs.h"

#include "settings/Options.h"
#include "storage/formats/DocumentRecord.h"
#include "storage/formats/FormatDispatch.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace {
// Qt reads the patterns from the last parentheses; the text keeps its own,
// and HideNameFilterDetails shows only the text.
QStringList qtFilters(const QList<TFileFilter> &filters) {
  // For example, text "Rich Text" with patterns "*.rtf;*.doc" gives "Rich Text (*.rtf *.doc)".
  QStringList out;
  for (const TFileFilter &f : filters)
    out << f.text + QLatin1String(" (") + QString(f.patterns).replace(QLatin1Char(';'), QLatin1Char(' ')) +
               QLatin1Char(')');
  return out;
}

void prepare(QFileDialog &dialog, const QString &title, const QList<TFileFilter> &filters, int filterIndex,
             const QString &folder, const QString &defaultSuffix) {
  // The widget-based dialog is needed for HideNameFilterDetails and for the fileNameEdit lookup in
  // RunSaveDialog.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setWindowTitle(title);
  const QStringList list = qtFilters(filters);
  dialog.setNameFilters(list);
  // An index outside 1..size leaves Qt's default filter selected.
  if (filterIndex >= 1 && filterIndex <= list.size())
    dialog.selectNameFilter(list.at(filterIndex - 1));
  if (!folder.isEmpty())
    dialog.setDirectory(folder);
  dialog.setDefaultSuffix(defaultSuffix);
}

// The entry chosen, from 1; 0 when none matches. With HideNameFilterDetails
// the dialog may answer with the shown text instead of the filter it was
// given, so both forms are matched.
int chosenFilter(const QFileDialog &dialog, const QList<TFileFilter> &filters) {
  const QString chosen = dialog.selectedNameFilter();
  const QStringList full = qtFilters(filters);
  // The first match wins, so two entries with the same text both resolve to the earlier one.
  for (qsizetype i = 0; i < filters.size(); ++i)
    if (chosen == full.at(i) || chosen == filters.at(i).text)
      return int(i) + 1;
  return 0;
}
} // namespace

namespace {
// The pattern "*" also matches names that contain no dot.
TFileFilter allFiles() { return {QStringLiteral("All Files (*.*)"), QStringLiteral("*")}; }

// The Save dialog's entries before "All Files", each with its format.
struct TSaveRow {
  TSaveEntry entry;
  // Points into the list that FileFormats() returns.
  const TFileFormat *format;
};
const QList<TSaveRow> &saveRows() {
  static const QList<TSaveRow> rows = [] {
    QList<TSaveRow> r;
    for (const TFileFormat &f : FileFormats())
      for (const TSaveEntry &e : f.saveEntries)
        r.append({e, &f});
    return r;
  }();
  return rows;
}
const TSaveRow *saveRow(int filterIndex) {
  // The index counts from 1; All Files and any out-of-range index give nullptr.
  return filterIndex >= 1 && filterIndex <= saveRows().size() ? &saveRows().at(filterIndex - 1) : nullptr;
}
} // namespace

const QList<TFileFilter> &OpenFilters() {
  static const QList<TFileFilter> filters = [] {
    // The combined entry lists its patterns here, apart from the format table.
    QList<TFileFilter> f{
        {QStringLiteral("All Supported Formats"),
         QStringLiteral(
             "*.rtf;*.txt;*.etf;*.ini;*.log;*.bat;*.me;*.inf;*.diz;*.htm;*.html;*.doc;*.dot;*.shtml;*.shtm;"
             "*.css;*.docx;*.docm;*.dotx;*.dotm")}};
    for (const TFileFormat &format : FileFormats())
      f.append(format.openEntry);
    f.append(allFiles());
    return f;
  }();
  return filters;
}

const QList<TFileFilter> &SaveFilters() {
  static const QList<TFileFilter> filters = [] {
    QList<TFileFilter> f;
    for (const TSaveRow &row : saveRows())
      f.append(row.entry.filter);
    f.append(allFiles());
    return f;
  }();
  return filters;
}

const QList<TFileFilter> &TextFileFilters() {
  static const QList<TFileFilter> f{{QStringLiteral("Text Files (*.txt)"), QStringLiteral("*.txt")},
                                    {QStringLiteral("All Files (*.*)"), QStringLiteral("*")}};
  return f;
}

const QList<TFileFilter> &AllFilesFilter() {
  static const QList<TFileFilter> f{{QStringLiteral("All Files (*.*)"), QStringLiteral("*")}};
  return f;
}

std::optional<quint8> FormatForOpenFilter(int filterIndex, const QString &fileName) {
  const int formats = int(FileFormats().size());
  // Index 1 (combined) and formats+2 (All Files) decide by extension, and 2..formats+1 follow
  // table order; with five formats, index 3 is FileFormats()[1].
  if (filterIndex == 1 || filterIndex == formats + 2)
    return FormatFromExtension(fileName);
  if (filterIndex >= 2 && filterIndex <= formats + 1)
    return FileFormats().at(filterIndex - 2).code;
  return std::nullopt;
}

quint8 FormatForSaveFilter(int filterIndex, const QString &fileName) {
  if (const TSaveRow *row = saveRow(filterIndex))
    return row->format->code;
  // The All Files entry goes by extension, and any other unknown index falls back to RTF.
  if (filterIndex == SaveFilters().size())
    return FormatFromExtension(fileName);
  return FormatRtf;
}

bool SaveFilterEncrypts(int filterIndex) {
  const TSaveRow *row = saveRow(filterIndex);
  return row && row->entry.encrypted;
}

QString ExtensionForSaveFilter(int filterIndex) {
  const TSaveRow *row = saveRow(filterIndex);
  // The format's first listed extension, lower-cased and preceded by a dot.
  return row ? QLatin1Char('.') + row->format->extensions.constFirst().toLower() : QString();
}

int SaveFilterForDocument(quint8 format, bool encrypted, const QString &fileName) {
  // Plain text keeps "Text Files" only under a name a document format would
  // claim; any other name (notes.log) is saved as typed through "All Files".
  if (format == FormatPlainText) {
    // The suffix is compared upper-cased, so "Notes.Txt" counts as claimed.
    static const QStringList claimed = {"RTF", "TXT", "ETF", "DOC", "DOT"};
    if (!claimed.contains(QFileInfo(fileName).suffix().toUpper()))
      return int(SaveFilters().size());
  }
  for (int i = 1; i <= saveRows().size(); ++i) {
    const TSaveRow &row = saveRows().at(i - 1);
    // An entry matching both format and encryption comes first, then any entry of the format, and
    // finally All Files.
    if (row.format->code == format && row.entry.encrypted == encrypted)
      return i;
  }
  for (int i = 1; i <= saveRows().size(); ++i)
    if (saveRows().at(i - 1).format->code == format)
      return i;
  return int(SaveFilters().size());
}

QString NameForSaveFilter(const QString &name, int filterIndex) {
  const QString ext = ExtensionForSaveFilter(filterIndex);
  // An empty name, All Files or an unknown index leaves the name untouched.
  if (ext.isEmpty() || name.isEmpty())
    return name;
  // Only the file-name part has an extension; a dot in a folder name does not count.
  const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // "a/report.txt" becomes "a/report.rtf", "docs.v2/report" becomes "docs.v2/report.rtf", and
  // ".profile" keeps its dot, giving ".profile.rtf".
  const QString stem = dot > slash + 1 ? name.left(dot) : name;
  return stem + ext;
}

TOpenDialogResult RunOpenDialog(const QString &title, int filterIndex) {
  TOpenDialogRequest r;
  r.title = title;
  r.filters = OpenFilters();
  r.filterIndex = filterIndex;
  r.folder = Options().DocumentFolder;
  r.defaultSuffix = Options().DefaultExt;
  return RunOpenDialog(r);
}

TOpenDialogResult RunOpenDialog(const TOpenDialogRequest &request) {
  QFileDialog dialog(QApplication::activeWindow());
  prepare(dialog, request.title, request.filters, request.filterIndex, request.folder, request.defaultSuffix);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted)
    return {};
  // The index is looked up in the request's own filters and is 0 when none matched.
  return {dialog.selectedFiles(), chosenFilter(dialog, request.filters)};
}

TSaveDialogResult RunSaveDialog(const QString &title, const QString &initialName, int filterIndex) {
  TSaveDialogRequest r;
  r.title = title;
  r.initialName = initialName;
  r.filters = SaveFilters();
  r.filterIndex = filterIndex;
  r.folder = Options().DocumentFolder;
  r.defaultSuffix = Options().DefaultExt;
  // Only the document Save dialog keeps the name's extension in step with the filter.
  r.followFilter = true;
  return RunSaveDialog(r);
}

TSaveDialogResult RunSaveDialog(const TSaveDialogRequest &request) {
  QFileDialog dialog(QApplication::activeWindow());
  prepare(dialog, request.title, request.filters, request.filterIndex, request.folder, request.defaultSuffix);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!request.initialName.isEmpty())
    dialog.selectFile(request.initialName);
  if (request.followFilter) {
    // A name typed without extension gets the chosen entry's, so name and format agree.
    const auto suffixFor = [&request](int index) {
      const QString ext = ExtensionForSaveFilter(index);
      // setDefaultSuffix takes the suffix without its dot, and All Files falls back to the
      // request's default.
      return ext.isEmpty() ? request.defaultSuffix : ext.mid(1);
    };
    dialog.setDefaultSuffix(suffixFor(request.filterIndex));
    // The lambda holds dialog and request by reference; the connection's context is the dialog, so
    // it ends when the dialog is destroyed at the end of this function.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request, suffixFor] {
      const int index = chosenFilter(dialog, request.filters);
      dialog.setDefaultSuffix(suffixFor(index));
      // The name box is found by its object name in Qt's widget dialog; if it is missing, only the
      // default suffix changes.
      if (auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        edit->setText(NameForSaveFilter(edit->text(), index));
    });
  }
  // Cancelling, or accepting with nothing selected, gives an empty name.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  return {dialog.selectedFiles().constFirst(), chosenFilter(dialog, request.filters)};
}

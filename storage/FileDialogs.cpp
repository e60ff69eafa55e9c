/*
 * Shows the open and save file dialogs and turns the filter entry the user picked into a format
 * code, an extension or a file name. Each filter list is a static QList of shown text and
 * semicolon-separated patterns. The Format…ForFilter and ExtensionForSaveFilter switches depend on
 * each entry's position, counted from 1, so reordering OpenFilters or SaveFilters changes what
 * every index means. prepare sets up the widget-based dialog from a request, and chosenFilter
 * reads the chosen entry back after exec. The short RunOpenDialog and RunSaveDialog overloads fill
 * a request from the Options settings and pass it to the overloads that take a request.
 */
#include "storage/FileDialogs.h"

#include "settings/Options.h"
#include "storage/DocumentRecord.h"
#include "storage/FormatDispatch.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace {
// Qt reads the patterns from the last parentheses; the text keeps its own,
// and HideNameFilterDetails shows only the text.
QStringList qtFilters(const QList<TFileFilter> &filters) {
  // Example: text "Microsoft Word 95-2003 (*.doc; *.dot)" with patterns "*.doc;*.dot" becomes
  // "Microsoft Word 95-2003 (*.doc; *.dot) (*.doc *.dot)".
  QStringList out;
  for (const TFileFilter &f : filters)
    out << f.text + QLatin1String(" (") + QString(f.patterns).replace(QLatin1Char(';'), QLatin1Char(' ')) +
               QLatin1Char(')');
  return out;
}

void prepare(QFileDialog &dialog, const QString &title, const QList<TFileFilter> &filters, int filterIndex,
             const QString &folder, const QString &defaultSuffix) {
  // RunSaveDialog finds the file-name field by Qt's internal object name, and only the
  // widget-based dialog has that field.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setWindowTitle(title);
  const QStringList list = qtFilters(filters);
  dialog.setNameFilters(list);
  // filterIndex counts from 1. Zero or an index past the end leaves Qt's default, which is the
  // first entry.
  if (filterIndex >= 1 && filterIndex <= list.size())
    dialog.selectNameFilter(list.at(filterIndex - 1));
  // An empty folder keeps whatever directory the dialog starts in.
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
  // The first entry that matches wins. If the dialog answers with a string matching no entry, the
  // result is 0.
  for (qsizetype i = 0; i < filters.size(); ++i)
    if (chosen == full.at(i) || chosen == filters.at(i).text)
      return int(i) + 1;
  return 0;
}
} // namespace

const QList<TFileFilter> &OpenFilters() {
  // Positions 1 to 7 here are the cases of FormatForOpenFilter.
  static const QList<TFileFilter> f{
      {QStringLiteral("All Supported Formats"),
       QStringLiteral(
           "*.rtf;*.txt;*.etf;*.ini;*.log;*.bat;*.me;*.inf;*.diz;*.htm;*.html;*.doc;*.dot;*.shtml;*.shtm;"
           "*.css;*.docx;*.docm;*.dotx;*.dotm")},
      {QStringLiteral("Rich Text Format (*.rtf)"), QStringLiteral("*.rtf")},
      {QStringLiteral("Text Files (*.txt)"), QStringLiteral("*.txt")},
      {QStringLiteral("Enhanced Text Format (*.etf)"), QStringLiteral("*.etf")},
      {QStringLiteral("Microsoft Word 95-2003 (*.doc; *.dot)"), QStringLiteral("*.doc;*.dot")},
      {QStringLiteral("Microsoft Word 2007 (*.docx; *.docm)"), QStringLiteral("*.docx;*.docm;*.dotx;*.dotm")},
      {QStringLiteral("All Files (*.*)"), QStringLiteral("*")},
  };
  return f;
}

const QList<TFileFilter> &SaveFilters() {
  // Positions 1 to 6 here are the cases of FormatForSaveFilter and ExtensionForSaveFilter. Entries
  // 3 and 4 have the same pattern and differ only in their text, so only the text tells them
  // apart.
  static const QList<TFileFilter> f{
      {QStringLiteral("Rich Text Format (*.rtf)"), QStringLiteral("*.rtf")},
      {QStringLiteral("Text Files (*.txt)"), QStringLiteral("*.txt")},
      {QStringLiteral("Enhanced Text Format (*.etf)"), QStringLiteral("*.etf")},
      {QStringLiteral("Enhanced Text Format - Encrypted (*.etf)"), QStringLiteral("*.etf")},
      {QStringLiteral("Microsoft Word (*.doc)"), QStringLiteral("*.doc")},
      {QStringLiteral("All Files (*.*)"), QStringLiteral("*")},
  };
  return f;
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
  // Entry 1 (all supported formats) and entry 7 (all files) take the format from the name's
  // extension. A 0 from chosenFilter, or any other unknown index, gives nothing.
  switch (filterIndex) {
  case 1:
  case 7: return FormatFromExtension(fileName);
  case 2: return FormatRtf;
  case 3: return FormatPlainText;
  case 4: return FormatEtf;
  case 5: return FormatWord97;
  case 6: return FormatWord2007;
  default: return std::nullopt;
  }
}

quint8 FormatForSaveFilter(int filterIndex, const QString &fileName) {
  // Index 0 (no match) and index 1 both fall to RTF. The encrypted ETF entry (4) is still ETF.
  // Entry 6 (all files) takes the format from the extension.
  switch (filterIndex) {
  case 2: return FormatPlainText;
  case 3:
  case 4: return FormatEtf;
  case 5: return FormatWord97;
  case 6: return FormatFromExtension(fileName);
  default: return FormatRtf;
  }
}

QString ExtensionForSaveFilter(int filterIndex) {
  // The all-files entry and unknown indexes give an empty string, and NameForSaveFilter then
  // leaves the name as it is.
  switch (filterIndex) {
  case 1: return QStringLiteral(".rtf");
  case 2: return QStringLiteral(".txt");
  case 3:
  case 4: return QStringLiteral(".etf");
  case 5: return QStringLiteral(".doc");
  default: return QString();
  }
}

QString NameForSaveFilter(const QString &name, int filterIndex) {
  const QString ext = ExtensionForSaveFilter(filterIndex);
  if (ext.isEmpty() || name.isEmpty())
    return name;
  // Only the file-name part has an extension; a dot in a folder name does not count.
  const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // Example: "report.rtf" with index 2 has slash -1 and dot 6, so the result is "report.txt".
  // "/a.b/notes" has slash 4 and dot 2, so ".txt" is appended to the whole name. ".bashrc" has dot
  // 0, which is not greater than 0, so it becomes ".bashrc.txt".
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
  // exec runs modally, so the local dialog and everything the lambdas capture live until the
  // result is built.
  QFileDialog dialog(QApplication::activeWindow());
  prepare(dialog, request.title, request.filters, request.filterIndex, request.folder, request.defaultSuffix);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  // A cancelled dialog returns a default result, which callers such as TextFile1Click detect by
  // its empty file list.
  if (dialog.exec() != QDialog::Accepted)
    return {};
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
  // This overload always follows the filter; request-based callers choose for themselves.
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
      // QFileDialog takes the suffix without its dot, so ".etf" becomes "etf". The all-files entry
      // falls back to the DefaultExt setting.
      return ext.isEmpty() ? request.defaultSuffix : ext.mid(1);
    };
    // This overrides the suffix prepare set, so the first entry shown and the suffix agree.
    dialog.setDefaultSuffix(suffixFor(request.filterIndex));
    // The dialog is the connection's context, so the connection ends with the dialog. request is
    // captured by reference and stays valid while exec blocks.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request, suffixFor] {
      const int index = chosenFilter(dialog, request.filters);
      dialog.setDefaultSuffix(suffixFor(index));
      // If the field is not found, only the default suffix follows the filter and the typed name
      // is left unchanged.
      if (auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        edit->setText(NameForSaveFilter(edit->text(), index));
    });
  }
  // An accepted dialog with no selected file is treated like a cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  return {dialog.selectedFiles().constFirst(), chosenFilter(dialog, request.filters)};
}

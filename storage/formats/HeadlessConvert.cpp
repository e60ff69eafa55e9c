/*
 * Runs one command-line conversion without windows. RunHeadlessConvert makes an offscreen GUI
 * application when none exists, parses the arguments into TConvertArgs and reads the passphrase
 * from a file or standard input. convert then reads the input into a bare QTextDocument with
 * ReadDocument. It writes the result through an exporter registered for the output's extension, or
 * through WriteDocument. While it runs, TMessagesToStderr sends program messages to stderr and
 * notes the wrong-passphrase message, which gets its own exit status. Passphrase copies are zeroed
 * once no longer needed.
 */
#include "storage/formats/HeadlessConvert.h"

#include "core/Messages.h"
#include "storage/formats/FormatDispatch.h"
#include "storage/formats/FormatTable.h"
#include "storage/formats/WordImport.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <memory>
#include <optional>

namespace {
// These are the process exit codes that HeadlessConvertUsage lists.
enum ExitStatus { ExitDone = 0, ExitFailed = 1, ExitUsage = 2, ExitPassphrase = 3 };

// Keyed by lower-case extension without the dot; filled by SetConvertExporter before a run.
QHash<QString, TConvertExporter> &exporters() {
  static QHash<QString, TConvertExporter> table;
  return table;
}

// Compared exactly with each message's text to detect a wrong passphrase, so it has to match the
// shown message character for character.
const QString kInvalidPassphrase = QStringLiteral("Invalid passphrase! Access denied!");

struct TConvertArgs {
  QString input;
  QString output;
  std::optional<quint8> from;
  // Defaults to 1, which the usage text lists as compressed.
  quint8 etfMode = 1;
  // Unset keeps the encoding the record got from reading.
  std::optional<quint8> encoding;
  QString passphraseFile;
  bool passphraseStdin = false;
  TConvertOptions options;
};

// Turns message-box text into console text: the program's line-break marker becomes a newline and
// a doubled ampersand becomes one.
void printError(const QString &text) {
  QString t = text;
  t.replace(QLatin1String(kLineBreak), QLatin1String("\n"));
  t.replace(QLatin1String("&&"), QLatin1String("&"));
  std::fputs(qPrintable(t + QLatin1Char('\n')), stderr);
}

int usageError(const QString &why) {
  printError(why + QLatin1Char('\n') + HeadlessConvertUsage());
  return ExitUsage;
}

std::optional<quint8> formatNamed(const QString &name) {
  const TFileFormat *f = FindFileFormatNamed(name);
  return f ? std::optional<quint8>(f->code) : std::nullopt;
}

// Non-numeric text or a number outside low to high gives nothing; for 0 to 3, "4" fails and "2"
// succeeds.
std::optional<int> numberIn(const QString &text, int low, int high) {
  bool ok = false;
  const int n = text.toInt(&ok);
  return ok && n >= low && n <= high ? std::optional<int>(n) : std::nullopt;
}

// Parses the arguments after the program name; an error text on failure.
QString parse(const QStringList &args, TConvertArgs &out) {
  QStringList positional;
  for (qsizetype i = 0; i < args.size(); ++i) {
    QString arg = args.at(i);
    QString value;
    const qsizetype eq = arg.indexOf(QLatin1Char('='));
    // Only an option beginning "--" with an '=' splits. "--from=rtf" gives arg "--from" and value
    // "rtf", while a positional "a=b.txt" stays whole.
    const bool inlineValue = arg.startsWith(QLatin1String("--")) && eq > 0;
    if (inlineValue) {
      value = arg.mid(eq + 1);
      arg = arg.left(eq);
    }
    // Takes the inline value if there was one, else consumes the next argument and advances i;
    // false when the option is the last argument.
    const auto takeValue = [&]() -> bool {
      if (inlineValue)
        return true;
      if (i + 1 >= args.size())
        return false;
      value = args.at(++i);
      return true;
    };
    // --convert itself is skipped wherever it appears; "--convert=x" falls through to the
    // unknown-option error.
    if (arg == QLatin1String("--convert") && !inlineValue)
      continue;
    if (arg == QLatin1String("--passphrase-stdin") && !inlineValue) {
      out.passphraseStdin = true;
    } else if (arg == QLatin1String("--plain") && !inlineValue) {
      out.options.plain = true;
    } else if (arg == QLatin1String("--title")) {
      if (!takeValue())
        return QStringLiteral("--title needs the page title");
      out.options.title = value;
    } else if (arg == QLatin1String("--from")) {
      // The assignment in the condition stores the looked-up code; an unknown name leaves from
      // empty and fails.
      if (!takeValue() || !(out.from = formatNamed(value)))
        return QStringLiteral("--from needs rtf, txt, etf or doc");
    } else if (arg == QLatin1String("--etf-mode")) {
      const auto n = takeValue() ? numberIn(value, 0, 3) : std::nullopt;
      if (!n)
        return QStringLiteral("--etf-mode needs 0, 1, 2 or 3");
      out.etfMode = quint8(*n);
    } else if (arg == QLatin1String("--encoding")) {
      const auto n = takeValue() ? numberIn(value, 1, 5) : std::nullopt;
      if (!n)
        return QStringLiteral("--encoding needs a number from 1 to 5");
      out.encoding = quint8(*n);
    } else if (arg == QLatin1String("--passphrase-file")) {
      if (!takeValue() || value.isEmpty())
        return QStringLiteral("--passphrase-file needs a file name");
      out.passphraseFile = value;
    } else if (arg.startsWith(QLatin1String("--passphrase"))) {
      return QStringLiteral("A passphrase is never taken from the command line: use --passphrase-file or "
                            "--passphrase-stdin");
    } else if (arg.startsWith(QLatin1String("--")) && arg.size() > 2) {
      return QStringLiteral("Unknown option ") + arg;
    } else {
      positional << args.at(i);
    }
  }
  // Exactly two positional names are needed, the input first.
  if (positional.size() != 2)
    return QStringLiteral("Give one input and one output file");
  if (!out.passphraseFile.isEmpty() && out.passphraseStdin)
    return QStringLiteral("Give the passphrase either in a file or on standard input");
  out.input = positional.at(0);
  out.output = positional.at(1);
  return QString();
}

// The first line of the stream, without its line end.
QString firstLine(QIODevice &device) {
  // Only the first line is read, and CR and LF are stripped from its end, so "pw\r\n" and "pw\n"
  // both give "pw"; the byte copy is zeroed after decoding.
  QByteArray line = device.readLine();
  while (line.endsWith('\n') || line.endsWith('\r'))
    line.chop(1);
  QString text = QString::fromUtf8(line);
  line.fill('\0');
  return text;
}

std::optional<QString> readPassphrase(const TConvertArgs &a, QString &error) {
  if (a.passphraseStdin) {
    QFile in;
    // If standard input cannot be opened, this falls through to an empty passphrase with no error,
    // unlike an unreadable passphrase file.
    if (in.open(stdin, QIODevice::ReadOnly))
      return firstLine(in);
  } else if (!a.passphraseFile.isEmpty()) {
    QFile in(a.passphraseFile);
    if (in.open(QIODevice::ReadOnly))
      return firstLine(in);
    error = a.passphraseFile + QStringLiteral("\nCannot read the passphrase file!");
    return std::nullopt;
  }
  // With neither option the passphrase is empty, which convert treats as none given.
  return QString();
}

void wipe(QString &s) {
  s.fill(QChar(0));
  s.clear();
}

// The message handler the conversion replaces, put back when it ends: every
// message goes to stderr instead of a message box.
class TMessagesToStderr {
public:
  explicit TMessagesToStderr(bool &invalidPassphraseShown) {
    // Answers Ok to an Ok-only box and No to any other, so no message waits for a user; opening
    // URLs does nothing.
    m_messages = SetMessageHandler([&invalidPassphraseShown](const MessageRequest &r) {
      if (r.text == kInvalidPassphrase)
        invalidPassphraseShown = true;
      printError(r.text);
      return r.buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::No;
    });
    m_urls = SetUrlOpener([](const QString &) {});
  }
  // Restores both saved handlers when convert returns, on every path, early exits included.
  ~TMessagesToStderr() {
    SetMessageHandler(std::move(m_messages));
    SetUrlOpener(std::move(m_urls));
  }
  TMessagesToStderr(const TMessagesToStderr &) = delete;
  TMessagesToStderr &operator=(const TMessagesToStderr &) = delete;

private:
  MessageHandler m_messages;
  TUrlOpener m_urls;
};

// Text is read in the encoding its mark names (ANSI without one) and written
// in the document's, --encoding, or the one it was read in; the code pages
// are the settings' defaults, as no settings are read. An encrypted input
// gets the given passphrase, never a prompt.
TFileSettings convertSettings(const QString &passphrase, bool &prompted) {
  TFileSettings s;
  s.textEncoding = EncodingAuto;
  s.codePages = TCodePages();
  // Never asks: it notes that a passphrase was wanted and hands over the given one, possibly
  // empty. convert uses the note to tell an encrypted input with no passphrase from other
  // failures.
  s.askPassphrase = [passphrase, &prompted] {
    prompted = true;
    return passphrase;
  };
  return s;
}

int convert(const TConvertArgs &a, QString &passphrase) {
  // The same messages as the window's: a name that is missing is not found; a
  // folder or a device is there but is no document.
  const QFileInfo input(a.input);
  if (!input.exists()) {
    printError(a.input + QLatin1String(kLineBreak) + QStringLiteral("Document not found!"));
    return ExitFailed;
  }
  if (!input.isFile() || !input.isReadable()) {
    printError(a.input + QLatin1String(kLineBreak) + QStringLiteral("Cannot open the document!"));
    return ExitFailed;
  }
  // An exporter for the output's lower-case suffix goes before the format table: "out.PDF" looks
  // up "pdf", while an unregistered "out.rtf" gets an empty exporter and the RTF writer.
  const TConvertExporter exporter = exporters().value(QFileInfo(a.output).suffix().toLower());
  const quint8 outFormat = FormatFromExtension(a.output);
  // Checked before reading, so an encrypting .etf output with no passphrase fails at once as a
  // usage error.
  if (outFormat == FormatEtf && a.etfMode >= 2 && passphrase.isEmpty())
    return usageError(QStringLiteral("--etf-mode 2 and 3 need --passphrase-file or --passphrase-stdin"));

  bool invalidPassphrase = false;
  bool prompted = false;
  // Built before reading so the readers' messages reach stderr; it lives until convert returns.
  const TMessagesToStderr messages(invalidPassphrase);
  const TFileSettings settings = convertSettings(passphrase, prompted);
  QTextDocument document;
  TDocumentRecord record;
  record.FileName = a.input;
  QTextCursor cursor(&document);
  // --from overrides the extension; otherwise "in.doc" reads as Word 97 and an unknown extension
  // as plain text.
  const quint8 inFormat = a.from.value_or(FormatFromExtension(a.input));
  if (!ReadDocument(cursor, record, a.input, inFormat, false, settings)) {
    if (invalidPassphrase)
      return ExitPassphrase;
    // An encrypted input that asked for a passphrase none was given for is a usage error, not a
    // read failure.
    if (prompted && passphrase.isEmpty())
      return usageError(a.input +
                        QStringLiteral(" is encrypted: give its passphrase with --passphrase-file or "
                                       "--passphrase-stdin"));
    return ExitFailed;
  }
  if (exporter) {
    // The record as read: an encrypted input makes a private output.
    const bool exported = exporter(document, record, a.output, a.options);
    wipe(record.Passphrase);
    return exported ? ExitDone : ExitFailed;
  }
  // The table's writers take mode, passphrase and encoding from the record, so the command-line
  // values replace what was read; the read passphrase is zeroed first.
  record.EtfMode = a.etfMode;
  wipe(record.Passphrase);
  record.Passphrase = passphrase;
  if (a.encoding)
    record.Encoding = *a.encoding;
  const bool written = WriteDocument(document, record, a.output, outFormat, settings);
  wipe(record.Passphrase);
  return written ? ExitDone : ExitFailed;
}
} // namespace

void SetConvertExporter(const QString &extension, TConvertExporter exporter) {
  // Lower-casing matches the lookup in convert, so "PDF" and "pdf" share one entry; a later
  // registration replaces an earlier one.
  exporters().insert(extension.toLower(), std::move(exporter));
}

QString HeadlessConvertUsage() {
  return QStringLiteral(
      "Usage: scribora --convert INPUT OUTPUT [options]\n"
      "Reads INPUT with the reader its extension chooses and writes OUTPUT with the\n"
      "writer its extension chooses (.rtf, .txt, .etf, .doc, .pdf, .htm, .html). A PDF\n"
      "is printed on the paper, margins, header and footer of the page setup. A web\n"
      "page has the HTML export's defaults: title \"My Web Page\", the colours of the\n"
      "settings, paragraph and font information, links as the settings detect them.\n"
      "  --from rtf|txt|etf|doc    read INPUT in this format whatever its extension\n"
      "  --etf-mode 0-3            .etf output: 0 stored, 1 compressed (default),\n"
      "                            2 encrypted, 3 compressed and encrypted\n"
      "  --encoding 1-5            text output: 1 ANSI, 2 OEM, 3 UTF-16, 4 UTF-16 big-endian, 5 UTF-8\n"
      "  --passphrase-file FILE    the passphrase is the first line of FILE\n"
      "  --passphrase-stdin        the passphrase is the first line of standard input\n"
      "  --title TEXT              .htm/.html output: the page title\n"
      "  --plain                   .htm/.html output: the text alone, without formatting\n"
      "Exit status: 0 done, 1 could not read or write, 2 usage error, 3 wrong passphrase.");
}

int RunHeadlessConvert(int argc, char **argv) {
  // Documents need fonts, never a widget.
  std::unique_ptr<QGuiApplication> app;
  // An existing application is reused. Otherwise the offscreen platform is set before the
  // QGuiApplication is built, which reads it at construction.
  if (!QCoreApplication::instance()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  QStringList args;
  // argv[0] is skipped; the rest are decoded in the local 8-bit encoding.
  for (int i = 1; i < argc; ++i)
    args << QString::fromLocal8Bit(argv[i]);
  TConvertArgs a;
  const QString error = parse(args, a);
  if (!error.isEmpty())
    return usageError(error);
  QString readError;
  std::optional<QString> passphrase = readPassphrase(a, readError);
  // Only an unreadable passphrase file gets here, and it exits with the usage status.
  if (!passphrase) {
    printError(readError);
    return ExitUsage;
  }
  const int status = convert(a, *passphrase);
  // convert zeroes only the record's copies, so the caller's passphrase is zeroed here on every
  // outcome.
  wipe(*passphrase);
  return status;
}

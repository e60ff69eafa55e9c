/*
 * Checks the settings store end to end against a temporary folder: each catalogued setting must
 * match a documented default, survive a save and a load through an INI file, and obey the reading
 * rules for bad, out-of-range or damaged input. SettingsCatalogue entries drive most tests. Each
 * entry has a section key, a name, a kind with bounds, and text getters and setters over a
 * TOptions record. The helpers below find entries by path and resolve screen-scaled and
 * data-folder defaults. init points the config and data folders at empty subfolders before every
 * test. Some values, such as the mail connection, live in shared state outside TOptions, and the
 * parameterless LoadOptions, SaveOptions, Options(), Folders() and Read/Write helpers work on that
 * shared state.
 */
#include "settings/MailConnection.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

// The stored defaults as the program's documentation lists them. "scaled:N"
// means N times the screen's pixels per inch / 96, rounded; "folder:Name" the
// data folder Name under the per-user data base folder.
struct ExpectedDefault {
  // Section and name joined by a slash, the same text PathOf builds for a catalogue entry.
  const char *path;
  // The text the entry's text() must give, or a scaled: or folder: form that Resolve turns into
  // that text.
  const char *text;
};

// One row per stored setting: everyStoredValueIsDocumented requires these paths to equal the
// catalogue's exactly, and freshStoreGivesDefaults makes each row a data row.
static const ExpectedDefault kDefaults[] = {
    {"Options/TextEncoding", "0"},
    {"Options/Wrap", "1"},
    {"Options/DocumentFolder", ""},
    {"Options/Ruler", "1"},
    {"Options/StatusBar", "1"},
    {"Options/TabBar", "0"},
    {"Options/TabPosition", "0"},
    {"Options/Background", "-2147483643"},
    {"Options/WindowState", "0"},
    {"Options/Height", "scaled:525"},
    {"Options/Width", "scaled:640"},
    {"Options/Left", "-1"},
    {"Options/Top", "-1"},
    {"Options/URL", "1"},
    {"Options/InPlace", "0"},
    {"Options/ShowSpecialSymbols", "0"},
    {"Options/ShowPageBorders", "0"},
    {"Options/ShowLineNumbers", "0"},
    {"Options/ShowGridlines", "1"},
    {"Options/WordSelection", "1"},
    {"Options/SmartQuotes", "0"},
    {"Options/AutoKeyboardLayout", "1"},
    {"Options/ClearUndoAfterSave", "0"},
    {"Options/BlockSelection", "1"},
    {"Options/Tray", "0"},
    {"Options/FontName", "Courier New"},
    {"Options/FontSize", "10"},
    {"Options/FontColor", "-2147483640"},
    {"Options/FontBold", "0"},
    {"Options/FontItalic", "0"},
    {"Options/FontUnderline", "0"},
    {"Options/ShowSplash", "1"},
    {"Options/SpellLanguage", "1033"},
    {"Options/SpellerType", "0"},
    {"Options/EscAction", "0"},
    {"Options/Backup", "0"},
    {"Options/BackupFolder", ""},
    {"Options/AutoSaveInterval", "0"},
    {"Options/DefaultCatalog", ""},
    {"Options/MultipleInstances", "0"},
    {"Options/ShowPageCount", "1"},
    {"Options/ShowWordCount", "0"},
    {"Options/ShowCharacterCount", "0"},
    {"Options/ShowCharacterCountWithSpaces", "0"},
    {"Options/FontPreview", "1"},
    {"Options/DefaultExt", "rtf"},
    {"Options/StayOnTop", "0"},
    {"Options/ReloadDocuments", "0"},
    {"Options/SingleClickItemActivation", "0"},
    {"Options/SingleClickURLActivation", "0"},
    {"Options/CatalogQuickView", "0"},
    {"Options/Theme", "Default"},
    {"Options/RecentFiles", "4"},
    {"Options/LeftSidePanelWidth", "scaled:225"},
    {"Options/RightSidePanelWidth", "scaled:225"},
    {"Options/CurrentTip", "0"},
    {"Options/ShowTipsAtStartup", "1"},
    {"Options/AnsiCodePage", "windows-1252"},
    {"Options/OemCodePage", "IBM437"},
    {"Options/MakerWebSite", "https://scribora.orvantis.example"},
    {"Mail/Host", ""},
    {"Mail/Name", "YourName"},
    {"Mail/Address", "yourname@example.com"},
    {"Mail/ExternalMailer", "0"},
    {"Mail/Port", "25"},
    {"Mail/Security", "0"},
    {"Mail/UserName", ""},
    {"Spelling/SuggestFromUserDict", "1"},
    {"Spelling/IgnoreAllCaps", "1"},
    {"Spelling/IgnoreMixedDigits", "1"},
    {"Spelling/IgnoreRomanNumerals", "1"},
    {"Spelling/AutoSuggest", "1"},
    {"Spelling/IgnoreMarkupLangs", "1"},
    {"ClipboardManager/Divider", ""},
    {"ClipboardManager/IgnoreOwnClips", "0"},
    {"ClipboardManager/IgnoreDupClips", "1"},
    {"ClipboardManager/IgnoreObjects", "0"},
    {"ClipboardManager/PasteAsPlainText", "0"},
    {"ClipboardManager/BeepOnCapture", "1"},
    {"VuvuvurOrarevov/Enabled", "0"},
    {"VuvuvurOrarevov/Location", ""},
    {"Windows/ClipboardManager/Dockable", "1"},
    {"Windows/ClipboardManager/DockHost", "0"},
    {"Windows/ClipboardManager/Active", "0"},
    {"Windows/ClipboardManager/Left", "0"},
    {"Windows/ClipboardManager/Top", "0"},
    {"Windows/ClipboardManager/Width", "0"},
    {"Windows/ClipboardManager/Height", "0"},
    {"Windows/Snippets/Dockable", "0"},
    {"Windows/Snippets/DockHost", "0"},
    {"Windows/Snippets/Active", "0"},
    {"Windows/Snippets/Left", "0"},
    {"Windows/Snippets/Top", "0"},
    {"Windows/Snippets/Width", "0"},
    {"Windows/Snippets/Height", "0"},
    {"Windows/Catalog/Dockable", "1"},
    {"Windows/Catalog/DockHost", "1"},
    {"Windows/Catalog/Active", "0"},
    {"Windows/Catalog/Left", "0"},
    {"Windows/Catalog/Top", "0"},
    {"Windows/Catalog/Width", "0"},
    {"Windows/Catalog/Height", "0"},
    {"Windows/WebBrowserPreview/Dockable", "0"},
    {"Windows/WebBrowserPreview/DockHost", "0"},
    {"Windows/WebBrowserPreview/Active", "0"},
    {"Windows/WebBrowserPreview/Left", "0"},
    {"Windows/WebBrowserPreview/Top", "0"},
    {"Windows/WebBrowserPreview/Width", "0"},
    {"Windows/WebBrowserPreview/Height", "0"},
    {"Directories/Plugins", "folder:Plugins"},
    {"Directories/Snippets", "folder:Snippets"},
    {"Directories/Catalogs", "folder:Catalogs"},
    {"Directories/Templates", "folder:Templates"},
    {"Directories/Contacts", "folder:Contacts"},
    {"Directories/Highlighting", "folder:Highlighting"},
};

// Gives the same section/name form QSettings uses for a key inside an INI section, e.g.
// Options/Wrap.
static QString PathOf(const SettingEntry &e) { return e.key + QLatin1Char('/') + e.name; }

// A row whose value lives outside the record it is handed (the mail connection).
static bool HeldBesideOptions(const SettingEntry &e) {
  TOptions o;
  // Asks the entry's field accessor where it points inside a scratch record. An address outside
  // [&o, &o + 1) means the value is kept elsewhere, so reading it through two different records
  // gives the same text.
  const void *at = std::visit([&o](auto f) -> const void * { return f(o); }, e.field);
  return at < static_cast<const void *>(&o) || at >= static_cast<const void *>(&o + 1);
}

// Linear search over the catalogue; a path with no entry gives null, which the callers turn into a
// failed QVERIFY.
static const SettingEntry *EntryAt(const QString &path) {
  for (const SettingEntry &e : SettingsCatalogue())
    if (PathOf(e) == path)
      return &e;
  return nullptr;
}

static QString Resolve(const QString &expected) {
  // Both prefixes are seven characters long, hence mid(7). At 96 logical dots per inch scaled:525
  // stays 525; at 120 it becomes 525 × 120 / 96 = 656.25, rounded to 656.
  if (expected.startsWith(QLatin1String("scaled:")))
    return QString::number(
        std::lround(expected.mid(7).toInt() * QGuiApplication::primaryScreen()->logicalDotsPerInch() / 96.0));
  if (expected.startsWith(QLatin1String("folder:"))) {
    // Built from XDG_DATA_HOME as init sets it, and always ending in a separator, as the loader's
    // folder values do.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    return QDir(data).filePath(QStringLiteral("Orvantis/Scribora/")) + expected.mid(7) + QLatin1Char('/');
  }
  // Any other text is compared exactly as written.
  return expected;
}

// A value different from the entry's current one that the reading rules keep.
static QString OtherValue(const SettingEntry &e, const TOptions &o) {
  const QString now = e.text(o);
  // For each kind, picks text that differs from the current value yet passes the loader's checks,
  // so a lost or ignored write shows up after the round trip.
  switch (e.kind) {
  case SettingKind::Bool: return now == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
  case SettingKind::Int: {
    const int current = now.toInt();
    // Takes the upper bound, else 317 above the lower bound, else a fixed negative number. If that
    // equals the current value it steps to one above the lower bound (two if that is the current
    // value), or to current + 1 with no lower bound. With min 0, max 20 and current 20: v is 20,
    // then 0 + 1 = 1.
    int v = e.max != INT_MAX ? e.max : (e.min != INT_MIN ? e.min + 317 : -123456);
    if (v == current)
      v = e.min != INT_MIN ? e.min + (e.min + 1 == current ? 2 : 1) : current + 1;
    return QString::number(v);
  }
  case SettingKind::Colour:
    // Switches between two direct colour values, so the result always differs from the current
    // one.
    return now == QLatin1String("255") ? QStringLiteral("65280") : QStringLiteral("255");
  case SettingKind::Folder:
    // Commas, brackets and an equals sign exercise INI quoting; the entry name keeps each folder
    // distinct, and the closing slash matches the separator the loader keeps.
    return QStringLiteral("/tmp/Folder, with [odd] = chars/") + e.name + QLatin1Char('/');
  // Quotes, a semicolon, a hash, an equals sign, spaces and a non-ASCII letter all have to survive
  // INI escaping and come back unchanged.
  case SettingKind::String: return QStringLiteral("Wert; \"quoted\", #hash = ü ") + e.name;
  }
  return now;
}

// m_dir holds the config and data folders of every test; it lives as long as the test object, and
// init empties it before each test.
class TestSettingsStore : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;

  QString conf() const { return SettingsFilePath(); }
  void writeConf(const QByteArray &text) {
    // After init the config folder does not exist yet, so it is made before the file is opened.
    QDir().mkpath(QFileInfo(conf()).path());
    QFile f(conf());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    // Written out now: a flush at close would set the time again.
    QVERIFY(f.flush());
    // QSettings keeps a parsed file while its size and time stay the same;
    // two cases of one length written within a clock tick would read the
    // first. Each case gets a time of its own.
    static QDateTime stamp = QDateTime::currentDateTime();
    stamp = stamp.addSecs(1);
    f.setFileTime(stamp, QFileDevice::FileModificationTime);
  }
  // Reads through a new record and a new QSettings object, so nothing cached from an earlier read
  // or write leaks in. Loading also sets the shared MailConnection(), which is why some tests call
  // this only for that effect.
  TOptions loadFresh() {
    TOptions o;
    QSettings s(conf(), QSettings::IniFormat);
    LoadOptions(o, s);
    return o;
  }

private slots:
  // Qt Test runs this before every test function and every data row, so each starts with an empty
  // folder. It also undoes the config-folder change made by saveFailsWhenFolderIsNotWritable.
  // Clearing the shipped-data variable leaves shipped files to dataFoldersAreSeededOnce alone.
  void init() {
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    qputenv("SCRIBORA_CONFIG_DIR", m_dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
    qunsetenv("SCRIBORA_SHIPPED_DATA");
  }

  void everyStoredValueIsDocumented() {
    QSet<QString> documented;
    for (const ExpectedDefault &d : kDefaults)
      documented.insert(QString::fromLatin1(d.path));
    QSet<QString> stored;
    for (const SettingEntry &e : SettingsCatalogue())
      stored.insert(PathOf(e));
    // Set differences in both directions, so a failure prints the undocumented or unstored paths
    // themselves rather than a count.
    QCOMPARE(stored - documented, QSet<QString>());
    QCOMPARE(documented - stored, QSet<QString>());
  }

  void freshStoreGivesDefaults_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    for (const ExpectedDefault &d : kDefaults)
      QTest::newRow(d.path) << QString::fromLatin1(d.path) << QString::fromLatin1(d.text);
  }
  void freshStoreGivesDefaults() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    const SettingEntry *e = EntryAt(path);
    QVERIFY(e);
    // No file has been written since init, so this loads from a missing file and must give every
    // default.
    const TOptions o = loadFresh();
    QCOMPARE(e->text(o), Resolve(expected));
  }

  void freshStoreHasNoHighlightingAndCreatesDataBase() {
    const TOptions o = loadFresh();
    QVERIFY(o.Highlighting.isEmpty());
    // Loading creates the per-user data base folder even when there is nothing to seed into it.
    QVERIFY(QFileInfo(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Orvantis/Scribora")).isDir());
    // Folder values end in a separator, so file names can be appended to them directly.
    QVERIFY(o.Folders.Program.endsWith(QLatin1Char('/')));
    QVERIFY(o.Folders.Temp.endsWith(QLatin1Char('/')));
  }

  void everyValueSurvivesSaveAndLoad() {
    TOptions o = loadFresh();
    for (const SettingEntry &e : SettingsCatalogue())
      QVERIFY2(e.setText(o, OtherValue(e, o)), qPrintable(PathOf(e)));
    o.Highlighting = {{QStringLiteral("pas"), QStringLiteral("Pascal")},
                      {QStringLiteral("c"), QStringLiteral("C/C++")}};
    // A copy taken before saving, compared entry by entry with what is read back.
    const TOptions before = o;
    {
      // The scope ends before loading because QSettings writes its changes to the file when it is
      // destroyed.
      QSettings s(conf(), QSettings::IniFormat);
      SaveOptions(o, s);
    }
    const TOptions after = loadFresh();
    const TOptions defaults = DefaultOptions();
    for (const SettingEntry &e : SettingsCatalogue()) {
      if (HeldBesideOptions(e))
        continue; // one value for the program, checked below
      // Checking against the defaults makes sure the value really moved, so a save that wrote
      // nothing and a load that fell back to defaults cannot pass together.
      QVERIFY2(e.text(before) != e.text(defaults), qPrintable(PathOf(e)));
      QCOMPARE(e.text(after), e.text(before));
    }
    QCOMPARE(after.Highlighting, before.Highlighting);
  }

  void mailConnectionSurvivesSaveAndLoad() {
    TOptions o = loadFresh();
    // MailConnection() returns a reference to shared state that is assigned through directly;
    // loadFresh above has already given it the default port.
    QCOMPARE(MailConnection().Port, 25);
    MailConnection() = {587, 2, QStringLiteral("ann")};
    {
      QSettings s(conf(), QSettings::IniFormat);
      SaveOptions(o, s);
    }
    // Cleared so the values checked next can only have come from the file.
    MailConnection() = {};
    loadFresh();
    QCOMPARE(MailConnection().Port, 587);
    QCOMPARE(MailConnection().Security, 2);
    QCOMPARE(MailConnection().UserName, QStringLiteral("ann"));
    {
      QSettings s(conf(), QSettings::IniFormat);
      // An out-of-range port and security value in the file fall back to their defaults, 25 and 0,
      // on the next load.
      s.setValue(QStringLiteral("Mail/Port"), 70000);
      s.setValue(QStringLiteral("Mail/Security"), 3);
    }
    loadFresh();
    QCOMPARE(MailConnection().Port, 25);
    QCOMPARE(MailConnection().Security, 0);
  }

  void textOnlyEncodingOnDisk() {
    TOptions o = loadFresh();
    // 0x00FF8040 is 255 × 65536 + 128 × 256 + 64 = 16744512, which must appear in the file as
    // plain decimal text.
    o.Background = 0x00FF8040;
    o.FontColor = int(clWindowText);
    o.Ruler = false;
    QSettings s(conf(), QSettings::IniFormat);
    SaveOptions(o, s);
    // sync writes the file while s is still alive, so the raw file can be read below.
    s.sync();
    QFile f(conf());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // Each check includes the surrounding newlines, so only a whole line matches.
    QVERIFY(text.contains("\nBackground=16744512\n"));
    QVERIFY(text.contains("\nFontColor=-2147483640\n"));
    QVERIFY(text.contains("\nRuler=0\n"));
  }

  void readingRules_data() {
    QTest::addColumn<QByteArray>("conf");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // Each row gives the file text, the setting to read, and the text it must end up with, in the
    // form Resolve accepts.
    QTest::newRow("not a number") << QByteArray("[Options]\nWrap=abc\n") << "Options/Wrap"
                                  << "1";
    QTest::newRow("negative") << QByteArray("[Options]\nLeft=-1\nTop=5\n") << "Options/Left"
                              << "-1";
    // A bool key takes any nonzero number as true.
    QTest::newRow("bool 2 is true") << QByteArray("[Options]\nRuler=0\nTray=2\n") << "Options/Tray"
                                    << "1";
    QTest::newRow("bool garbage keeps default") << QByteArray("[Options]\nRuler=yes\n") << "Options/Ruler"
                                                << "1";
    QTest::newRow("bool 0") << QByteArray("[Options]\nShowGridlines=0\n") << "Options/ShowGridlines"
                            << "0";
    // Empty, overflowing and out-of-range numbers each leave the default in place.
    QTest::newRow("empty int") << QByteArray("[Options]\nFontSize=\n") << "Options/FontSize"
                               << "10";
    QTest::newRow("overflow") << QByteArray("[Options]\nFontSize=99999999999\n") << "Options/FontSize"
                              << "10";
    QTest::newRow("out of range") << QByteArray("[Options]\nTextEncoding=9\n") << "Options/TextEncoding"
                                  << "0";
    // RecentFiles above its limit falls back to its default of 4.
    QTest::newRow("recent files above 20")
        << QByteArray("[Options]\nRecentFiles=50\n") << "Options/RecentFiles"
        << "4";
    QTest::newRow("direct colour") << QByteArray("[Options]\nBackground=255\n") << "Options/Background"
                                   << "255";
    QTest::newRow("system colour") << QByteArray("[Options]\nFontColor=-2147483633\n") << "Options/FontColor"
                                   << "-2147483633";
    // The rows named for an unknown system colour and for no colour both fall back to the entry's
    // default.
    QTest::newRow("unknown system colour is default")
        << QByteArray("[Options]\nBackground=-2147483549\n") << "Options/Background"
        << "-2147483643";
    QTest::newRow("no colour is default")
        << QByteArray("[Options]\nFontColor=536870912\n") << "Options/FontColor"
        << "-2147483640";
    // Only decimal text counts as a number, so 0x2 keeps the default.
    QTest::newRow("hex is not decimal") << QByteArray("[Options]\nWrap=0x2\n") << "Options/Wrap"
                                        << "1";
    // A folder value gets exactly one trailing separator: one is added if missing, and a doubled
    // one is cut back.
    QTest::newRow("folder gets separator")
        << QByteArray("[Directories]\nPlugins=/opt/x\n") << "Directories/Plugins"
        << "/opt/x/";
    QTest::newRow("folder keeps one separator")
        << QByteArray("[Directories]\nSnippets=/opt/y//\n") << "Directories/Snippets"
        << "/opt/y/";
    // An empty folder falls back to its data folder under XDG_DATA_HOME.
    QTest::newRow("empty folder is default")
        << QByteArray("[Directories]\nCatalogs=\n") << "Directories/Catalogs"
        << "folder:Catalogs";
    // Name and address are accepted only as a pair; if either is empty, both take their defaults.
    QTest::newRow("name without address") << QByteArray("[Mail]\nName=Ann\nAddress=\n") << "Mail/Name"
                                          << "YourName";
    QTest::newRow("address reset too") << QByteArray("[Mail]\nName=\nAddress=a@b.c\n") << "Mail/Address"
                                       << "yourname@example.com";
    QTest::newRow("both present") << QByteArray("[Mail]\nName=Ann\nAddress=a@b.c\n") << "Mail/Address"
                                  << "a@b.c";
    // A zero panel width means the screen-scaled default; any other width is kept.
    QTest::newRow("panel width 0") << QByteArray("[Options]\nLeftSidePanelWidth=0\n")
                                   << "Options/LeftSidePanelWidth"
                                   << "scaled:225";
    QTest::newRow("panel width kept")
        << QByteArray("[Options]\nRightSidePanelWidth=300\n") << "Options/RightSidePanelWidth"
        << "300";
    // The comma must not split the value into a list, which QSettings would otherwise do for an
    // unquoted comma in an INI file.
    QTest::newRow("hand-written comma")
        << QByteArray("[Mail]\nName=Doe, John\nAddress=j@d.e\n") << "Mail/Name"
        << "Doe, John";
    // A QSettings typed value in a key read as text is rejected rather than converted.
    QTest::newRow("typed value in text key")
        << QByteArray("[Options]\nWrap=@ByteArray(\\x2\\0\\0\\0)\n") << "Options/Wrap"
        << "1";
  }
  void readingRules() {
    QFETCH(QByteArray, conf);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    writeConf(conf);
    const SettingEntry *e = EntryAt(path);
    QVERIFY(e);
    QCOMPARE(e->text(loadFresh()), Resolve(expected));
  }

  void highlightingKeysAreNormalised() {
    // Keys are lower-cased and lose a leading dot, and an entry with an empty value is dropped.
    writeConf("[Highlighting]\nPAS=Pascal\n.cpp=C++\nempty=\n");
    const TOptions o = loadFresh();
    const QMap<QString, QString> expected{{QStringLiteral("pas"), QStringLiteral("Pascal")},
                                          {QStringLiteral("cpp"), QStringLiteral("C++")}};
    QCOMPARE(o.Highlighting, expected);
  }

  void saveErasesHighlightingAndKeepsForeignKeys() {
    // Besides the program's own sections, the file holds sections the store does not manage, whose
    // keys must come back untouched.
    writeConf("[Highlighting]\npas=Pascal\nhtm=HTML\n[Documents]\nFile1=/home/"
              "a.rtf\n[Toolbars]\nMenuBar\\Buttons=x\n");
    TOptions o = loadFresh();
    // Removing pas from the record must remove it from the file, so the save has to erase keys the
    // record no longer holds.
    o.Highlighting.remove(QStringLiteral("pas"));
    {
      QSettings s(conf(), QSettings::IniFormat);
      SaveOptions(o, s);
    }
    QSettings s(conf(), QSettings::IniFormat);
    QVERIFY(!s.contains(QStringLiteral("Highlighting/pas")));
    QCOMPARE(s.value(QStringLiteral("Highlighting/htm")).toString(), QStringLiteral("HTML"));
    QCOMPARE(s.value(QStringLiteral("Documents/File1")).toString(), QStringLiteral("/home/a.rtf"));
    // QSettings writes subkeys with a backslash in INI files, so MenuBar\Buttons in the file reads
    // back as MenuBar/Buttons.
    QCOMPARE(s.value(QStringLiteral("Toolbars/MenuBar/Buttons")).toString(), QStringLiteral("x"));
  }

  void typedIntegers_data() {
    QTest::addColumn<QByteArray>("conf");
    QTest::addColumn<int>("read");
    QTest::addColumn<QByteArray>("writtenLine");
    QTest::newRow("new value is four bytes")
        << QByteArray() << 7 << QByteArray("Margin=@ByteArray(\\xfe\\xff\\xff\\xff)");
    // A binary value in the file is read as a little-endian integer, 10 00 00 00 giving 16, and
    // the rewrite keeps the binary form.
    QTest::newRow("binary value stays binary") << QByteArray("[Print]\nMargin=@ByteArray(\\x10\\0\\0\\0)\n")
                                               << 16 << QByteArray("Margin=@ByteArray(\\xfe\\xff\\xff\\xff)");
    // Plain text is read as decimal and rewritten as text, and unreadable text gives the default
    // while the key still stays text.
    QTest::newRow("string stays string")
        << QByteArray("[Print]\nMargin=42\n") << 42 << QByteArray("Margin=-2");
    QTest::newRow("bad string is default")
        << QByteArray("[Print]\nMargin=abc\n") << 7 << QByteArray("Margin=-2");
    // Fewer than four bytes gives the default, and the rewrite replaces it with four bytes.
    QTest::newRow("short binary is default") << QByteArray("[Print]\nMargin=@ByteArray(\\x1)\n") << 7
                                             << QByteArray("Margin=@ByteArray(\\xfe\\xff\\xff\\xff)");
  }
  void typedIntegers() {
    QFETCH(QByteArray, conf);
    QFETCH(int, read);
    QFETCH(QByteArray, writtenLine);
    writeConf(conf);
    {
      // this->conf() is needed because the fetched conf column shadows the member function; the
      // scope ends so the write reaches the file before it is read raw.
      QSettings s(this->conf(), QSettings::IniFormat);
      QCOMPARE(ReadTypedInt(s, QStringLiteral("Print"), QStringLiteral("Margin"), 7), read);
      WriteTypedInt(s, QStringLiteral("Print"), QStringLiteral("Margin"), -2);
    }
    QFile f(this->conf());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The raw file text shows which form WriteTypedInt chose.
    QVERIFY2(f.readAll().contains(writtenLine), writtenLine.constData());
    QSettings s(this->conf(), QSettings::IniFormat);
    // A new QSettings re-reads the file, so -2 must come back from either stored form.
    QCOMPARE(ReadTypedInt(s, QStringLiteral("Print"), QStringLiteral("Margin"), 7), -2);
  }

  void typedDoublesAreRawLittleEndian() {
    {
      QSettings s(conf(), QSettings::IniFormat);
      WriteTypedDouble(s, QStringLiteral("Print/Header"), QStringLiteral("Top"), 1.5);
      WriteTypedBool(s, QStringLiteral("Print"), QStringLiteral("Flag"), true);
    }
    QSettings s(conf(), QSettings::IniFormat);
    const QByteArray raw = s.value(QStringLiteral("Print/Header/Top")).toByteArray();
    // The eight bytes of the IEEE 754 double 1.5, least significant byte first.
    QCOMPARE(raw, QByteArray::fromHex("000000000000f83f"));
    QCOMPARE(ReadTypedDouble(s, QStringLiteral("Print/Header"), QStringLiteral("Top"), 0), 1.5);
    // A missing key gives the default passed in.
    QCOMPARE(ReadTypedDouble(s, QStringLiteral("Print/Header"), QStringLiteral("Missing"), 2.25), 2.25);
    QCOMPARE(ReadTypedBool(s, QStringLiteral("Print"), QStringLiteral("Flag"), false), true);
  }

  void damagedFilesKeepWhatCanBeRead_data() {
    QTest::addColumn<QByteArray>("conf");
    QTest::addColumn<QString>("wrap");
    // A null array means no file is written at all, while the next row's non-null empty array
    // writes an empty file.
    QTest::newRow("missing") << QByteArray() << "1";
    QTest::newRow("empty") << QByteArray("") << "1";
    // Good lines between junk still count, so Wrap=2 is read.
    QTest::newRow("garbage lines") << QByteArray(
                                          "\x01\x02\xff junk\n[Options]\nno equals sign\nWrap=2\n=x\n[[[\n")
                                   << "2";
    // A cut-off last line or section header is dropped without losing the lines before it.
    QTest::newRow("truncated") << QByteArray("[Options]\nWrap=2\nTextEnc") << "2";
    QTest::newRow("truncated section") << QByteArray("[Options]\nWrap=0\n[Mai") << "0";
    // The length is given explicitly so the embedded zero bytes stay in the array.
    QTest::newRow("binary") << QByteArray("\0\0\0\x89PNG\r\n\x1a\n\0\0", 12) << "1";
    // Typed values of the wrong kind leave the defaults in place.
    QTest::newRow("wrong kinds")
        << QByteArray("[Options]\nWrap=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1)\nFontSize=@Invalid()\n") << "1";
  }
  void damagedFilesKeepWhatCanBeRead() {
    QFETCH(QByteArray, conf);
    QFETCH(QString, wrap);
    if (!conf.isNull())
      writeConf(conf);
    const TOptions o = loadFresh();
    QCOMPARE(QString::number(o.Wrap), wrap);
    // No row holds a valid FontSize, so it must be the default 10 every time.
    QCOMPARE(o.FontSize, 10);
  }

  void saveRepairsDamagedFile() {
    writeConf("\x01\x02 junk\n[Options]\nno equals\nWrap=2\n[[bad\n");
    // The parameterless LoadOptions and SaveOptions work on the shared Options() record and the
    // configured file.
    LoadOptions();
    QCOMPARE(Options().Wrap, 2);
    Options().Wrap = 0;
    // Saving over the damaged file must succeed and leave a file that reads back normally.
    QVERIFY(SaveOptions());
    TOptions o = loadFresh();
    QCOMPARE(o.Wrap, 0);
  }

  void saveFailsWhenFolderIsNotWritable() {
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // The config folder now names a plain file, so no settings file can be created under it and
    // SaveOptions has to report failure.
    qputenv("SCRIBORA_CONFIG_DIR", blocker.toUtf8());
    LoadOptions();
    QVERIFY(!SaveOptions());
  }

  void dataFoldersAreSeededOnce() {
    const QString shipped = m_dir.filePath(QStringLiteral("shipped"));
    QDir().mkpath(shipped + QStringLiteral("/templates"));
    QFile t(shipped + QStringLiteral("/templates/Normal.etm"));
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write("{\\rtf1 }");
    t.close();
    qputenv("SCRIBORA_SHIPPED_DATA", shipped.toUtf8());
    // The first load copies the shipped template into its data folder and creates the other
    // folders, such as Snippets, even when nothing is shipped for them.
    LoadOptions();
    const QString copied = Folders().Templates + QStringLiteral("Normal.etm");
    QVERIFY(QFileInfo::exists(copied));
    QVERIFY(QFileInfo(Folders().Snippets).isDir());
    QFile::remove(copied);
    // A second load leaves the deleted copy alone, so seeding does not run on every load.
    LoadOptions();
    QVERIFY(!QFileInfo::exists(copied));
  }

  void textHelpers() {
    // These helpers take no QSettings argument. An int, a bool and a string with a comma must read
    // back as written, and a missing key gives the default.
    QVERIFY(WriteInt(QStringLiteral("CharMap"), QStringLiteral("Subset"), -4));
    QVERIFY(WriteBool(QStringLiteral("CharMap"), QStringLiteral("HTML"), true));
    QVERIFY(WriteString(QStringLiteral("CharMap"), QStringLiteral("Font"), QStringLiteral("Symbol, Bold")));
    QCOMPARE(ReadInt(QStringLiteral("CharMap"), QStringLiteral("Subset"), 0), -4);
    QCOMPARE(ReadBool(QStringLiteral("CharMap"), QStringLiteral("HTML"), false), true);
    QCOMPARE(ReadString(QStringLiteral("CharMap"), QStringLiteral("Font")), QStringLiteral("Symbol, Bold"));
    QCOMPARE(ReadInt(QStringLiteral("CharMap"), QStringLiteral("Missing"), 9), 9);
  }
};

// QTEST_MAIN rather than the GUI-less form, because Resolve reads the primary screen.
QTEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"

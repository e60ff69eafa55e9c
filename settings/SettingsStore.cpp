/*
 * Reads and writes the program's settings in an INI file through QSettings. Values are kept as
 * text by default; a typed form stores integers and doubles as little-endian byte arrays. A
 * catalogue maps each stored group and name to a field of TOptions or of the mail connection, with
 * its kind and range, and drives both LoadOptions and SaveOptions. Loading resets the record to
 * screen-scaled defaults, overlays every valid stored value, then repairs empty mail and folder
 * values and creates missing data folders, seeding them from shipped data.
 */
#include "settings/SettingsStore.h"

#include "settings/MailConnection.h"

#include "core/ColourCode.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QtEndian>
#include <cmath>
#include <cstring>

// An environment variable, when set and not empty, replaces the user's config folder as the base;
// the file lies at a fixed relative path below whichever base is used.
QString SettingsFilePath() {
  QString base = qEnvironmentVariable("SCRIBORA_CONFIG_DIR");
  if (base.isEmpty())
    base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return QDir(base).filePath(QStringLiteral("Orvantis/Scribora.conf"));
}

// Each call makes a new QSettings object on the same file, always in INI format whatever the
// platform's native store is.
std::unique_ptr<QSettings> OpenSettings() {
  return std::make_unique<QSettings>(SettingsFilePath(), QSettings::IniFormat);
}

static QString PathOf(const QString &key, const QString &name) { return key + QLatin1Char('/') + name; }

// A value as text whatever QSettings made of it: an unquoted comma in a
// hand-edited file turns a string into a list.
static QString ValueText(const QVariant &v) {
  switch (v.typeId()) {
  case QMetaType::QStringList: return v.toStringList().join(QStringLiteral(", "));
  // Byte arrays, the typed form, are taken as UTF-8 text.
  case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
  default: return v.toString();
  }
}

// Accepts only decimal digits after trimming, so " 12 " gives 12 while "0x10" or "12px" fail; on
// failure value is left as it was.
static bool ParseInt(const QString &text, int &value) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok, 10);
  if (ok)
    value = v;
  return ok;
}

// --- Text-only encoding -------------------------------------------------------

int ReadInt(const QSettings &s, const QString &key, const QString &name, int def) {
  // A missing key or text that is not a decimal integer gives def; a value in the typed byte form
  // is read as text here, not as bytes.
  const QVariant v = s.value(PathOf(key, name));
  int value = def;
  if (v.isValid() && ParseInt(ValueText(v), value))
    return value;
  return def;
}

// Stored as 0 or 1, but any nonzero integer reads as true; non-numeric text such as "true" gives
// def.
bool ReadBool(const QSettings &s, const QString &key, const QString &name, bool def) {
  return ReadInt(s, key, name, def ? 1 : 0) != 0;
}

// A key that exists with an empty value yields the empty string, not def.
QString ReadString(const QSettings &s, const QString &key, const QString &name, const QString &def) {
  const QVariant v = s.value(PathOf(key, name));
  return v.isValid() ? ValueText(v) : def;
}

// Integers go out as decimal text so a hand-edited file shows plain numbers.
void WriteInt(QSettings &s, const QString &key, const QString &name, int value) {
  s.setValue(PathOf(key, name), QString::number(value));
}

void WriteBool(QSettings &s, const QString &key, const QString &name, bool value) {
  s.setValue(PathOf(key, name), value ? QStringLiteral("1") : QStringLiteral("0"));
}

void WriteString(QSettings &s, const QString &key, const QString &name, const QString &value) {
  s.setValue(PathOf(key, name), value);
}

// Convenience forms that open the settings file for a single read.
int ReadInt(const QString &key, const QString &name, int def) {
  return ReadInt(*OpenSettings(), key, name, def);
}

bool ReadBool(const QString &key, const QString &name, bool def) {
  return ReadBool(*OpenSettings(), key, name, def);
}

QString ReadString(const QString &key, const QString &name, const QString &def) {
  return ReadString(*OpenSettings(), key, name, def);
}

// sync() writes pending changes and sets the status, so it must come first; only AccessError
// counts as failure here.
static bool Written(QSettings &s) {
  s.sync();
  return s.status() != QSettings::AccessError;
}

// Opens the file, sets one value and syncs; returns whether the sync met no access error.
bool WriteInt(const QString &key, const QString &name, int value) {
  auto s = OpenSettings();
  WriteInt(*s, key, name, value);
  return Written(*s);
}

bool WriteBool(const QString &key, const QString &name, bool value) {
  auto s = OpenSettings();
  WriteBool(*s, key, name, value);
  return Written(*s);
}

bool WriteString(const QString &key, const QString &name, const QString &value) {
  auto s = OpenSettings();
  WriteString(*s, key, name, value);
  return Written(*s);
}

// --- Typed encoding -----------------------------------------------------------

int ReadTypedInt(const QSettings &s, const QString &key, const QString &name, int def) {
  // Accepts either a 4-byte little-endian byte array, e.g. bytes 2A 00 00 00 giving 42, or decimal
  // text; byte arrays of any other length and unparsable text give def.
  const QVariant v = s.value(PathOf(key, name));
  if (!v.isValid())
    return def;
  if (v.typeId() == QMetaType::QByteArray) {
    const QByteArray bytes = v.toByteArray();
    return bytes.size() == 4 ? qFromLittleEndian<qint32>(bytes.constData()) : def;
  }
  int value = def;
  return ParseInt(ValueText(v), value) ? value : def;
}

// Nonzero means true, in either form.
bool ReadTypedBool(const QSettings &s, const QString &key, const QString &name, bool def) {
  return ReadTypedInt(s, key, name, def ? 1 : 0) != 0;
}

// Only an 8-byte array holding the double's bits is accepted; text, other lengths, NaN and
// infinities give def.
double ReadTypedDouble(const QSettings &s, const QString &key, const QString &name, double def) {
  const QVariant v = s.value(PathOf(key, name));
  if (v.typeId() != QMetaType::QByteArray)
    return def;
  const QByteArray bytes = v.toByteArray();
  if (bytes.size() != 8)
    return def;
  const quint64 bits = qFromLittleEndian<quint64>(bytes.constData());
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return std::isfinite(value) ? value : def;
}

// Keeps the form the value already has: an existing text value is rewritten as text, while a
// missing value or one already stored as bytes is written as 4 little-endian bytes.
void WriteTypedInt(QSettings &s, const QString &key, const QString &name, int value) {
  const QString path = PathOf(key, name);
  const QVariant existing = s.value(path);
  if (existing.isValid() && existing.typeId() != QMetaType::QByteArray) {
    s.setValue(path, QString::number(value));
    return;
  }
  QByteArray bytes(4, '\0');
  qToLittleEndian<qint32>(value, bytes.data());
  s.setValue(path, bytes);
}

void WriteTypedBool(QSettings &s, const QString &key, const QString &name, bool value) {
  WriteTypedInt(s, key, name, value ? 1 : 0);
}

// Always stores the double's 8 bytes, little-endian, with no text form.
void WriteTypedDouble(QSettings &s, const QString &key, const QString &name, double value) {
  quint64 bits;
  std::memcpy(&bits, &value, sizeof bits);
  QByteArray bytes(8, '\0');
  qToLittleEndian<quint64>(bits, bytes.data());
  s.setValue(PathOf(key, name), bytes);
}

// --- The catalogue ------------------------------------------------------------

QString WithTrailingSeparator(const QString &folder) {
  // Strips repeated trailing slashes and adds one, so "a//" and "a" both become "a/" and "//"
  // becomes "/"; an empty folder stays empty rather than becoming the root.
  if (folder.isEmpty())
    return folder;
  QString f = folder;
  while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
    f.chop(1);
  return f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/');
}

// The field accessors take a mutable record, hence the const_cast; this method only reads through
// them. Booleans come out as 1 or 0.
QString SettingEntry::text(const TOptions &o) const {
  TOptions &m = const_cast<TOptions &>(o);
  if (auto f = std::get_if<IntField>(&field))
    return QString::number(*(*f)(m));
  if (auto f = std::get_if<BoolField>(&field))
    return *(*f)(m) ? QStringLiteral("1") : QStringLiteral("0");
  return *std::get<StringField>(field)(m);
}

// Parses text into the entry's field; on false the field is left unchanged. Strings are always
// accepted, and folders gain a trailing separator.
bool SettingEntry::setText(TOptions &o, const QString &text) const {
  if (auto f = std::get_if<IntField>(&field)) {
    int v;
    // Rejects non-numbers, values outside [min, max] and, for colours, codes IsColourCode refuses;
    // e.g. Wrap, bounded 0 to 2, refuses "3".
    if (!ParseInt(text, v) || v < min || v > max || (kind == SettingKind::Colour && !IsColourCode(TColor(v))))
      return false;
    *(*f)(o) = v;
    return true;
  }
  if (auto f = std::get_if<BoolField>(&field)) {
    int v;
    // Any integer is accepted for a boolean, any nonzero one meaning true.
    if (!ParseInt(text, v))
      return false;
    *(*f)(o) = v != 0;
    return true;
  }
  QString *s = std::get<StringField>(field)(o);
  *s = kind == SettingKind::Folder ? WithTrailingSeparator(text) : text;
  return true;
}

namespace {

// Follows the member pointers left to right, e.g. &O::Windows, &Win::Catalog, &Place::Left yields
// &o.Windows.Catalog.Left.
template <typename T, auto... Path> T *FieldAt(TOptions &o) { return &(o.*....*Path); }

// Without a range an integer entry accepts any int value.
template <auto... Path>
SettingEntry Int(const char *key, const char *name, int lo = INT_MIN, int hi = INT_MAX) {
  return {QString::fromLatin1(key),
          QString::fromLatin1(name),
          SettingKind::Int,
          IntField(&FieldAt<int, Path...>),
          lo,
          hi};
}

// Colour entries pass no range; setText checks the value with IsColourCode.
template <auto... Path> SettingEntry Colour(const char *key, const char *name) {
  return {QString::fromLatin1(key), QString::fromLatin1(name), SettingKind::Colour,
          IntField(&FieldAt<int, Path...>)};
}

template <auto... Path> SettingEntry Bool(const char *key, const char *name) {
  return {QString::fromLatin1(key), QString::fromLatin1(name), SettingKind::Bool,
          BoolField(&FieldAt<bool, Path...>)};
}

template <auto... Path> SettingEntry Str(const char *key, const char *name) {
  return {QString::fromLatin1(key), QString::fromLatin1(name), SettingKind::String,
          StringField(&FieldAt<QString, Path...>)};
}

template <auto... Path> SettingEntry Folder(const char *key, const char *name) {
  return {QString::fromLatin1(key), QString::fromLatin1(name), SettingKind::Folder,
          StringField(&FieldAt<QString, Path...>)};
}

using O = TOptions;

// The mail connection is held beside TOptions.
int *MailPort(TOptions &) { return &MailConnection().Port; }
// Like MailPort these ignore the record passed in and reach the global mail connection, so every
// TOptions shares one set of these values.
int *MailSecurity(TOptions &) { return &MailConnection().Security; }
QString *MailUserName(TOptions &) { return &MailConnection().UserName; }
using Place = TToolWindowPlace;
using Win = TWindowsOptions;

// Each entry pairs a group and a value name, stored as "group/name", with its field. The order
// here is the order values are loaded and saved in.
QList<SettingEntry> BuildCatalogue() {
  const char *opt = "Options";
  return {
      Int<&O::TextEncoding>(opt, "TextEncoding", 0, 6),
      Int<&O::Wrap>(opt, "Wrap", 0, 2),
      Folder<&O::DocumentFolder>(opt, "DocumentFolder"),
      Bool<&O::Ruler>(opt, "Ruler"),
      Bool<&O::StatusBar>(opt, "StatusBar"),
      Int<&O::TabBar>(opt, "TabBar"),
      Bool<&O::TabPosition>(opt, "TabPosition"),
      Colour<&O::Background>(opt, "Background"),
      Int<&O::WindowState>(opt, "WindowState"),
      Int<&O::Height>(opt, "Height", 1),
      Int<&O::Width>(opt, "Width", 1),
      Int<&O::Left>(opt, "Left"),
      Int<&O::Top>(opt, "Top"),
      Bool<&O::URL>(opt, "URL"),
      Bool<&O::InPlace>(opt, "InPlace"),
      Bool<&O::ShowSpecialSymbols>(opt, "ShowSpecialSymbols"),
      Bool<&O::ShowPageBorders>(opt, "ShowPageBorders"),
      Bool<&O::ShowLineNumbers>(opt, "ShowLineNumbers"),
      Bool<&O::ShowGridlines>(opt, "ShowGridlines"),
      Bool<&O::WordSelection>(opt, "WordSelection"),
      Bool<&O::SmartQuotes>(opt, "SmartQuotes"),
      Bool<&O::AutoKeyboardLayout>(opt, "AutoKeyboardLayout"),
      Bool<&O::ClearUndoAfterSave>(opt, "ClearUndoAfterSave"),
      Bool<&O::BlockSelection>(opt, "BlockSelection"),
      Bool<&O::Tray>(opt, "Tray"),
      Str<&O::FontName>(opt, "FontName"),
      Int<&O::FontSize>(opt, "FontSize", 1, 1638),
      Colour<&O::FontColor>(opt, "FontColor"),
      Bool<&O::FontBold>(opt, "FontBold"),
      Bool<&O::FontItalic>(opt, "FontItalic"),
      Bool<&O::FontUnderline>(opt, "FontUnderline"),
      Bool<&O::ShowSplash>(opt, "ShowSplash"),
      Int<&O::SpellLanguage>(opt, "SpellLanguage"),
      Int<&O::SpellerType>(opt, "SpellerType"),
      Int<&O::EscAction>(opt, "EscAction", 0, 2),
      Int<&O::Backup>(opt, "Backup", 0, 4),
      Folder<&O::BackupFolder>(opt, "BackupFolder"),
      Int<&O::AutoSaveInterval>(opt, "AutoSaveInterval", 0, 1000),
      Str<&O::DefaultCatalog>(opt, "DefaultCatalog"),
      Bool<&O::MultipleInstances>(opt, "MultipleInstances"),
      Bool<&O::ShowPageCount>(opt, "ShowPageCount"),
      Bool<&O::ShowWordCount>(opt, "ShowWordCount"),
      Bool<&O::ShowCharacterCount>(opt, "ShowCharacterCount"),
      Bool<&O::ShowCharacterCountWithSpaces>(opt, "ShowCharacterCountWithSpaces"),
      Bool<&O::FontPreview>(opt, "FontPreview"),
      Str<&O::DefaultExt>(opt, "DefaultExt"),
      Bool<&O::StayOnTop>(opt, "StayOnTop"),
      Bool<&O::ReloadDocuments>(opt, "ReloadDocuments"),
      Bool<&O::SingleClickItemActivation>(opt, "SingleClickItemActivation"),
      Bool<&O::SingleClickURLActivation>(opt, "SingleClickURLActivation"),
      Bool<&O::CatalogQuickView>(opt, "CatalogQuickView"),
      Str<&O::Theme>(opt, "Theme"),
      Int<&O::RecentFiles>(opt, "RecentFiles", 0, 20),
      Int<&O::LeftSidePanelWidth>(opt, "LeftSidePanelWidth", 0),
      Int<&O::RightSidePanelWidth>(opt, "RightSidePanelWidth", 0),
      Int<&O::CurrentTip>(opt, "CurrentTip", 0),
      Bool<&O::ShowTipsAtStartup>(opt, "ShowTipsAtStartup"),
      Str<&O::AnsiCodePage>(opt, "AnsiCodePage"),
      Str<&O::OemCodePage>(opt, "OemCodePage"),
      Str<&O::MakerWebSite>(opt, "MakerWebSite"),

      Str<&O::Mail, &TMailOptions::Host>("Mail", "Host"),
      Str<&O::Mail, &TMailOptions::Name>("Mail", "Name"),
      Str<&O::Mail, &TMailOptions::Address>("Mail", "Address"),
      Bool<&O::Mail, &TMailOptions::ExternalMailer>("Mail", "ExternalMailer"),
      {QStringLiteral("Mail"), QStringLiteral("Port"), SettingKind::Int, IntField(&MailPort), 1, 65535},
      {QStringLiteral("Mail"), QStringLiteral("Security"), SettingKind::Int, IntField(&MailSecurity), 0, 2},
      {QStringLiteral("Mail"), QStringLiteral("UserName"), SettingKind::String, StringField(&MailUserName)},

      Bool<&O::Spelling, &TSpellingOptions::SuggestFromUserDict>("Spelling", "SuggestFromUserDict"),
      Bool<&O::Spelling, &TSpellingOptions::IgnoreAllCaps>("Spelling", "IgnoreAllCaps"),
      Bool<&O::Spelling, &TSpellingOptions::IgnoreMixedDigits>("Spelling", "IgnoreMixedDigits"),
      Bool<&O::Spelling, &TSpellingOptions::IgnoreRomanNumerals>("Spelling", "IgnoreRomanNumerals"),
      Bool<&O::Spelling, &TSpellingOptions::AutoSuggest>("Spelling", "AutoSuggest"),
      Bool<&O::Spelling, &TSpellingOptions::IgnoreMarkupLangs>("Spelling", "IgnoreMarkupLangs"),

      Str<&O::ClipboardManager, &TClipboardOptions::Divider>("ClipboardManager", "Divider"),
      Bool<&O::ClipboardManager, &TClipboardOptions::IgnoreOwnClips>("ClipboardManager", "IgnoreOwnClips"),
      Bool<&O::ClipboardManager, &TClipboardOptions::IgnoreDupClips>("ClipboardManager", "IgnoreDupClips"),
      Bool<&O::ClipboardManager, &TClipboardOptions::IgnoreObjects>("ClipboardManager", "IgnoreObjects"),
      Bool<&O::ClipboardManager, &TClipboardOptions::PasteAsPlainText>("ClipboardManager",
                                                                       "PasteAsPlainText"),
      Bool<&O::ClipboardManager, &TClipboardOptions::BeepOnCapture>("ClipboardManager", "BeepOnCapture"),

      Bool<&O::VuvuvurOrarevov, &TVuvuvurOrarevovOptions::Enabled>("VuvuvurOrarevov", "Enabled"),
      Str<&O::VuvuvurOrarevov, &TVuvuvurOrarevovOptions::Location>("VuvuvurOrarevov", "Location"),

      Bool<&O::Windows, &Win::ClipboardManager, &Place::Dockable>("Windows/ClipboardManager", "Dockable"),
      Int<&O::Windows, &Win::ClipboardManager, &Place::DockHost>("Windows/ClipboardManager", "DockHost"),
      Bool<&O::Windows, &Win::ClipboardManager, &Place::Active>("Windows/ClipboardManager", "Active"),
      Int<&O::Windows, &Win::ClipboardManager, &Place::Left>("Windows/ClipboardManager", "Left", -100000, 100000),
      Int<&O::Windows, &Win::ClipboardManager, &Place::Top>("Windows/ClipboardManager", "Top", -100000, 100000),
      Int<&O::Windows, &Win::ClipboardManager, &Place::Width>("Windows/ClipboardManager", "Width", 0, 100000),
      Int<&O::Windows, &Win::ClipboardManager, &Place::Height>("Windows/ClipboardManager", "Height", 0, 100000),
      Bool<&O::Windows, &Win::Snippets, &Place::Dockable>("Windows/Snippets", "Dockable"),
      Int<&O::Windows, &Win::Snippets, &Place::DockHost>("Windows/Snippets", "DockHost"),
      Bool<&O::Windows, &Win::Snippets, &Place::Active>("Windows/Snippets", "Active"),
      Int<&O::Windows, &Win::Snippets, &Place::Left>("Windows/Snippets", "Left", -100000, 100000),
      Int<&O::Windows, &Win::Snippets, &Place::Top>("Windows/Snippets", "Top", -100000, 100000),
      Int<&O::Windows, &Win::Snippets, &Place::Width>("Windows/Snippets", "Width", 0, 100000),
      Int<&O::Windows, &Win::Snippets, &Place::Height>("Windows/Snippets", "Height", 0, 100000),
      Bool<&O::Windows, &Win::Catalog, &Place::Dockable>("Windows/Catalog", "Dockable"),
      Int<&O::Windows, &Win::Catalog, &Place::DockHost>("Windows/Catalog", "DockHost"),
      Bool<&O::Windows, &Win::Catalog, &Place::Active>("Windows/Catalog", "Active"),
      Int<&O::Windows, &Win::Catalog, &Place::Left>("Windows/Catalog", "Left", -100000, 100000),
      Int<&O::Windows, &Win::Catalog, &Place::Top>("Windows/Catalog", "Top", -100000, 100000),
      Int<&O::Windows, &Win::Catalog, &Place::Width>("Windows/Catalog", "Width", 0, 100000),
      Int<&O::Windows, &Win::Catalog, &Place::Height>("Windows/Catalog", "Height", 0, 100000),
      Bool<&O::Windows, &Win::WebBrowserPreview, &Place::Dockable>("Windows/WebBrowserPreview", "Dockable"),
      Int<&O::Windows, &Win::WebBrowserPreview, &Place::DockHost>("Windows/WebBrowserPreview", "DockHost"),
      Bool<&O::Windows, &Win::WebBrowserPreview, &Place::Active>("Windows/WebBrowserPreview", "Active"),
      Int<&O::Windows, &Win::WebBrowserPreview, &Place::Left>("Windows/WebBrowserPreview", "Left", -100000, 100000),
      Int<&O::Windows, &Win::WebBrowserPreview, &Place::Top>("Windows/WebBrowserPreview", "Top", -100000, 100000),
      Int<&O::Windows, &Win::WebBrowserPreview, &Place::Width>("Windows/WebBrowserPreview", "Width", 0, 100000),
      Int<&O::Windows, &Win::WebBrowserPreview, &Place::Height>("Windows/WebBrowserPreview", "Height", 0, 100000),

      Folder<&O::Folders, &TFolders::Plugins>("Directories", "Plugins"),
      Folder<&O::Folders, &TFolders::Snippets>("Directories", "Snippets"),
      Folder<&O::Folders, &TFolders::Catalogs>("Directories", "Catalogs"),
      Folder<&O::Folders, &TFolders::Templates>("Directories", "Templates"),
      Folder<&O::Folders, &TFolders::Contacts>("Directories", "Contacts"),
      Folder<&O::Folders, &TFolders::Highlighting>("Directories", "Highlighting"),
  };
}

} // namespace

// Built once, on first use, and shared by load, save and anything else that walks the settings.
const QList<SettingEntry> &SettingsCatalogue() {
  static const QList<SettingEntry> catalogue = BuildCatalogue();
  return catalogue;
}

// --- Defaults, load and save ----------------------------------------------------

double ScreenScale() {
  // Only a GUI application has screens to ask; otherwise, or without a primary screen, the scale
  // is 1. At 144 logical dpi the scale is 1.5.
  const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  return screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
}

// Prefers a per-user data folder, creating it if needed; if there is none or it cannot be made,
// the application's own folder is used.
QString DataFolderBase() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (!base.isEmpty()) {
    base = QDir(base).filePath(QStringLiteral("Orvantis/Scribora"));
    if (QDir().mkpath(base))
      return WithTrailingSeparator(base);
  }
  return WithTrailingSeparator(QCoreApplication::applicationDirPath());
}

// Sizes scale with the screen: at scale 1.5 the window defaults to 960 by 788 and each side panel
// to 338.
TOptions DefaultOptions() {
  TOptions o;
  const double scale = ScreenScale();
  o.Height = int(std::lround(scale * 525));
  o.Width = int(std::lround(scale * 640));
  o.LeftSidePanelWidth = o.RightSidePanelWidth = int(std::lround(scale * 225));
  TFolders &f = o.Folders;
  f.Program = WithTrailingSeparator(QCoreApplication::applicationDirPath());
  // canonicalFilePath resolves links but returns empty when the path cannot be resolved, hence the
  // fallback to the plain temp path.
  f.Temp = WithTrailingSeparator(QFileInfo(QDir::tempPath()).canonicalFilePath());
  if (f.Temp.isEmpty())
    f.Temp = WithTrailingSeparator(QDir::tempPath());
  const QString base = DataFolderBase();
  // Every data folder lies below one base, which already ends with a separator.
  f.Plugins = base + QStringLiteral("Plugins/");
  f.Snippets = base + QStringLiteral("Snippets/");
  f.Catalogs = base + QStringLiteral("Catalogs/");
  f.Templates = base + QStringLiteral("Templates/");
  f.Contacts = base + QStringLiteral("Contacts/");
  f.Highlighting = base + QStringLiteral("Highlighting/");
  return o;
}

// Everything is reset to defaults first, so a value missing from the file or rejected by setText
// keeps its default; only LastOptionsPage, which is not stored, survives.
void LoadOptions(TOptions &o, const QSettings &s) {
  const TOptions defaults = DefaultOptions();
  const int lastPage = o.LastOptionsPage;
  o = defaults;
  o.LastOptionsPage = lastPage;
  // The mail connection lives outside TOptions, so it is reset separately before the catalogue
  // writes into it.
  MailConnection() = TMailConnection();
  for (const SettingEntry &e : SettingsCatalogue()) {
    const QVariant v = s.value(PathOf(e.key, e.name));
    if (v.isValid())
      e.setText(o, ValueText(v));
  }
  // Name and address are restored together if either is empty, so a half-filled sender is never
  // kept.
  if (o.Mail.Name.isEmpty() || o.Mail.Address.isEmpty()) {
    o.Mail.Name = defaults.Mail.Name;
    o.Mail.Address = defaults.Mail.Address;
  }
  // The catalogue allows 0 for panel widths, but 0 is replaced by the scaled default width.
  if (o.LeftSidePanelWidth == 0)
    o.LeftSidePanelWidth = defaults.LeftSidePanelWidth;
  if (o.RightSidePanelWidth == 0)
    o.RightSidePanelWidth = defaults.RightSidePanelWidth;

  // Folders read empty fall back to their defaults: an empty data folder would
  // put the program's files into the working directory.
  for (const SettingEntry &e : SettingsCatalogue()) {
    if (e.kind == SettingKind::Folder && e.key == QLatin1String("Directories") && e.text(o).isEmpty())
      e.setText(o, e.text(defaults));
  }

  // Highlighting is rebuilt from the keys present in the group; earlier entries in the record are
  // dropped.
  o.Highlighting.clear();
  const QString prefix = QStringLiteral("Highlighting/");
  for (const QString &path : s.allKeys()) {
    // Only direct values of the group count; "Highlighting/x/y" is skipped.
    if (!path.startsWith(prefix) || path.indexOf(QLatin1Char('/'), prefix.size()) >= 0)
      continue;
    const QString name = path.mid(prefix.size());
    // Extensions are matched lower-case without a dot: " .HTM" becomes "htm".
    QString ext = name.trimmed().toLower();
    if (ext.startsWith(QLatin1Char('.')))
      ext.remove(0, 1);
    const QString highlighter = ReadString(s, QStringLiteral("Highlighting"), name).trimmed();
    // Entries with an empty extension or highlighter are left out.
    if (!ext.isEmpty() && !highlighter.isEmpty())
      o.Highlighting.insert(ext, highlighter);
  }
}

// Every catalogue value is written as text, never in the typed byte form. The Highlighting group
// is cleared before writing so extensions removed from the map disappear from the file.
void SaveOptions(const TOptions &o, QSettings &s) {
  for (const SettingEntry &e : SettingsCatalogue())
    s.setValue(PathOf(e.key, e.name), e.text(o));
  s.remove(QStringLiteral("Highlighting"));
  for (auto it = o.Highlighting.cbegin(); it != o.Highlighting.cend(); ++it)
    WriteString(s, QStringLiteral("Highlighting"), it.key(), it.value());
}

// Looks first at an environment variable, then at a data folder beside the executable, then at a
// folder fixed at build time; empty when none applies.
QString ShippedDataFolder() {
  const QString env = qEnvironmentVariable("SCRIBORA_SHIPPED_DATA");
  if (!env.isEmpty())
    return WithTrailingSeparator(env);
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
  if (QFileInfo(beside).isDir())
    return WithTrailingSeparator(beside);
#ifdef SCRIBORA_SOURCE_DATA
  if (QFileInfo(QStringLiteral(SCRIBORA_SOURCE_DATA)).isDir())
    return WithTrailingSeparator(QStringLiteral(SCRIBORA_SOURCE_DATA));
#endif
  return {};
}

// Copies every file below shipped into target, keeping relative paths and creating subfolders;
// QFile::copy leaves any file already in target untouched.
static void SeedFolder(const QString &target, const QString &shipped) {
  if (shipped.isEmpty() || !QFileInfo(shipped).isDir())
    return;
  QDirIterator it(shipped, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    const QString relative = QDir(shipped).relativeFilePath(source);
    const QString destination = QDir(target).filePath(relative);
    QDir().mkpath(QFileInfo(destination).path());
    QFile::copy(source, destination);
  }
}

// Only folders that do not exist yet are created and seeded, so an existing folder, even an empty
// one, is never refilled. Each shipped subfolder has a lower-case name below the shipped base,
// which ends with a separator.
void PrepareDataFolders(const TFolders &folders) {
  const QString shipped = ShippedDataFolder();
  const std::pair<QString, const char *> list[] = {
      {folders.Plugins, "plugins"},   {folders.Snippets, "snippets"},
      {folders.Catalogs, "catalogs"}, {folders.Templates, "templates"},
      {folders.Contacts, "contacts"}, {folders.Highlighting, "highlighting"}};
  for (const auto &[folder, sub] : list) {
    if (folder.isEmpty() || QFileInfo::exists(folder))
      continue;
    // Seeding is skipped when the folder could not be made or nothing is shipped.
    if (QDir().mkpath(folder) && !shipped.isEmpty())
      SeedFolder(folder, shipped + QLatin1String(sub));
  }
}

// Loads the global record from the settings file, then makes sure its data folders exist.
void LoadOptions() {
  const auto s = OpenSettings();
  LoadOptions(Options(), *s);
  PrepareDataFolders(Folders());
}

// The file's folder is created first; failing that, nothing is written and false is returned.
bool SaveOptions() {
  const QString path = SettingsFilePath();
  if (!QDir().mkpath(QFileInfo(path).path()))
    return false;
  QSettings::Status status;
  {
    // The scope closes this QSettings object before the check below opens its own on the same
    // file.
    QSettings s(path, QSettings::IniFormat);
    SaveOptions(Options(), s);
    s.sync();
    status = s.status();
  }
  if (status == QSettings::FormatError) {
    // A file that was not readable hides a failed write: a written file reads cleanly.
    QSettings check(path, QSettings::IniFormat);
    status = check.status();
  }
  // Only NoError counts as success; an access error, or a format error that persists on rereading,
  // gives false.
  return status == QSettings::NoError;
}

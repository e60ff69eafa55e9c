#pragma once

#include "settings/Options.h"

#include <QList>
#include <QSettings>
#include <QString>
#include <climits>
#include <memory>
#include <variant>

// The settings store: an INI file read and written through QSettings. Every key
// but Print uses the text-only encoding (numbers and booleans as decimal text);
// Print and its subkeys use the typed encoding (see ReadTypedInt below).

// Where the store lives: $SCRIBORA_CONFIG_DIR (else the user's config folder)
// followed by Orvantis/Scribora.conf.
QString SettingsFilePath();

// A fresh QSettings on the store. Writes reach the file on sync() or when the
// object is destroyed; QSettings writes through a temporary file and a rename.
std::unique_ptr<QSettings> OpenSettings();

// --- Text-only encoding -------------------------------------------------------
// A missing value or one that is not a decimal integer yields the default; a
// boolean is true when the number is not zero.
int ReadInt(const QSettings &s, const QString &key, const QString &name, int def);
bool ReadBool(const QSettings &s, const QString &key, const QString &name, bool def);
QString ReadString(const QSettings &s, const QString &key, const QString &name, const QString &def = {});
void WriteInt(QSettings &s, const QString &key, const QString &name, int value);
void WriteBool(QSettings &s, const QString &key, const QString &name, bool value);
void WriteString(QSettings &s, const QString &key, const QString &name, const QString &value);

// The same on a store opened for the one call.
int ReadInt(const QString &key, const QString &name, int def);
bool ReadBool(const QString &key, const QString &name, bool def);
QString ReadString(const QString &key, const QString &name, const QString &def = {});
bool WriteInt(const QString &key, const QString &name, int value);
bool WriteBool(const QString &key, const QString &name, bool value);
bool WriteString(const QString &key, const QString &name, const QString &value);

// --- Typed encoding (key Print and its subkeys) --------------------------------
// An integer is four little-endian bytes; when a value of that name already
// exists as a string, the decimal text is written into it instead, and such a
// string is read back (decimal text, else the default). A double is eight raw
// little-endian IEEE-754 bytes. Booleans are integers 0 or 1. Strings are
// string values as in the text-only encoding: ReadString and WriteString.
int ReadTypedInt(const QSettings &s, const QString &key, const QString &name, int def);
bool ReadTypedBool(const QSettings &s, const QString &key, const QString &name, bool def);
double ReadTypedDouble(const QSettings &s, const QString &key, const QString &name, double def);
void WriteTypedInt(QSettings &s, const QString &key, const QString &name, int value);
void WriteTypedBool(QSettings &s, const QString &key, const QString &name, bool value);
void WriteTypedDouble(QSettings &s, const QString &key, const QString &name, double value);

// --- The catalogue of TOptions ------------------------------------------------
enum class SettingKind { Int, Bool, String, Folder, Colour };

using IntField = int *(*)(TOptions &);
using BoolField = bool *(*)(TOptions &);
using StringField = QString *(*)(TOptions &);

// One stored value of TOptions. Integers outside [min, max] read as the
// default, and so do colours that stand for no colour (see IsColourCode).
struct SettingEntry {
  QString key;
  QString name;
  SettingKind kind;
  std::variant<IntField, BoolField, StringField> field;
  int min = INT_MIN;
  int max = INT_MAX;

  // The value in its text-only form ("1", "-5", "Courier New").
  QString text(const TOptions &o) const;
  // Sets the value from its text-only form, applying the reading rules;
  // returns false (leaving the value) when the text is not valid.
  bool setText(TOptions &o, const QString &text) const;
};

// Every value of the keys Options, Mail, Spelling, ClipboardManager,
// VuvuvurOrarevov, Directories and the Windows subkeys.
const QList<SettingEntry> &SettingsCatalogue();

// The screen's pixels per inch divided by 96 (1 without a screen).
double ScreenScale();

// The defaults: TOptions' own initial values with the scaled sizes and the data
// folders under the per-user application data folder.
TOptions DefaultOptions();

// The base of the default data folders: the per-user application data folder
// followed by Orvantis/Scribora/ (created when missing).
QString DataFolderBase();

// Reads everything TOptions holds; anything missing or unreadable keeps its default.
void LoadOptions(TOptions &o, const QSettings &s);
// Writes everything TOptions holds (Highlighting erased and rewritten first).
void SaveOptions(const TOptions &o, QSettings &s);

// The global record: LoadOptions also creates the data folders (seeded from
// the shipped data when they are new). SaveOptions returns false when the file
// could not be written.
void LoadOptions();
bool SaveOptions();

// Creates missing data folders, copying into a new one the files shipped for it.
void PrepareDataFolders(const TFolders &folders);

// The folder the program ships its read-only data in (templates, highlighting, …).
QString ShippedDataFolder();

// A folder name ending with exactly one separator; empty stays empty.
QString WithTrailingSeparator(const QString &folder);

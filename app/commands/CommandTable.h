#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

class QAction;
class QActionGroup;
class QObject;

enum class TCommandCheck { None, Toggle, Radio };

// How a command's shortcut is bound. Some shortcuts are shown on a menu item
// while another command owns the key (the menu shows it, the key runs the other
// command); binding both would make the key ambiguous and dead.
enum class TShortcutScope { Window, ShownOnly };

struct TCommandDef {
  const char *name;
  const char *caption;  // with accelerator ampersands
  const char *shortcut; // portable key sequence text, "" for none
  const char *hint;     // "short|long", or one text serving as both
  TCommandCheck check = TCommandCheck::None;
  const char *group = ""; // radio group
  int tag = 0;            // the value an item of a group stands for
  TShortcutScope scope = TShortcutScope::Window;
};

// Every command of the main window, in declaration order.
std::span<const TCommandDef> CommandDefinitions();

// The commands whose shortcut holds Ctrl+Alt: AltGr on many keyboard layouts
// types a character with the same keys, so the main window lets the character through.
QStringList AltGrSensitiveCommands();

// One QAction per command, named after it. A command without a handler is
// shown disabled: a command never pretends to work.
class TCommandTable {
public:
  explicit TCommandTable(QObject *owner);

  QAction *Command(const QString &name) const;
  const QList<QAction *> &Commands() const { return m_actions; }
  const TCommandDef *Definition(const QString &name) const;
  QActionGroup *Group(const QString &group) const { return m_groups.value(group); }

  // Connects triggered to the handler (replacing an earlier one) and enables the command.
  bool SetHandler(const QString &name, std::function<void()> handler);
  bool IsImplemented(const QString &name) const { return m_implemented.contains(name); }

  // Run-time enabling; a command without a handler stays disabled.
  void SetEnabled(const QString &name, bool enabled);
  void SetChecked(const QString &name, bool checked);
  void SetCaption(const QString &name, const QString &caption);

  // Every name asked for that the table does not hold: a misspelt name in a
  // menu, a toolbar or a Connect function shows here in every kind of build.
  QStringList UnknownNames() const { return m_unknown; }

private:
  QAction *Known(const QString &name) const;
  QList<QAction *> m_actions;
  QHash<QString, QAction *> m_byName;
  QHash<QString, const TCommandDef *> m_defs;
  QHash<QString, QActionGroup *> m_groups;
  QHash<QString, QMetaObject::Connection> m_handlers;
  QSet<QString> m_implemented;
  mutable QStringList m_unknown;
};

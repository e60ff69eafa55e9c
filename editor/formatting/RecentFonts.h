#pragma once

#include <QSettings>
#include <QStringList>

// The faces last chosen in the font-name box, newest first, each once.
class TRecentFonts {
public:
  static constexpr int kCapacity = 7;

  const QStringList &Names() const { return m_names; }
  // Makes the face the newest entry (moving it up when it is listed already).
  void Add(const QString &name);

  // Key MRUFonts, values Font1 ... FontN, the newest under the highest number.
  void Load(const QSettings &s);
  void Save(QSettings &s) const;

private:
  QStringList m_names;
};

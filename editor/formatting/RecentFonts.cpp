/*
 * Keeps a newest-first list of font faces, at most kCapacity long, and stores it under one
 * settings key with one numbered value per face.
 */
#include "editor/formatting/RecentFonts.h"

#include "settings/SettingsStore.h"

namespace {
const QString kKey = QStringLiteral("MRUFonts");
QString ValueName(int n) { return QStringLiteral("Font%1").arg(n); }
} // namespace

void TRecentFonts::Add(const QString &name) {
  const QString face = name.trimmed();
  if (face.isEmpty())
    return;
  // The match ignores case, so adding "arial" moves a listed "Arial" to the top instead of listing
  // it twice.
  m_names.removeIf([&face](const QString &n) { return n.compare(face, Qt::CaseInsensitive) == 0; });
  m_names.prepend(face);
  while (m_names.size() > kCapacity)
    m_names.removeLast();
}

void TRecentFonts::Load(const QSettings &s) {
  m_names.clear();
  // Reading stops at the first missing number. Because Add prepends, Font1=C, Font2=B, Font3=A
  // loads as A, B, C.
  for (int n = 1; n <= kCapacity; ++n) {
    if (!s.contains(kKey + QLatin1Char('/') + ValueName(n)))
      break;
    Add(ReadString(s, kKey, ValueName(n)));
  }
}

void TRecentFonts::Save(QSettings &s) const {
  // Removing the key first drops numbers left over from an earlier, longer list.
  s.remove(kKey);
  const int count = int(m_names.size());
  for (int i = 0; i < count; ++i)
    WriteString(s, kKey, ValueName(count - i), m_names.at(i));
}

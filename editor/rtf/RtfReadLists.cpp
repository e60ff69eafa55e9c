#include "editor/rtf/RtfReadEngine.h"

#include <QTextBlock>

// Paragraphs join QTextLists. A list of the list table is one QTextList per
// (\ls, \ilvl), so numbering runs on across interruptions as in the source;
// an item of a higher level restarts the numbering of the levels below it.
//
// Adding an item to a QTextList costs time in proportion to the items it
// already holds, so long lists are split: bullets every 64 items (nothing
// shows it), numbered lists every 2048 items (the next part carries its first
// number in RtfProp::ListStart).

namespace {

bool Numbered(QTextListFormat::Style style) {
  return style != QTextListFormat::ListDisc && style != QTextListFormat::ListCircle &&
         style != QTextListFormat::ListSquare && style != QTextListFormat::ListStyleUndefined;
}

bool Full(const QTextList *list) { return list->count() >= (Numbered(list->format().style()) ? 2048 : 64); }

} // namespace

void RtfReadEngine::parseLevelText(const QString &text, ListLevelDef &level) {
  if (text.isEmpty())
    return;
  const QString body = text.mid(1, text.at(0).unicode());
  if (level.style == QTextListFormat::ListDisc) {
    const QChar bullet = body.isEmpty() ? QChar() : body.at(0);
    if (bullet == QLatin1Char('o') || bullet == QChar(0x25CB) || bullet == QChar(0xF06F))
      level.style = QTextListFormat::ListCircle;
    else if (bullet == QChar(0xA7) || bullet == QChar(0x25AA) || bullet == QChar(0x25A0) ||
             bullet == QChar(0xF0A7))
      level.style = QTextListFormat::ListSquare;
    level.prefix.clear();
    level.suffix.clear();
    return;
  }
  qsizetype first = -1, last = -1;
  for (qsizetype i = 0; i < body.size(); ++i) {
    if (body.at(i).unicode() < 10) {
      if (first < 0)
        first = i;
      last = i;
    }
  }
  if (first < 0)
    return;
  level.prefix = body.left(first);
  level.suffix = body.mid(last + 1);
}

void RtfReadEngine::attachToList(const RtfParaProps &p) {
  const bool legacy = p.listOverride <= 0 && p.legacy.kind != 0;
  if (p.listOverride > 0) {
    const int listId = m_overrides.value(p.listOverride, -1);
    ListLevelDef def;
    def.style = QTextListFormat::ListDisc;
    def.suffix.clear();
    for (const ListDef &list : m_listDefs) {
      if (list.id == listId && p.listLevel < list.levels.size()) {
        def = list.levels[p.listLevel];
        break;
      }
    }
    for (auto it = m_lists.begin(); it != m_lists.end();) {
      if (it->first.first == p.listOverride && it->first.second > p.listLevel)
        it = m_lists.erase(it);
      else
        ++it;
    }
    QPointer<QTextList> &list = m_lists[{p.listOverride, p.listLevel}];
    if (list && !Full(list)) {
      list->add(m_cursor.block());
    } else {
      if (list)
        def.start = list->format().intProperty(RtfProp::ListStart) + list->count();
      QTextListFormat f;
      f.setStyle(def.style);
      f.setIndent(p.listLevel + 1);
      f.setNumberPrefix(def.prefix);
      f.setNumberSuffix(def.suffix);
      f.setProperty(RtfProp::ListId, p.listOverride);
      f.setProperty(RtfProp::ListLevel, p.listLevel);
      f.setProperty(RtfProp::ListStart, def.start);
      list = m_cursor.createList(f);
    }
  } else if (legacy) {
    const RtfLegacyList &l = p.legacy;
    const bool same = m_legacyContinues && m_legacyList && l.kind == m_legacyKey.kind &&
                      l.level == m_legacyKey.level && l.style == m_legacyKey.style &&
                      l.textBefore == m_legacyKey.textBefore && l.textAfter == m_legacyKey.textAfter;
    if (same && !Full(m_legacyList)) {
      m_legacyList->add(m_cursor.block());
    } else {
      const int start =
          same ? m_legacyList->format().intProperty(RtfProp::ListStart) + m_legacyList->count() : l.start;
      QTextListFormat f;
      f.setStyle(l.kind == 1 ? QTextListFormat::ListDisc : l.style);
      f.setIndent(l.level + 1);
      if (l.kind == 2) {
        f.setNumberPrefix(l.textBefore);
        f.setNumberSuffix(l.textAfter);
      }
      f.setProperty(RtfProp::ListId, 0);
      f.setProperty(RtfProp::ListLevel, l.level);
      f.setProperty(RtfProp::ListStart, start);
      if (!l.textAfter.isEmpty())
        f.setProperty(RtfProp::ListTextAfter, l.textAfter);
      if (!l.textBefore.isEmpty())
        f.setProperty(RtfProp::ListTextBefore, l.textBefore);
      m_legacyList = m_cursor.createList(f);
      m_legacyKey = l;
    }
  }
  m_legacyContinues = legacy;
}

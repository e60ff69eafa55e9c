/*
 * Turns Qt lists into RTF list tables and into the older \pn numbering. placeOf assigns each
 * QTextList an \ls override and an \ilvl level, and records the first format seen at that level of
 * that override in m_lists. writeTables writes only what placeOf has recorded, so it must follow
 * every placeOf call. writeItemText keeps a running counter per list, so its calls must follow
 * document order. Lists that share a ListId share one override, each at its own level.
 */
#include "editor/rtf/RtfWriteLists.h"

#include "editor/rtf/RtfFormatProperties.h"
#include "editor/rtf/RtfWriteBuffer.h"

#include <QTextDocument>
#include <QTextList>

#include <algorithm>

namespace {

bool IsBullet(QTextListFormat::Style s) {
  return s == QTextListFormat::ListDisc || s == QTextListFormat::ListCircle ||
         s == QTextListFormat::ListSquare;
}

QChar BulletOf(QTextListFormat::Style s) {
  switch (s) {
  case QTextListFormat::ListCircle: return QChar(0x25CB);
  case QTextListFormat::ListSquare: return QChar(0x25AA);
  default: return QChar(0x2022);
  }
}

// \levelnfc numbers.
int NumberFormat(QTextListFormat::Style s) {
  switch (s) {
  case QTextListFormat::ListDecimal: return 0;
  case QTextListFormat::ListUpperRoman: return 1;
  case QTextListFormat::ListLowerRoman: return 2;
  case QTextListFormat::ListUpperAlpha: return 3;
  case QTextListFormat::ListLowerAlpha: return 4;
  case QTextListFormat::ListStyleUndefined: return 255;
  default: return 23;
  }
}

// Returns nullptr for bullet and unlisted styles, which sends writeLegacyNumbering to its bullet
// branch.
const char *LegacyStyleWord(QTextListFormat::Style s) {
  switch (s) {
  case QTextListFormat::ListDecimal: return "\\pndec";
  case QTextListFormat::ListUpperRoman: return "\\pnucrm";
  case QTextListFormat::ListLowerRoman: return "\\pnlcrm";
  case QTextListFormat::ListUpperAlpha: return "\\pnucltr";
  case QTextListFormat::ListLowerAlpha: return "\\pnlcltr";
  default: return nullptr;
  }
}

// Greedy subtraction from the largest value down. For example, 1994 becomes "m" + "cm" + "xc" +
// "iv" = "mcmxciv"; 0 or less gives an empty string.
QString Roman(int n) {
  static const struct {
    int value;
    const char *digits;
  } table[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
               {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
  QString r;
  for (const auto &e : table)
    for (; n >= e.value; n -= e.value)
      r += QLatin1String(e.digits);
  return r;
}

// Letters without a zero digit: 1 gives "a", 26 gives "z", 27 gives "aa". Tracing 28: (27 % 26) =
// 1 gives 'b' and n becomes 1; then (0 % 26) = 0 prepends 'a', giving "ab". 0 gives an empty
// string.
QString Letters(int n) {
  QString r;
  for (; n > 0; n = (n - 1) / 26)
    r.prepend(QChar(u'a' + (n - 1) % 26));
  return r;
}

// Qt numbers a list without a suffix of its own with a period.
QString SuffixOf(const QTextListFormat &f) {
  return f.hasProperty(QTextFormat::ListNumberSuffix) ? f.numberSuffix() : QStringLiteral(".");
}

int StartOf(const QTextListFormat &f) {
  return f.hasProperty(RtfProp::ListStart) ? f.intProperty(RtfProp::ListStart) : 1;
}

int LevelOf(const QTextListFormat &f) {
  // Without ListLevel, Qt's indent minus 1 is used, so indent 1 gives level 0. The clamp keeps the
  // level inside RtfList's nine slots; indent 0 gives -1, which becomes 0.
  const int level = f.hasProperty(RtfProp::ListLevel) ? f.intProperty(RtfProp::ListLevel) : f.indent() - 1;
  return std::clamp(level, 0, 8);
}

} // namespace

// A format without ListId reads as 0, so m_nextOverride never drops below 1. For example, IDs 2
// and 5 make new lists start at 6.
RtfWriteLists::RtfWriteLists(const QTextDocument &doc) {
  // Lists read from RTF keep their \ls number; new lists take numbers above them.
  for (const QTextFormat &f : doc.allFormats())
    if (f.isListFormat())
      m_nextOverride = std::max(m_nextOverride, f.intProperty(RtfProp::ListId) + 1);
}

RtfWriteLists::Place RtfWriteLists::placeOf(const QTextList *list) {
  const auto it = m_places.constFind(list);
  if (it != m_places.constEnd())
    return *it;
  const QTextListFormat f = list->format();
  Place place;
  place.override = f.intProperty(RtfProp::ListId);
  // Each list without a positive ListId takes the next free number once; m_places returns the same
  // Place afterwards.
  if (place.override <= 0)
    place.override = m_nextOverride++;
  place.level = LevelOf(f);
  RtfList &rtfList = m_lists[place.override];
  // The first list placed at a level defines that level; later lists at the same override and
  // level reuse the definition.
  if (!rtfList.used[place.level]) {
    rtfList.levels[place.level] = f;
    rtfList.used[place.level] = true;
  }
  m_places.insert(list, place);
  return place;
}

// Bullets ignore the prefix and suffix, and styles with no label give an empty string. For
// example, ListLowerAlpha with number 3 and no suffix set gives "c.".
QString RtfWriteLists::itemLabel(const QTextListFormat &f, int number) const {
  if (IsBullet(f.style()))
    return BulletOf(f.style());
  QString n;
  switch (f.style()) {
  case QTextListFormat::ListDecimal: n = QString::number(number); break;
  case QTextListFormat::ListLowerAlpha: n = Letters(number); break;
  case QTextListFormat::ListUpperAlpha: n = Letters(number).toUpper(); break;
  case QTextListFormat::ListLowerRoman: n = Roman(number); break;
  case QTextListFormat::ListUpperRoman: n = Roman(number).toUpper(); break;
  default: return QString();
  }
  return f.numberPrefix() + n + SuffixOf(f);
}

void RtfWriteLists::writeItemText(RtfWriteBuffer &out, const QTextList *list, const QTextBlock &block) {
  auto it = m_nextNumber.find(list);
  if (it == m_nextNumber.end()) {
    // The first item written starts from its index in the list, so numbering stays right even if
    // writing starts past the list's first item; later calls only increment. itemNumber's negative
    // result for a block outside the list is clamped to 0.
    const int index = list->itemNumber(block);
    it = m_nextNumber.insert(list, StartOf(list->format()) + std::max(index, 0));
  }
  const QString label = itemLabel(list->format(), (*it)++);
  out.open();
  out.control("\\pntext");
  out.text(label);
  out.control("\\tab");
  out.close();
}

// Numbered styles write \pnlvlbody with the style word, the start, a 360-twip indent, and the
// prefix and suffix texts. Every other style writes \pnlvlblt with the bullet as the text before
// the item.
void RtfWriteLists::writeLegacyNumbering(RtfWriteBuffer &out, const QTextList *list) const {
  const QTextListFormat f = list->format();
  out.openIgnorable("\\pn");
  if (const char *style = LegacyStyleWord(f.style())) {
    out.control("\\pnlvlbody");
    out.control(style);
    out.control("\\pnstart", StartOf(f));
    out.control("\\pnindent", 360);
    if (!f.numberPrefix().isEmpty()) {
      out.open();
      out.control("\\pntxtb");
      out.text(f.numberPrefix());
      out.close();
    }
    if (!SuffixOf(f).isEmpty()) {
      out.open();
      out.control("\\pntxta");
      out.text(SuffixOf(f));
      out.close();
    }
  } else {
    out.control("\\pnlvlblt");
    out.control("\\pnindent", 360);
    out.open();
    out.control("\\pntxtb");
    out.text(QString(BulletOf(f.style())));
    out.close();
  }
  out.close();
}

namespace {

// \leveltext is a length byte, then the prefix, a byte holding the level index, then the suffix.
// \levelnumbers gives that byte's 1-based position. For example, prefix "(", suffix ")" and level
// 2 give \'03(\'02) and \levelnumbers \'02, with \li 720+360*2 = 1440 and \fi -360.
void WriteLevel(RtfWriteBuffer &out, const QTextListFormat &f, int level) {
  const bool bullet = IsBullet(f.style());
  out.open();
  out.control("\\listlevel");
  out.control("\\levelnfc", NumberFormat(f.style()));
  out.control("\\leveljc", 0);
  out.control("\\levelfollow", 0);
  out.control("\\levelstartat", StartOf(f));
  out.open();
  out.control("\\leveltext");
  if (bullet) {
    // A bullet level's text is length 1 followed by the bullet character.
    out.raw("\\'01");
    out.text(QString(BulletOf(f.style())));
  } else {
    const QString prefix = f.numberPrefix(), suffix = SuffixOf(f);
    const int length = int(prefix.size() + 1 + suffix.size());
    out.raw(QByteArray("\\'") + QByteArray::number(length, 16).rightJustified(2, '0'));
    out.text(prefix);
    out.raw(QByteArray("\\'") + QByteArray::number(level, 16).rightJustified(2, '0'));
    out.text(suffix);
  }
  out.raw(";");
  out.close();
  out.open();
  out.control("\\levelnumbers");
  if (!bullet)
    out.raw(QByteArray("\\'") + QByteArray::number(f.numberPrefix().size() + 1, 16).rightJustified(2, '0'));
  out.raw(";");
  out.close();
  out.control("\\fi", -360);
  out.control("\\li", 720 + 360 * level);
  out.close();
}

} // namespace

// Writes nothing when no list was placed. Each override gets one \list with ID 1000+\ls and all
// nine levels, in \ls order from the QMap. The override table then links \ls n to list 1000+n with
// no overrides of its own.
void RtfWriteLists::writeTables(RtfWriteBuffer &out) const {
  if (m_lists.isEmpty())
    return;
  out.openIgnorable("\\listtable");
  for (auto it = m_lists.constBegin(); it != m_lists.constEnd(); ++it) {
    out.newline();
    out.open();
    out.control("\\list");
    out.control("\\listtemplateid", 1000 + it.key());
    const RtfList &list = it.value();
    for (int level = 0; level < 9; ++level) {
      QTextListFormat f = list.levels[level];
      // Unused levels are written as decimal levels built from a default format.
      if (!list.used[level])
        f.setStyle(QTextListFormat::ListDecimal);
      WriteLevel(out, f, level);
    }
    out.control("\\listid", 1000 + it.key());
    out.close();
  }
  out.close();
  out.newline();
  out.openIgnorable("\\listoverridetable");
  for (auto it = m_lists.constBegin(); it != m_lists.constEnd(); ++it) {
    out.open();
    out.control("\\listoverride");
    out.control("\\listid", 1000 + it.key());
    out.control("\\listoverridecount", 0);
    out.control("\\ls", it.key());
    out.close();
  }
  out.close();
  out.newline();
}

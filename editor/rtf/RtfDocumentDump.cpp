/*
 * Writes a QTextDocument as plain text, one line per item, walking the root frame in order. Each
 * paragraph gives a "P" line with its paragraph and list properties. It is followed by one
 * indented line per run of text that shares the same run properties. Each table gives a "TABLE"
 * line with its widths, spans, shading and borders, written before its cells' contents. The style
 * sheet's "STYLE" lines come last. Tables and lists are named T1, L1 … in order of first
 * appearance, and pictures and opaque data appear only as sizes and short hashes.
 */
#include "editor/rtf/RtfDocumentDump.h"

#include "editor/rtf/RtfFormatProperties.h"
#include "editor/rtf/RtfStyleSheet.h"
#include "editor/rtf/RtfTabStops.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <cmath>

namespace {

// Converts at 15 twips per pixel, rounded; for example, 10.2 pixels gives 153.
QString Twips(double pixels) { return QString::number(std::lround(pixels * 15)); }

QString Quoted(QStringView s) {
  QString r = QStringLiteral("\"");
  for (const QChar c : s) {
    if (c == u'"' || c == u'\\')
      r += u'\\' + QString(c);
    else if (c == u'\t')
      r += QStringLiteral("\\t");
    else if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0xFFFC || c.isSurrogate() ||
             (c.unicode() >= 0x7F && c.unicode() < 0xA0) || c.unicode() == 0xA0 || c.unicode() == 0xAD)
      r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    else
      r += c;
  }
  return r + u'"';
}

QString ColorName(const QBrush &b) { return b.color().name(); }

// The borders drawn on a cell's sides, its own or the table's:
// "t:solid/15,b:double/45/#ff0000" (width in twips, colour when not black).
QString Edges(const QTextTableCell &cell, const QTextTableFormat &table) {
  // The names follow the order of QTextFrameFormat::BorderStyle, so index 0 is no border.
  static const char *const styles[] = {"none",       "dotted", "dashed", "solid", "double", "dotdash",
                                       "dotdotdash", "groove", "ridge",  "inset", "outset"};
  const struct {
    const char *name;
    QTextFormat::Property width, style, brush;
  } sides[] = {
      {"t", QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
       QTextFormat::TableCellTopBorderBrush},
      {"l", QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
       QTextFormat::TableCellLeftBorderBrush},
      {"b", QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
       QTextFormat::TableCellBottomBorderBrush},
      {"r", QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
       QTextFormat::TableCellRightBorderBrush},
  };
  const QTextCharFormat f = cell.format();
  QStringList drawn;
  for (const auto &side : sides) {
    // A side the cell sets itself uses the cell's own width, style and brush; otherwise it uses
    // the table's. A side is left out when its width is 0, its style is none, or the style is past
    // the end of the names.
    const double width = f.hasProperty(side.width) ? f.doubleProperty(side.width) : table.border();
    const int style = f.hasProperty(side.style) ? f.intProperty(side.style) : int(table.borderStyle());
    const QBrush brush = f.hasProperty(side.brush) ? f.brushProperty(side.brush) : table.borderBrush();
    if (width <= 0 || style <= 0 || style >= int(std::size(styles)))
      continue;
    QString text =
        QStringLiteral("%1:%2/%3").arg(QLatin1String(side.name), QLatin1String(styles[style]), Twips(width));
    if (brush.style() != Qt::NoBrush && brush.color() != Qt::black)
      text += u'/' + brush.color().name();
    drawn << text;
  }
  return drawn.join(u',');
}

QString Hash(const QByteArray &bytes) {
  // Returns the first 12 hex digits (48 bits) of the bytes' SHA-1.
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12));
}

QString ListStyleName(QTextListFormat::Style s) {
  switch (s) {
  case QTextListFormat::ListDisc: return QStringLiteral("disc");
  case QTextListFormat::ListCircle: return QStringLiteral("circle");
  case QTextListFormat::ListSquare: return QStringLiteral("square");
  case QTextListFormat::ListDecimal: return QStringLiteral("decimal");
  case QTextListFormat::ListLowerAlpha: return QStringLiteral("lower-alpha");
  case QTextListFormat::ListUpperAlpha: return QStringLiteral("upper-alpha");
  case QTextListFormat::ListLowerRoman: return QStringLiteral("lower-roman");
  case QTextListFormat::ListUpperRoman: return QStringLiteral("upper-roman");
  default: return QStringLiteral("none");
  }
}

// A spell-check underline counts as none. A kind above 1 in RtfProp::UnderlineKind is printed as
// its number, in place of the Qt style's name.
QString UnderlineName(const QTextCharFormat &f) {
  const auto style = f.underlineStyle();
  if (style == QTextCharFormat::NoUnderline || style == QTextCharFormat::SpellCheckUnderline)
    return QString();
  const int kind = f.intProperty(RtfProp::UnderlineKind);
  if (kind > 1)
    return QString::number(kind);
  switch (style) {
  case QTextCharFormat::DashUnderline: return QStringLiteral("dash");
  case QTextCharFormat::DotLine: return QStringLiteral("dot");
  case QTextCharFormat::DashDotLine: return QStringLiteral("dashdot");
  case QTextCharFormat::DashDotDotLine: return QStringLiteral("dashdotdot");
  case QTextCharFormat::WaveUnderline: return QStringLiteral("wave");
  default: return QStringLiteral("single");
  }
}

class Dumper {
public:
  explicit Dumper(const QTextDocument &doc) : m_doc(doc) {}
  QString run() {
    items(m_doc.rootFrame()->begin(), QString());
    styles();
    return m_out;
  }

private:
  // Frames that are not tables are walked through and add nothing to the place. Tables go to
  // table(), which walks their cells itself.
  void items(QTextFrame::iterator it, const QString &place) {
    for (; !it.atEnd(); ++it) {
      if (QTextFrame *f = it.currentFrame()) {
        if (auto *t = qobject_cast<QTextTable *>(f))
          table(*t, place);
        else
          items(f->begin(), place);
      } else {
        block(it.currentBlock(), place);
      }
    }
  }

  void table(const QTextTable &t, const QString &place) {
    // The name is taken before the cells are walked, so a table nested in a cell gets a higher
    // number than the table around it.
    const QString name = QStringLiteral("T%1").arg(++m_tables);
    QStringList props{QStringLiteral("TABLE %1 %2x%3").arg(name).arg(t.rows()).arg(t.columns())};
    QStringList widths;
    for (const QTextLength &l : t.format().columnWidthConstraints())
      widths << (l.type() == QTextLength::FixedLength        ? Twips(l.rawValue())
                 : l.type() == QTextLength::PercentageLength ? QString::number(l.rawValue()) + u'%'
                                                             : QStringLiteral("auto"));
    if (!widths.isEmpty())
      props << QStringLiteral("widths=") + widths.join(u',');
    for (int r = 0; r < t.rows(); ++r)
      for (int c = 0; c < t.columns(); ++c) {
        const QTextTableCell cell = t.cellAt(r, c);
        // cellAt returns a merged cell for every grid position it covers. Properties are therefore
        // written only where r and c equal the cell's own row and column, so each merged cell is
        // listed once.
        if (cell.row() == r && cell.column() == c && (cell.rowSpan() > 1 || cell.columnSpan() > 1))
          props
              << QStringLiteral("span(%1,%2)=%3x%4").arg(r).arg(c).arg(cell.rowSpan()).arg(cell.columnSpan());
        if (cell.row() == r && cell.column() == c && cell.format().hasProperty(QTextFormat::BackgroundBrush))
          props << QStringLiteral("shade(%1,%2)=%3").arg(r).arg(c).arg(ColorName(cell.format().background()));
        if (cell.row() == r && cell.column() == c)
          if (const QString edges = Edges(cell, t.format()); !edges.isEmpty())
            props << QStringLiteral("edges(%1,%2)=%3").arg(r).arg(c).arg(edges);
      }
    m_out += props.join(u' ') + u'\n';
    for (int r = 0; r < t.rows(); ++r)
      for (int c = 0; c < t.columns(); ++c) {
        const QTextTableCell cell = t.cellAt(r, c);
        if (cell.row() == r && cell.column() == c)
          items(cell.begin(), place + QStringLiteral("%1(%2,%3)").arg(name).arg(r).arg(c));
      }
  }

  QString listName(const QTextList *list) {
    const int id = list->format().intProperty(RtfProp::ListId);
    // Lists with a positive RtfProp::ListId share a name by id. Other lists are keyed by their
    // address with "p" added, so the key cannot equal an id. The number is the count of keys so
    // far plus one, so names go L1, L2 … in first-seen order.
    const QString key = id > 0 ? QString::number(id) : QString::number(quintptr(list), 16) + u'p';
    auto it = m_lists.find(key);
    if (it == m_lists.end())
      it = m_lists.insert(key, int(m_lists.size()) + 1);
    return QStringLiteral("L%1").arg(*it);
  }

  void block(const QTextBlock &b, const QString &place) {
    QStringList p{QStringLiteral("P")};
    if (!place.isEmpty())
      p << QStringLiteral("in=") + place;
    p << paraProps(b.blockFormat());
    if (const QTextList *list = b.textList()) {
      const QTextListFormat lf = list->format();
      // Without RtfProp::ListLevel, the level comes from the Qt indent, which counts from 1;
      // indent 1 gives level 0.
      const int level =
          lf.hasProperty(RtfProp::ListLevel) ? lf.intProperty(RtfProp::ListLevel) : lf.indent() - 1;
      p << QStringLiteral("list=%1/%2/%3").arg(listName(list)).arg(level).arg(ListStyleName(lf.style()));
      // The numbered styles' values run from ListDecimal down to ListUpperRoman, so only decimal,
      // alpha and roman lists show their prefix and suffix. A missing suffix shows as ".".
      if (lf.style() <= QTextListFormat::ListDecimal && lf.style() >= QTextListFormat::ListUpperRoman)
        p << QStringLiteral("number=%1#%2")
                 .arg(Quoted(lf.numberPrefix()),
                      Quoted(lf.hasProperty(QTextFormat::ListNumberSuffix) ? lf.numberSuffix()
                                                                           : QStringLiteral(".")));
      if (lf.intProperty(RtfProp::ListStart) > 1)
        p << QStringLiteral("start=%1").arg(lf.intProperty(RtfProp::ListStart));
    }
    m_out += p.join(u' ') + u'\n';
    runs(b);
  }

  void styles() {
    for (const RtfStyle &s : RtfStyleSheetOf(m_doc)) {
      QStringList p{QStringLiteral("STYLE %1%2 %3")
                        .arg(s.character ? QStringLiteral("cs") : QStringLiteral("s"))
                        .arg(s.number)
                        .arg(Quoted(s.name))};
      if (s.additive)
        p << QStringLiteral("additive");
      if (s.basedOn >= 0)
        p << QStringLiteral("based=%1").arg(s.basedOn);
      if (s.next >= 0)
        p << QStringLiteral("next=%1").arg(s.next);
      if (!s.character)
        p << paraProps(s.blockFormat);
      p << QStringLiteral("|") << runProps(s.charFormat);
      m_out += p.join(u' ') + u'\n';
    }
  }

  QStringList paraProps(const QTextBlockFormat &f) {
    QStringList p;
    // Left alignment is not written. If more than one horizontal flag is set, justify is chosen
    // over centre, and centre over right.
    const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignJustify)
      p << QStringLiteral("justify");
    else if (h & Qt::AlignHCenter)
      p << QStringLiteral("center");
    else if (h & Qt::AlignRight)
      p << QStringLiteral("right");
    if (f.layoutDirection() == Qt::RightToLeft)
      p << QStringLiteral("rtl");
    const struct {
      const char *name;
      double value;
    } lengths[] = {{"li", f.leftMargin()},
                   {"ri", f.rightMargin()},
                   {"fi", f.textIndent()},
                   {"sb", f.topMargin()},
                   {"sa", f.bottomMargin()}};
    for (const auto &l : lengths)
      if (std::lround(l.value * 15) != 0)
        p << QLatin1String(l.name) + u'=' + Twips(l.value);
    // An RTF line spacing kept in twips is written in place of Qt's line height. The Qt value is
    // written, as type:height, only when it is neither single nor 100% proportional.
    if (f.hasProperty(RtfProp::LineSpacingTwips) && f.intProperty(RtfProp::LineSpacingTwips) != 0)
      p << QStringLiteral("sl=%1%2")
               .arg(f.intProperty(RtfProp::LineSpacingTwips))
               .arg(f.boolProperty(RtfProp::LineSpacingMultiple) ? QStringLiteral("mult") : QString());
    else if (f.lineHeightType() != QTextBlockFormat::SingleHeight &&
             !(f.lineHeightType() == QTextBlockFormat::ProportionalHeight && f.lineHeight() == 100))
      p << QStringLiteral("lh=%1:%2").arg(f.lineHeightType()).arg(f.lineHeight());
    const QList<QTextOption::Tab> tabs = TextAreaTabStops(f);
    const QList<int> leaders = f.property(RtfProp::TabLeaders).value<QList<int>>();
    // Leaders match stops by index; a stop past the end of the leader list gets 0.
    for (int i = 0; i < tabs.size(); ++i)
      p << QStringLiteral("tab=%1:%2:%3")
               .arg(Twips(tabs[i].position))
               .arg(tabs[i].type)
               .arg(leaders.value(i));
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
      p << QStringLiteral("page-before");
    if (f.hasProperty(RtfProp::ParaStyleIndex))
      p << QStringLiteral("style=%1").arg(f.intProperty(RtfProp::ParaStyleIndex));
    return p;
  }

  QString runProps(const QTextCharFormat &f) {
    QStringList r;
    const QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
    r << QStringLiteral("font=") + (families.isEmpty() ? m_doc.defaultFont().family() : families.first());
    // A run with no size of its own takes the document font's size. Sizes round to half points:
    // 10.3 points is 20.6 halves, which rounds to 21 and shows as 10.5.
    const double points = f.fontPointSize() > 0 ? f.fontPointSize() : m_doc.defaultFont().pointSizeF();
    r << QStringLiteral("size=%1").arg(std::lround(points * 2) / 2.0);
    if (f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() >= QFont::DemiBold)
      r << QStringLiteral("b");
    if (f.fontItalic())
      r << QStringLiteral("i");
    if (const QString ul = UnderlineName(f); !ul.isEmpty())
      r << QStringLiteral("ul=") + ul;
    if (f.fontStrikeOut())
      r << QStringLiteral("strike");
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
      r << QStringLiteral("super");
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
      r << QStringLiteral("sub");
    const struct {
      int property;
      const char *name;
    } flags[] = {{RtfProp::Hidden, "hidden"},
                 {RtfProp::Protected, "protect"},
                 {RtfProp::Shadow, "shad"},
                 {RtfProp::Outline, "outl"}};
    for (const auto &flag : flags)
      if (f.boolProperty(flag.property))
        r << QLatin1String(flag.name);
    const struct {
      int property;
      const char *name;
    } numbers[] = {{RtfProp::VerticalOffsetHalfPoints, "updown"},
                   {RtfProp::ExpandTwips, "expnd"},
                   {RtfProp::KerningHalfPoints, "kern"},
                   {RtfProp::CharStyleIndex, "cs"}};
    // Each number is written only when nonzero; an absent property reads as 0 and is left out too.
    for (const auto &n : numbers)
      if (f.intProperty(n.property) != 0)
        r << QStringLiteral("%1=%2").arg(QLatin1String(n.name)).arg(f.intProperty(n.property));
    if (f.fontCapitalization() == QFont::AllUppercase)
      r << QStringLiteral("caps");
    else if (f.fontCapitalization() == QFont::SmallCaps)
      r << QStringLiteral("scaps");
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
      r << QStringLiteral("color=") + ColorName(f.foreground());
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
      r << QStringLiteral("bg=") + ColorName(f.background());
    if (f.isAnchor() && !f.anchorHref().isEmpty())
      r << QStringLiteral("link=") + Quoted(f.anchorHref());
    // The instruction's runs of whitespace are collapsed, so spacing differences inside it do not
    // show.
    if (f.hasProperty(RtfProp::FieldInstruction))
      r << QStringLiteral("field=") + Quoted(f.stringProperty(RtfProp::FieldInstruction).simplified());
    if (f.isImageFormat())
      r << image(f.toImageFormat());
    const QByteArray opaque = f.property(RtfProp::OpaqueGroup).toByteArray();
    if (!opaque.isEmpty())
      r << QStringLiteral("opaque=%1:%2").arg(opaque.size()).arg(Hash(opaque));
    const QByteArray fallback = f.property(RtfProp::PictureFallback).toByteArray();
    if (!fallback.isEmpty())
      r << QStringLiteral("fallback=%1:%2").arg(fallback.size()).arg(Hash(fallback));
    return r.join(u' ');
  }

  QString image(const QTextImageFormat &f) {
    // Picture bytes kept on the format are used first. Failing that, the image is looked up as a
    // document resource under the format's name, which may hold a QImage, a QPixmap or encoded
    // bytes.
    const QByteArray data = f.property(RtfProp::PictureData).toByteArray();
    QImage img;
    if (!data.isEmpty()) {
      img = QImage::fromData(data);
    } else {
      const QVariant res = m_doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
      if (res.userType() == QMetaType::QImage)
        img = res.value<QImage>();
      else if (res.userType() == QMetaType::QPixmap)
        img = res.value<QPixmap>().toImage();
      else if (res.userType() == QMetaType::QByteArray)
        img = QImage::fromData(res.toByteArray());
    }
    QString content;
    if (!img.isNull()) {
      // Hashing the ARGB32 pixels, not the encoded bytes, gives the same text for the same picture
      // stored in different encodings. "shown" is the format's width and height in twips.
      const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
      content =
          QStringLiteral("%1x%2:%3")
              .arg(argb.width())
              .arg(argb.height())
              .arg(Hash(QByteArray(reinterpret_cast<const char *>(argb.constBits()), argb.sizeInBytes())));
    } else {
      // An image that cannot be decoded is identified by the hash of its raw bytes.
      content = QStringLiteral("data:") + Hash(data);
    }
    return QStringLiteral("image=%1 shown=%2x%3").arg(content, Twips(f.width()), Twips(f.height()));
  }

  void runs(const QTextBlock &b) {
    QString props, text;
    // Writes the collected text as one indented, quoted line followed by its properties; empty
    // text writes nothing.
    auto flush = [&] {
      if (!text.isEmpty())
        m_out += QStringLiteral("  ") + Quoted(text) + u' ' + props + u'\n';
      text.clear();
    };
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid())
        continue;
      const QString p = runProps(frag.charFormat());
      // Consecutive fragments with equal property text are joined. An image always flushes first,
      // and the text after it has different properties, so each picture gets its own run line.
      if (p != props || frag.charFormat().isImageFormat())
        flush();
      props = p;
      text += frag.text();
    }
    flush();
  }

  const QTextDocument &m_doc;
  QString m_out;
  int m_tables = 0;
  QHash<QString, int> m_lists;
};

} // namespace

QString RtfDocumentDump(const QTextDocument &doc) { return Dumper(doc).run(); }

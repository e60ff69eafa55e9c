/*
 * Paints each font-family row of a list view. Without a sample, the family name is drawn in its
 * own face. While the callback returns a sample, the name is drawn in the list's font, followed by
 * the sample in that face. sizeHint makes each row tall enough for the face.
 */
#include "app/commands/FontPreviewDelegate.h"

#include <QApplication>
#include <QPainter>

namespace {
QFont FaceFont(const QStyleOptionViewItem &option, const QString &family) {
  QFont font = option.font;
  font.setFamilies({family});
  return font;
}
} // namespace

void TFontPreviewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const {
  const QString family = index.data(Qt::DisplayRole).toString();
  const QString sample = m_previewText();
  // An empty sample falls back to the standard painting with only the font swapped.
  if (sample.isEmpty()) {
    QStyleOptionViewItem face = option;
    face.font = FaceFont(option, family);
    QStyledItemDelegate::paint(painter, face, index);
    return;
  }
  // The style draws the row's background, selection and focus with the text cleared, so the two
  // texts painted next are the only text.
  QStyleOptionViewItem background = option;
  initStyleOption(&background, index);
  background.text.clear();
  const QWidget *widget = option.widget;
  QStyle *style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

  const bool selected = option.state & QStyle::State_Selected;
  painter->save();
  painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  QRect rect = option.rect.adjusted(4, 0, -4, 0);
  painter->setFont(option.font);
  // The sample starts 12 pixels past the name's width and is elided on the right to fit the rest
  // of the row.
  const int nameWidth = option.fontMetrics.horizontalAdvance(family) + 12;
  painter->drawText(rect, Qt::AlignVCenter | Qt::AlignLeft, family);
  rect.setLeft(rect.left() + nameWidth);
  painter->setFont(FaceFont(option, family));
  painter->drawText(rect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    painter->fontMetrics().elidedText(sample, Qt::ElideRight, rect.width()));
  painter->restore();
}

QSize TFontPreviewDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  const QFontMetrics face(FaceFont(option, index.data(Qt::DisplayRole).toString()));
  size.setHeight(std::max(size.height(), face.height() + 2));
  return size;
}

#pragma once

#include <QStyledItemDelegate>
#include <functional>

// Draws an entry of the font-name list: the face's name, and after it the
// preview sample drawn in that face while there is one.
class TFontPreviewDelegate : public QStyledItemDelegate {
public:
  TFontPreviewDelegate(std::function<QString()> previewText, QObject *parent)
      : QStyledItemDelegate(parent), m_previewText(std::move(previewText)) {}

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
  std::function<QString()> m_previewText;
};

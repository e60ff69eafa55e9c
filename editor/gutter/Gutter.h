#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class TRichEditPro;

// The strip at the left of a document window that shows the number of every
// display line the editor shows, each centred on its line and right-aligned
// against the text. It paints itself from the editor's layout whenever the
// editor paints, scrolls or changes, and only while the editor's
// ShowLineNumbers is on. It widens when a visible number needs more room
// than its standard width.
class TGutter : public QWidget {
  Q_OBJECT
public:
  static constexpr int kStandardWidth = 33;
  // Room left and right of the numbers' picture.
  static constexpr int kPictureMargin = 6;

  explicit TGutter(QWidget *parent = nullptr);

  // Links the strip and the editor both ways.
  void SetEditor(TRichEditPro *editor);
  TRichEditPro *Editor() const { return m_editor; }

  // The strip's colour; an invalid colour (the default) follows the palette's
  // button shadow, so a theme's palette colours it too.
  QColor ShadowColor() const;
  void SetShadowColor(const QColor &color);

  // The font of the numbers: "Arial" at 7 points (its substitute where missing).
  static QFont LabelFont();
  // The width the strip needs for the widest of these labels.
  static int WidthFor(const QStringList &labels);

protected:
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QPointer<TRichEditPro> m_editor;
  QColor m_shadow;
};

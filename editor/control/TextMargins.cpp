#include "editor/control/TextMargins.h"

#include "editor/control/RichEditPro.h"

#include <QScrollBar>
#include <QTextDocument>
#include <cmath>

namespace {

// The margins are applied through the viewport's place in the scroll area,
// which only the area itself may set: this view of it opens that one call.
class TViewportPlacer : public QAbstractScrollArea {
public:
  static void Place(QAbstractScrollArea *area, const QMargins &margins) {
    const auto place =
        static_cast<void (QAbstractScrollArea::*)(const QMargins &)>(&TViewportPlacer::setViewportMargins);
    (area->*place)(margins);
  }
};

} // namespace

QMargins TextMargins(const TRichEditPro *editor) {
  const QVariant value = editor->property(kTextMarginsProperty);
  return value.isValid() ? value.value<QMargins>() : QMargins();
}

void SetTextMargins(TRichEditPro *editor, int left, int right) {
  const QMargins margins(qMax(0, left), 0, qMax(0, right), 0);
  if (margins != TextMargins(editor))
    editor->setProperty(kTextMarginsProperty, QVariant::fromValue(margins));
}

void ApplyTextMargins(TRichEditPro *editor) {
  const QMargins m = TextMargins(editor);
  const double z = editor->ZoomFactor();
  // The strips beside the viewport take the text's background.
  editor->setAutoFillBackground(!m.isNull());
  editor->setBackgroundRole(QPalette::Base);
  TViewportPlacer::Place(editor,
                         QMargins(int(std::lround(m.left() * z)), 0, int(std::lround(m.right() * z)), 0));
}

double TextAreaLeft(const TRichEditPro *editor) {
  return editor->document()->documentMargin() * editor->ZoomFactor() - editor->horizontalScrollBar()->value();
}

double TextAreaRight(const TRichEditPro *editor) {
  const double z = editor->ZoomFactor();
  const QTextDocument *doc = editor->document();
  const double layoutWidth = doc->textWidth() > 0 ? doc->textWidth() : editor->viewport()->width() / z;
  return (layoutWidth - doc->documentMargin()) * z - editor->horizontalScrollBar()->value();
}

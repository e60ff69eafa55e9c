/*
 * Parses and formats zoom percentages, and wires the three zoom commands and the Standard
 * toolbar's zoom box to whichever editor the source function returns at the moment of each call.
 * Every zoom change goes through Zoom, which sets the editor's zoom, updates the box through
 * Refresh and then calls OnZoomChanged. Text typed or chosen in the box reaches Zoom through
 * AcceptBoxText.
 */
#include "app/commands/ZoomCommands.h"

#include "app/commands/CommandTable.h"
#include "editor/control/RichEditPro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

std::optional<int> ParseZoomPercent(const QString &text) {
  bool ok = false;
  // Example: " 150 %" loses its "%", is trimmed to "150" and gives 150, while "0%", "-5" and "abc"
  // give nothing.
  const int percent = QString(text).remove(QLatin1Char('%')).trimmed().toInt(&ok);
  if (!ok || percent <= 0)
    return std::nullopt;
  return percent;
}

QString ZoomText(const TZoomRatio &zoom) { return QString::number(zoom.Percent()) + QLatin1Char('%'); }

QString LongestZoomText() { return ZoomText({TZoomRatio::kMaxFactor, 1}); }

TZoomCommands::TZoomCommands(TCommandTable &table, QComboBox *box, EditorSource activeEditor, QObject *parent)
    : QObject(parent), m_box(box), m_editor(std::move(activeEditor)) {
  table.SetHandler(QStringLiteral("EditLarger"),
                   [this] { Zoom([](const TZoomRatio &z) { return z.Scaled(12, 10); }); });
  table.SetHandler(QStringLiteral("EditSmaller"),
                   [this] { Zoom([](const TZoomRatio &z) { return z.Scaled(10, 12); }); });
  table.SetHandler(QStringLiteral("EditNormalZoom"),
                   [this] { Zoom([](const TZoomRatio &) { return TZoomRatio{}; }); });
  if (!m_box)
    return;
  // What is typed is what applies: the box completes nothing.
  m_box->setInsertPolicy(QComboBox::NoInsert);
  m_box->setCompleter(nullptr);
  // activated fires when a list entry is chosen and returnPressed when typed text is confirmed;
  // both end in AcceptBoxText.
  connect(m_box, qOverload<int>(&QComboBox::activated), this, &TZoomCommands::AcceptBoxText);
  if (QLineEdit *edit = m_box->lineEdit())
    connect(edit, &QLineEdit::returnPressed, this, &TZoomCommands::AcceptBoxText);
}

void TZoomCommands::Zoom(const std::function<TZoomRatio(const TZoomRatio &)> &next) {
  TRichEditPro *editor = m_editor();
  if (!editor)
    return;
  const TZoomRatio zoom = next(editor->Zoom());
  editor->SetZoom(zoom.numerator, zoom.denominator);
  Refresh();
  if (OnZoomChanged)
    OnZoomChanged();
}

void TZoomCommands::AcceptBoxText() {
  TRichEditPro *editor = m_editor();
  if (!editor)
    return;
  // Back to the text, which shows at the new size (or as it was, when the
  // box names no zoom).
  editor->setFocus(Qt::OtherFocusReason);
  // Focus has already left the box because Refresh skips a focused box. Text like "abc" then just
  // shows the editor's zoom again, while "150%" zooms to the ratio built from 150 and 100.
  if (const std::optional<int> percent = ParseZoomPercent(m_box->currentText()))
    Zoom([&](const TZoomRatio &) { return TZoomRatio::Reduced(*percent, 100); });
  else
    Refresh();
}

void TZoomCommands::Refresh() {
  TRichEditPro *editor = m_editor();
  // The box is left alone while it has focus, so the user's typing is not overwritten.
  if (!m_box || !editor || m_box->hasFocus())
    return;
  const QString text = ZoomText(editor->Zoom());
  // The list opens on the entry shown, when there is one.
  const int entry = m_box->findText(text);
  // There is nothing to do when the text already matches and any matching entry is already
  // current.
  if (m_box->currentText() == text && (entry < 0 || m_box->currentIndex() == entry))
    return;
  // Blocking signals keeps this programmatic update from reaching slots connected to the box's
  // change signals.
  const QSignalBlocker blocker(m_box);
  if (entry >= 0)
    m_box->setCurrentIndex(entry);
  // The edit text is set after the index, so a zoom with no list entry, such as 133%, still shows
  // while the index stays where it was.
  m_box->setEditText(text);
}

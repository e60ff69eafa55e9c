#include "app/window/StatusPanels.h"

#include <QMouseEvent>
#include <cmath>

TStatusPanel::TStatusPanel(int index, QWidget *parent) : QLabel(parent), m_index(index) {
  setObjectName(QStringLiteral("StatusPanel%1").arg(index));
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  setTextFormat(Qt::PlainText);
}

void TStatusPanel::mouseDoubleClickEvent(QMouseEvent *event) {
  QLabel::mouseDoubleClickEvent(event);
  emit doubleClicked(m_index);
}

int TStatusPanels::DesignWidth(int panel) {
  static const int kWidths[PanelCount] = {0, 120, 100, 90, 100, 157, 80, 80, 85, 44, 40};
  return panel >= 0 && panel < PanelCount ? kWidths[panel] : 0;
}

TStatusPanels::TStatusPanels(QWidget *parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusBar"));
  setSizeGripEnabled(true);
  const double scale = logicalDpiY() / 96.0;
  // Panel 0 is the status bar's own message area: Qt shows a hint there across
  // the whole width and hides the ordinary widgets meanwhile.
  for (int i = LineColumn; i < PanelCount; ++i) {
    auto *panel = new TStatusPanel(i, this);
    // At least the design width, wider when a long text (a large line number) needs it.
    panel->setMinimumWidth(int(std::lround(DesignWidth(i) * scale)));
    connect(panel, &TStatusPanel::doubleClicked, this, &TStatusPanels::panelDoubleClicked);
    addWidget(panel);
    m_panels[i] = panel;
  }
  m_panels[CapsLock]->setText(QStringLiteral("CAPS"));
  m_panels[NumLock]->setText(QStringLiteral("NUM"));
  m_panels[CapsLock]->setAlignment(Qt::AlignCenter);
  m_panels[NumLock]->setAlignment(Qt::AlignCenter);
  SetOverwrite(false);
  SetLockIndicators(false, false);
}

void TStatusPanels::SetHint(const QString &text) {
  if (text.isEmpty())
    clearMessage();
  else
    showMessage(text);
}

void TStatusPanels::SetPanelText(int panel, const QString &text) {
  if (panel == Hint)
    SetHint(text);
  else if (TStatusPanel *widget = PanelWidget(panel))
    widget->setText(text);
}

QString TStatusPanels::PanelText(int panel) const {
  if (panel == Hint)
    return HintText();
  const TStatusPanel *widget = PanelWidget(panel);
  return widget ? widget->text() : QString();
}

void TStatusPanels::SetPanelVisible(int panel, bool visible) {
  TStatusPanel *widget = PanelWidget(panel);
  if (!widget || widget->isHidden() != visible)
    return;
  widget->setVisible(visible);
  // The bar's minimum width is the sum of its panels; until the window first
  // shows, nothing else brings it up to date, and a stale sum would widen the
  // window past the size it was given and placed at.
  reformat();
}

TStatusPanel *TStatusPanels::PanelWidget(int panel) const {
  return panel > Hint && panel < PanelCount ? m_panels[panel] : nullptr;
}

void TStatusPanels::SetLineColumn(int line, int column) {
  SetPanelText(LineColumn, QString::asprintf("Line: %3d   Col: %3d", line, column));
}

void TStatusPanels::SetLoadProgress(int percent) {
  SetPanelText(LineColumn, QStringLiteral("Complete %1%").arg(percent));
}

void TStatusPanels::SetPages(int page, int count) {
  SetPanelText(Pages, QStringLiteral("Page %1 of %2").arg(page).arg(count));
}

void TStatusPanels::SetWords(int count) { SetPanelText(Words, QStringLiteral("Words: %1").arg(count)); }

void TStatusPanels::SetChars(int count) { SetPanelText(Chars, QStringLiteral("Chars: %1").arg(count)); }

void TStatusPanels::SetCharsAndSpaces(int count) {
  SetPanelText(CharsAndSpaces, QStringLiteral("Chars and Spaces: %1").arg(count));
}

void TStatusPanels::SetModified(bool modified) {
  SetPanelText(Modified, modified ? QStringLiteral("Modified") : QString());
}

void TStatusPanels::SetOverwrite(bool overwrite) {
  SetPanelText(TypingMode, overwrite ? QStringLiteral("Overwrite") : QStringLiteral("Insert"));
}

void TStatusPanels::SetHighlighting(const QString &language) { SetPanelText(Highlighting, language); }

void TStatusPanels::SetLockIndicators(bool capsLock, bool numLock) {
  m_panels[CapsLock]->setEnabled(capsLock);
  m_panels[NumLock]->setEnabled(numLock);
}

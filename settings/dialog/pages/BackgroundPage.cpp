/*
 * Edits the document background, held as an integer colour code and converted with ColourFromCode
 * and CodeFromColour. The frame's Window palette role shows the colour. Picking a colour also
 * passes the code to the Default Font page in the same window, so its preview matches before Save
 * copies the code back to the options.
 */
#include "settings/dialog/pages/BackgroundPage.h"

#include "core/ColourCode.h"
#include "settings/Options.h"
#include "settings/dialog/pages/DefaultFontPage.h"
#include "settings/optionspages/PageControls.h"

#include <QColorDialog>
#include <QFrame>
#include <QPushButton>

using namespace PageControls;

TBackgroundPage::TBackgroundPage(QWidget *parent) : TOptionsPage(parent) {
  pnlBackground = Named(new QFrame, "pnlBackground");
  pnlBackground->setFrameShape(QFrame::Box);
  pnlBackground->setAutoFillBackground(true);
  pnlBackground->setMinimumSize(200, 120);
  btnColor = Button(QStringLiteral("&Color..."), "btnColor");
  connect(btnColor, &QPushButton::clicked, this, [this] {
    // A cancelled dialog returns an invalid colour, and the code, preview and font page stay
    // unchanged.
    const QColor colour = QColorDialog::getColor(ColourFromCode(m_background), this);
    if (!colour.isValid())
      return;
    m_background = CodeFromColour(colour);
    updatePreview();
    // The default font is previewed on this colour, on its own page of the same dialog.
    if (auto *fontPage = window()->findChild<TDefaultFontPage *>())
      fontPage->ShowOnBackground(m_background);
  });
  FillPage(this, {pnlBackground, Row({btnColor})});
}

void TBackgroundPage::Load() {
  m_background = Options().Background;
  updatePreview();
}

void TBackgroundPage::Save() { Options().Background = m_background; }

void TBackgroundPage::updatePreview() {
  // autoFillBackground, set in the constructor, is what makes the frame paint this Window role.
  QPalette p = pnlBackground->palette();
  p.setColor(QPalette::Window, ColourFromCode(m_background));
  pnlBackground->setPalette(p);
}

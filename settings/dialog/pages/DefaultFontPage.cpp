/*
 * Lets the user pick the default font and its colour and shows them in a preview label painted on
 * a background colour. Load copies the options into a font and three colour codes; the font and
 * colour dialogs and ShowOnBackground change them, and each change ends in updatePreview, which
 * repaints the label from those members. Save writes back only the font and the font colour, so
 * the background and the preview text colour stay on this page.
 */
#include "settings/dialog/pages/DefaultFontPage.h"

#include "core/ColourCode.h"
#include "settings/Options.h"
#include "settings/optionspages/PageControls.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>

using namespace PageControls;

TDefaultFontPage::TDefaultFontPage(QWidget *parent) : TOptionsPage(parent) {
  btnFont = Button(QStringLiteral("F&ont..."), "btnFont");
  btnFontColor = Button(QStringLiteral("Font co&lor..."), "btnFontColor");
  lblFontPreview = Named(new QLabel, "lblFontPreview");
  lblFontPreview->setAutoFillBackground(true);
  lblFontPreview->setAlignment(Qt::AlignCenter);
  lblFontPreview->setMinimumHeight(80);
  lblFontPreview->setFrameShape(QFrame::StyledPanel);
  connect(btnFont, &QPushButton::clicked, this, [this] {
    bool ok = false;
    // getFont hands back the initial font when the dialog is cancelled, so only ok tells a real
    // choice apart.
    const QFont font = QFontDialog::getFont(&ok, m_font, this);
    if (ok) {
      m_font = font;
      updatePreview();
    }
  });
  connect(btnFontColor, &QPushButton::clicked, this, [this] {
    const QColor colour = QColorDialog::getColor(ColourFromCode(m_fontColor), this);
    // getColor returns an invalid colour when cancelled, which leaves the current colour
    // untouched.
    if (colour.isValid()) {
      // Choosing a font colour also resets the preview text to it, undoing any inverse text
      // ShowOnBackground set.
      m_fontColor = m_previewText = CodeFromColour(colour);
      updatePreview();
    }
  });
  FillPage(this, {Row({btnFont, btnFontColor}), lblFontPreview});
}

void TDefaultFontPage::Load() {
  const TOptions &o = Options();
  m_font = o.DefaultFont();
  m_fontColor = m_previewText = o.FontColor;
  m_background = o.Background;
  updatePreview();
}

void TDefaultFontPage::Save() {
  TOptions &o = Options();
  o.SetDefaultFont(m_font);
  o.FontColor = m_fontColor;
}

void TDefaultFontPage::ShowOnBackground(int background) {
  m_background = background;
  // XOR with 0xFFFFFF inverts each of the low 24 bits: 0x000000 becomes 0xFFFFFF and 0x102030
  // becomes 0xEFDFCF. m_fontColor is left as it was, so Save still stores the chosen colour.
  m_previewText = background ^ 0xFFFFFF;
  updatePreview();
}

void TDefaultFontPage::updatePreview() {
  QPalette p = lblFontPreview->palette();
  p.setColor(QPalette::Window, ColourFromCode(m_background));
  p.setColor(QPalette::WindowText, ColourFromCode(m_previewText));
  lblFontPreview->setPalette(p);
  lblFontPreview->setFont(m_font);
  // The caption names the font itself, for example "Serif, 12 pt."; pointSize() gives -1 for a
  // font sized in pixels.
  lblFontPreview->setText(m_font.family() + QStringLiteral(", ") + QString::number(m_font.pointSize()) +
                          QStringLiteral(" pt."));
}

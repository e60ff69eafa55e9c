#pragma once

#include "settings/optionspages/OptionsPage.h"

#include <QFont>

class QLabel;
class QPushButton;

// Default Font: the font and colour of new documents, previewed on the
// background colour the Background page holds.
class TDefaultFontPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TDefaultFontPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  // The Background page chose a colour: the preview shows it, with the text
  // in its inverse so that it stays readable.
  void ShowOnBackground(int background);

  QPushButton *btnFont, *btnFontColor;
  QLabel *lblFontPreview;

private:
  void updatePreview();

  QFont m_font;
  int m_fontColor = 0;
  int m_previewText = 0;
  int m_background = 0;
};

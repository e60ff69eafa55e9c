#pragma once

#include "settings/optionspages/OptionsPage.h"

class QFrame;
class QPushButton;

// Background: the colour behind the text of every document.
class TBackgroundPage : public TOptionsPage {
  Q_OBJECT
public:
  explicit TBackgroundPage(QWidget *parent = nullptr);
  void Load() override;
  void Save() override;

  QFrame *pnlBackground;
  QPushButton *btnColor;

private:
  void updatePreview();

  int m_background = 0;
};

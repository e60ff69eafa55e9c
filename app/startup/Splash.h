#pragma once

#include <QWidget>

// Read straight from the settings file before anything else is loaded: the
// splash shows unless the stored value starts with something other than "1".
bool SplashWanted();

// The start-up picture: a borderless window centred on the screen.
class TfrmLogo : public QWidget {
public:
  TfrmLogo();

protected:
  void paintEvent(QPaintEvent *event) override;
};

#pragma once

#include <QComboBox>
#include <QFontComboBox>

// The font-size box: its list is filled just before it opens.
class TPopupComboBox : public QComboBox {
  Q_OBJECT
public:
  using QComboBox::QComboBox;
  void showPopup() override;

Q_SIGNALS:
  void BeforePopup();
};

// The font-name box: before its list opens, the recent faces go to its top
// and the preview sample is brought up to date.
class TFontNameBox : public QFontComboBox {
  Q_OBJECT
public:
  using QFontComboBox::QFontComboBox;
  void showPopup() override;

Q_SIGNALS:
  void BeforePopup();
};

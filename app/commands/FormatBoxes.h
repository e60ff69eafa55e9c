#pragma once

#include <QComboBox>

// The font-size box: its list is filled just before it opens.
class TPopupComboBox : public QComboBox {
  Q_OBJECT
public:
  using QComboBox::QComboBox;
  void showPopup() override;

Q_SIGNALS:
  void BeforePopup();
};

// The font-name box: the installed families, kept up to date as fonts come
// and go. Before its list opens, the recent faces go to its top and the
// preview sample is brought up to date. (Qt's font box is not used: it reads
// pictures for a list that shows previews instead, and the first picture read
// makes Qt load every image plug-in before the main window can appear.)
class TFontNameBox : public QComboBox {
  Q_OBJECT
public:
  explicit TFontNameBox(QWidget *parent = nullptr);
  void showPopup() override;

Q_SIGNALS:
  void BeforePopup();

private:
  void FillFamilies();
};

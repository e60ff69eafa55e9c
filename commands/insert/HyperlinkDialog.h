#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Hyperlink Properties": the text a link shows and where it goes. OK is
// enabled when both are filled in; until the user types a text of their
// own, the text follows the location.
class TfrmHyperlink : public QDialog {
  Q_OBJECT
public:
  TfrmHyperlink(const QString &display, const QString &url, QWidget *parent = nullptr);

  QString Display() const;
  QString Url() const;
  QLineEdit *DisplayEdit() const { return m_display; }
  QLineEdit *UrlEdit() const { return m_url; }
  QPushButton *OkButton() const { return m_ok; }
  QPushButton *BrowseButton() const { return m_browse; }

private:
  void UrlEdited(const QString &text);
  void Browse();

  QLineEdit *m_display;
  QLineEdit *m_url;
  QPushButton *m_browse;
  QPushButton *m_ok;
  bool m_displayTyped = false;
};

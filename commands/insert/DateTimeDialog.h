#pragma once

#include <QDialog>

class QDateTimeEdit;
class QListWidget;

// "Date and Time": a date picker over the list of the moment's formats; OK or
// a double click on an entry accepts it.
class TfrmDateTime : public QDialog {
  Q_OBJECT
public:
  explicit TfrmDateTime(QWidget *parent = nullptr);

  QDateTimeEdit *Picker() const { return m_picker; }
  QListWidget *List() const { return m_list; }
  // The entry chosen, empty when none.
  QString Chosen() const;

private:
  void Rebuild();

  QDateTimeEdit *m_picker;
  QListWidget *m_list;
};

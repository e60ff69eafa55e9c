#pragma once

#include "printing/model/PageModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QTreeWidget;
class TPagePicture;

// The "Page" dialog: header and footer texts and fonts, field formats and
// page borders of a page model.
class TfrmPageOptions : public QDialog {
  Q_OBJECT
public:
  explicit TfrmPageOptions(const TPageModel &model, QWidget *parent = nullptr);

  // The model with the dialog's choices (what OK stores).
  void Apply(TPageModel &model) const;

  QTreeWidget *Locations() const { return m_locations; }
  QComboBox *FormatCombo() const { return m_format; }

private:
  void RowChanged();
  void ChooseFont(QLabel *sample);

  QTreeWidget *m_locations;
  QComboBox *m_format;
  QLabel *m_headerSample;
  QLabel *m_footerSample;
  QCheckBox *m_suppressHeader;
  QCheckBox *m_suppressFooter;
  QComboBox *m_date;
  QComboBox *m_time;
  QComboBox *m_numbering;
  QSpinBox *m_start;
  QCheckBox *m_borders[4];
  TPagePicture *m_picture;
};

// Runs the dialog on model; true (and model changed) when confirmed.
bool ExecutePageOptions(TPageModel &model, QWidget *parent);

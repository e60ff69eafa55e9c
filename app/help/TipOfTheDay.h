#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QPushButton;
class TRichEditPro;

// The "Tip of the Day" window: one tip of the tip file at a time, Next and
// Previous walking round the list, and the choice of showing it at start-up.
// It works on the CurrentTip and ShowTipsAtStartup settings.
class TfrmTipOfTheDay : public QDialog {
  Q_OBJECT
public:
  // tipFile: the file to read (the shipped one when empty).
  explicit TfrmTipOfTheDay(QWidget *parent = nullptr, const QString &tipFile = {});
  // The next opening shows the tip after the one shown now.
  ~TfrmTipOfTheDay() override;

  const QStringList &Tips() const { return m_tips; }
  void ShowTip(int index);
  void NextTip();
  void PreviousTip();

  void done(int result) override;

private:
  QStringList m_tips;
  TRichEditPro *reTip;
  QCheckBox *chkShowTips;
  QPushButton *btnClose, *btnNext, *btnPrevious;
};

// The tip file shipped with the program.
QString ShippedTipFile();

// Shows the window modally over parent.
void ShowTipOfTheDay(QWidget *parent);

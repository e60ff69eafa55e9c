#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QButtonGroup;

// The encoding choice dialog: "Select file encoding" with the codes 1 to 5.
class TfrmFileType : public QDialog {
  Q_OBJECT
public:
  TfrmFileType(const QString &caption, quint8 code, QWidget *parent = nullptr);
  quint8 Encoding() const;
  void SetEncoding(quint8 code);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QButtonGroup *m_group;
};

// Asks for an encoding; nothing when cancelled.
using TEncodingChooser = std::function<std::optional<quint8>(const QString &caption, quint8 code)>;
std::optional<quint8> ChooseEncoding(const QString &caption, quint8 code);
// Replaces the dialog (tests, headless runs); an empty chooser restores it.
TEncodingChooser SetEncodingChooser(TEncodingChooser chooser);

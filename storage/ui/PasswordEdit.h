#pragma once

#include <QLineEdit>

// A single-line edit that masks what is typed unless ShowPassword is set.
class TPasswordEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TPasswordEdit(QWidget *parent = nullptr);
  bool ShowPassword() const { return m_show; }
  void SetShowPassword(bool show);

private:
  bool m_show = false;
};

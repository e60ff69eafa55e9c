#pragma once

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class TRichEditPro;
class TTextFont;

// The Font dialog: face, size, style, colour and effects on its first page,
// character spacing, vertical position and kerning on "Spacing". Filled from
// a font of the text object model; a flag the font mixes shows grayed and,
// left so, changes nothing. OK refuses a size that is no number in range
// before anything is written.
class TfrmFontDlg : public QDialog {
  Q_OBJECT
public:
  explicit TfrmFontDlg(QWidget *parent = nullptr);

  void LoadFrom(const TTextFont &font);
  // Writes what the dialog shows into the font, as one undo step with the
  // editor's display frozen. The dialog must have been accepted.
  void ApplyTo(TRichEditPro *editor, TTextFont &font) const;

  void accept() override;

  // The controls, by the names of their captions.
  QTabWidget *pages;
  QLineEdit *edName;
  QListWidget *lstNames;
  QLineEdit *edSize;
  QListWidget *lstSizes;
  QCheckBox *chkBold, *chkItalic, *chkUnderline, *chkStrikeout;
  QComboBox *cbColor;
  QLabel *lblSample;
  QCheckBox *chkSuperscript, *chkSubscript, *chkShadow, *chkHidden, *chkSmallCaps, *chkAllCaps;
  QComboBox *cbSpacing;
  QLineEdit *edSpacing;
  QComboBox *cbLocation;
  QLineEdit *edLocation;
  QCheckBox *chkKerning;
  QLineEdit *edKerning;

private:
  void NameChanged(const QString &name);
  void SizeChanged(const QString &text);
  void UpdateSample();
  void KerningToggled();
  void SetColorCode(int code);
  int m_underline = 0; // the font's underline kind when loaded
  int m_superscript = 0;
  int m_subscript = 0;
};

// A size box's text as points when it is a number of the accepted range.
std::optional<double> FontSizeFromText(const QString &text);

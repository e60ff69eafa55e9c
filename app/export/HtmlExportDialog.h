#pragma once

#include "core/ColourCode.h"

#include <QDialog>
#include <QToolButton>
#include <functional>

class QCheckBox;
class QLineEdit;

// A drop-down button whose face is a swatch of its colour; its menu holds the
// basic colours and "More Colors...".
class TColourSwatchButton : public QToolButton {
  Q_OBJECT
public:
  TColourSwatchButton(TColor colour, std::function<QColor(const QColor &)> chooseColor,
                      QWidget *parent = nullptr);
  TColor Colour() const { return m_colour; }
  void SetColour(TColor colour);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  TColor m_colour;
  std::function<QColor(const QColor &)> m_chooseColor;
};

// "HTML Export": where to save the page, its title, its colours and whether
// the formatting goes with it.
class TfrmHtmlExport : public QDialog {
  Q_OBJECT
public:
  TfrmHtmlExport(const QString &fileName, TColor textColour, TColor background,
                 std::function<QColor(const QColor &)> chooseColor, QWidget *parent = nullptr);

  QString FileName() const;
  QString PageTitle() const;
  TColor TextColour() const { return m_text->Colour(); }
  TColor Background() const { return m_background->Colour(); }
  bool IncludeFormatting() const;

private:
  void Browse();

  QLineEdit *m_file;
  QLineEdit *m_title;
  TColourSwatchButton *m_text;
  TColourSwatchButton *m_background;
  QCheckBox *m_formatting;
};

// The name the export proposes: the document's name with ".htm"; an
// untitled one in the document folder, or else the personal documents folder.
QString ProposedHtmlName(const QString &documentName, bool untitled, const QString &documentFolder);

/*
 * Holds the general file options: text encoding, word wrap, document folder, measurement unit and
 * the two code pages. Encoding is one stored number, 0 to 5 for the combo entries and 6 for asking
 * each time; Load splits it across the two radio buttons and the combo, and Save joins it again.
 * The measurement unit goes through CurrentMeasureUnit and StoreMeasureUnit rather than the
 * options, and m_measureUnit keeps the loaded value so Save stores it only on a change.
 */
#include "settings/dialog/pages/GeneralPage.h"

#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/dialog/OptionsDialogHooks.h"
#include "settings/optionspages/PageControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace PageControls;

TGeneralPage::TGeneralPage(QWidget *parent) : TOptionsPage(parent) {
  radEncodingFixed = Named(new QRadioButton(QStringLiteral("&Encoding:")), "radEncodingFixed");
  cmbEncoding = Named(new QComboBox, "cmbEncoding");
  cmbEncoding->addItems({QStringLiteral("Auto-select"), QStringLiteral("Windows (ANSI)"),
                         QStringLiteral("MS-DOS (OEM)"), QStringLiteral("Unicode (UTF-16)"),
                         QStringLiteral("Unicode (big-endian)"), QStringLiteral("UTF-8")});
  radEncodingAsk =
      Named(new QRadioButton(QStringLiteral("As&k for the encoding each time")), "radEncodingAsk");
  // The encoding combo follows the fixed button and is usable only while that button is on.
  connect(radEncodingFixed, &QRadioButton::toggled, cmbEncoding, &QWidget::setEnabled);
  Exclusive(this, {radEncodingFixed, radEncodingAsk});
  auto *encoding = Group(QStringLiteral("Open and save text files as"),
                         {Row({radEncodingFixed, cmbEncoding}), radEncodingAsk});

  const QString wrapCaptions[3] = {QStringLiteral("&No wrap"), QStringLiteral("Wrap to &window"),
                                   QStringLiteral("Wrap to &page")};
  auto *wrap = new QGroupBox(QStringLiteral("Word wrap"));
  auto *wrapLayout = new QHBoxLayout(wrap);
  // The three wrap buttons share the group box as parent, so Qt makes them mutually exclusive;
  // each button's index is its stored Wrap value.
  for (int i = 0; i < 3; ++i) {
    radWrap[i] = new QRadioButton(wrapCaptions[i]);
    radWrap[i]->setObjectName(QStringLiteral("radWrap%1").arg(i));
    wrapLayout->addWidget(radWrap[i]);
  }

  edDocumentFolder = Named(new QLineEdit, "edDocumentFolder");
  btnDocumentFolder = BrowseButton("btnDocumentFolder");
  connect(btnDocumentFolder, &QPushButton::clicked, this, [this] {
    ChooseFolder(this, edDocumentFolder, QStringLiteral("Select default document folder:"));
  });
  auto *folderRow = EditRow(Buddy(QStringLiteral("Document fol&der:"), edDocumentFolder), edDocumentFolder,
                            btnDocumentFolder);

  cmbUnits = Named(new QComboBox, "cmbUnits");
  cmbUnits->addItems({QStringLiteral("Centimeters"), QStringLiteral("Inches")});
  const QStringList codePages = {
      QStringLiteral("windows-1250"), QStringLiteral("windows-1251"), QStringLiteral("windows-1252"),
      QStringLiteral("windows-1253"), QStringLiteral("windows-1254"), QStringLiteral("windows-1255"),
      QStringLiteral("windows-1256"), QStringLiteral("windows-1257"), QStringLiteral("windows-1258"),
      QStringLiteral("ISO-8859-1"),   QStringLiteral("ISO-8859-2"),   QStringLiteral("ISO-8859-5"),
      QStringLiteral("ISO-8859-15"),  QStringLiteral("KOI8-R")};
  cmbAnsiCodePage = Named(new QComboBox, "cmbAnsiCodePage");
  // Editable so that a code page not in the list can be typed; Save takes the typed text.
  cmbAnsiCodePage->setEditable(true);
  cmbAnsiCodePage->addItems(codePages);
  cmbOemCodePage = Named(new QComboBox, "cmbOemCodePage");
  cmbOemCodePage->setEditable(true);
  cmbOemCodePage->addItems({QStringLiteral("IBM437"), QStringLiteral("IBM850"), QStringLiteral("IBM852"),
                            QStringLiteral("IBM855"), QStringLiteral("IBM866")});
  auto *misc = new QWidget;
  auto *form = new QFormLayout(misc);
  form->setContentsMargins(0, 0, 0, 0);
  form->addRow(Buddy(QStringLiteral("Measurement &units:"), cmbUnits), cmbUnits);
  form->addRow(Buddy(QStringLiteral("A&NSI code page:"), cmbAnsiCodePage), cmbAnsiCodePage);
  form->addRow(Buddy(QStringLiteral("O&EM code page:"), cmbOemCodePage), cmbOemCodePage);
  FillPage(this, {encoding, wrap, folderRow, misc});
}

void TGeneralPage::Load() {
  const TOptions &o = Options();
  (o.TextEncoding == 6 ? radEncodingAsk : radEncodingFixed)->setChecked(true);
  // With ask on, the combo shows the first entry; other values are clamped to 0 to 5, so 9 shows
  // UTF-8 and -1 shows Auto-select.
  cmbEncoding->setCurrentIndex(o.TextEncoding == 6 ? 0 : qBound(0, o.TextEncoding, 5));
  // Set here as well as by the toggled connection, because setChecked on a button that is already
  // checked emits no toggled signal.
  cmbEncoding->setEnabled(radEncodingFixed->isChecked());
  // Clamped so that an out-of-range stored value still checks a button: 5 checks "Wrap to page".
  radWrap[qBound(0, o.Wrap, 2)]->setChecked(true);
  edDocumentFolder->setText(o.DocumentFolder);
  m_measureUnit = CurrentMeasureUnit();
  cmbUnits->setCurrentIndex(m_measureUnit);
  // On an editable combo, setCurrentText puts the text in the edit even when it matches no item.
  cmbAnsiCodePage->setCurrentText(o.AnsiCodePage);
  cmbOemCodePage->setCurrentText(o.OemCodePage);
}

void TGeneralPage::Save() {
  TOptions &o = Options();
  // With ask off, the combo index 0 to 5 is stored as it is.
  o.TextEncoding = radEncodingAsk->isChecked() ? 6 : cmbEncoding->currentIndex();
  // If no wrap button is checked, Wrap keeps its old value.
  for (int i = 0; i < 3; ++i)
    if (radWrap[i]->isChecked())
      o.Wrap = i;
  o.DocumentFolder = WithTrailingSeparator(edDocumentFolder->text().trimmed());
  // A blank code page keeps the stored one; the same holds for the OEM page below.
  if (!cmbAnsiCodePage->currentText().trimmed().isEmpty())
    o.AnsiCodePage = cmbAnsiCodePage->currentText().trimmed();
  if (!cmbOemCodePage->currentText().trimmed().isEmpty())
    o.OemCodePage = cmbOemCodePage->currentText().trimmed();
  // Compared with the unit loaded, so the print settings are written only when the unit really
  // changed.
  if (cmbUnits->currentIndex() != m_measureUnit) {
    m_measureUnit = cmbUnits->currentIndex();
    StoreMeasureUnit(m_measureUnit);
  }
}

/*
 * Both boxes emit BeforePopup just before the standard popup opens, so listeners can refill the
 * list first. The font-name box lists the installed families that are not private and fills its
 * list again whenever the font database changes.
 */
#include "app/commands/FormatBoxes.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QListView>

void TPopupComboBox::showPopup() {
  Q_EMIT BeforePopup();
  QComboBox::showPopup();
}

TFontNameBox::TFontNameBox(QWidget *parent) : QComboBox(parent) {
  setEditable(true);
  if (auto *list = qobject_cast<QListView *>(view()))
    list->setUniformItemSizes(true);
  FillFamilies();
  connect(qApp, &QGuiApplication::fontDatabaseChanged, this, &TFontNameBox::FillFamilies);
}

void TFontNameBox::showPopup() {
  Q_EMIT BeforePopup();
  QComboBox::showPopup();
}

void TFontNameBox::FillFamilies() {
  QStringList families = QFontDatabase::families();
  families.removeIf([](const QString &family) { return QFontDatabase::isPrivateFamily(family); });
  const QString text = currentText();
  // The blocker stops clear and addItems from emitting change signals during the refill, and the
  // typed text is put back afterwards, so the user's entry survives a font change.
  const QSignalBlocker blocker(this);
  clear();
  addItems(families);
  setEditText(text);
}

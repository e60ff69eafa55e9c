/*
 * Builds the widgets and layouts that Options pages are assembled from. Each helper returns a new
 * widget with no parent, and the widget gets an owner once it sits in a layout installed on a
 * page.
 */
#include "settings/optionspages/PageControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace PageControls {

QCheckBox *Check(const QString &caption, const char *name) { return Named(new QCheckBox(caption), name); }

QPushButton *Button(const QString &caption, const char *name) {
  return Named(new QPushButton(caption), name);
}

QPushButton *BrowseButton(const char *name) {
  QPushButton *button = Button(QStringLiteral("..."), name);
  // The width fits the three dots plus 24 pixels of padding, so the button stays narrow however
  // wide the row is.
  button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
  return button;
}

void FillPage(QWidget *page, std::initializer_list<QWidget *> widgets) {
  // Constructing the layout with the page as parent installs it on the page, so a page can be
  // filled only once.
  auto *layout = new QVBoxLayout(page);
  for (QWidget *w : widgets)
    layout->addWidget(w);
  layout->addStretch(1);
}

QWidget *Row(std::initializer_list<QWidget *> widgets, bool stretch) {
  auto *row = new QWidget;
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget *w : widgets)
    layout->addWidget(w);
  // With the stretch, the widgets pack to the left and the spare width stays empty at the right.
  if (stretch)
    layout->addStretch(1);
  return row;
}

QGroupBox *Group(const QString &title, std::initializer_list<QWidget *> widgets) {
  auto *group = new QGroupBox(title);
  auto *layout = new QVBoxLayout(group);
  for (QWidget *w : widgets)
    layout->addWidget(w);
  return group;
}

QWidget *EditRow(QWidget *lead, QLineEdit *edit, QPushButton *browse) {
  auto *row = new QWidget;
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  if (lead)
    layout->addWidget(lead);
  // Stretch factor 1 gives the edit all spare width, while the lead and browse button keep their
  // own size.
  layout->addWidget(edit, 1);
  layout->addWidget(browse);
  return row;
}

QLabel *Buddy(const QString &caption, QWidget *buddy) {
  auto *label = new QLabel(caption);
  // The buddy makes the caption's & mnemonic move focus to the buddy widget.
  label->setBuddy(buddy);
  return label;
}

QListWidgetItem *CheckItem(QListWidget *list, const QString &caption) {
  auto *item = new QListWidgetItem(caption, list);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  return item;
}

void Exclusive(QObject *owner, std::initializer_list<QRadioButton *> buttons) {
  // The group is a child of owner and is never returned; it only enforces the single choice.
  auto *group = new QButtonGroup(owner);
  for (QRadioButton *button : buttons)
    group->addButton(button);
}

void ChooseFolder(QWidget *parent, QLineEdit *edit, const QString &title) {
  const QString folder = QFileDialog::getExistingDirectory(parent, title, edit->text());
  // An empty result means the dialog was cancelled, and the edit keeps its text.
  if (!folder.isEmpty())
    edit->setText(QDir::toNativeSeparators(folder) + QLatin1Char('/'));
}

} // namespace PageControls

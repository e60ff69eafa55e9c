#pragma once

#include <QString>

#include <initializer_list>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QObject;
class QPushButton;
class QRadioButton;
class QWidget;

// The building blocks every Options page is made of, so that pages written by
// different subsystems look alike.
namespace PageControls {

template <typename W> W *Named(W *widget, const char *name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QCheckBox *Check(const QString &caption, const char *name);
QPushButton *Button(const QString &caption, const char *name);
// The small "..." button beside a folder or file edit.
QPushButton *BrowseButton(const char *name);

// Lays the widgets out on the page top to bottom, the rest of the height left empty.
void FillPage(QWidget *page, std::initializer_list<QWidget *> widgets);
QWidget *Row(std::initializer_list<QWidget *> widgets, bool stretch = true);
QGroupBox *Group(const QString &title, std::initializer_list<QWidget *> widgets);
// A label (or other lead) before an edit that takes the rest of the row and its browse button.
QWidget *EditRow(QWidget *lead, QLineEdit *edit, QPushButton *browse);
QLabel *Buddy(const QString &caption, QWidget *buddy);
QListWidgetItem *CheckItem(QListWidget *list, const QString &caption);
// One choice among radio buttons that do not share a parent widget.
void Exclusive(QObject *owner, std::initializer_list<QRadioButton *> buttons);

// Lets the user pick a folder for the edit; the edit gets it with a trailing separator.
void ChooseFolder(QWidget *parent, QLineEdit *edit, const QString &title);

} // namespace PageControls

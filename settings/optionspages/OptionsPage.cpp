/*
 * Only passes the parent on; each page builds its own controls.
 */
#include "settings/optionspages/OptionsPage.h"

TOptionsPage::TOptionsPage(QWidget *parent) : QWidget(parent) {}

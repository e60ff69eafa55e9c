#pragma once

#include <QString>

class QWidget;

// Types text into a widget key by key, as a keyboard (or an input method,
// for letters no key of a US layout makes) delivers it.
void TypeText(QWidget *widget, const QString &text);

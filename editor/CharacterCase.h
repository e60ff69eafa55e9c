#pragma once

#include <QString>
#include <QStringView>

// Case mappings that change each character into exactly one character (by
// code point, independent of the locale), so that a text and its mapped form
// have the same length and mapping twice gives the same result. "ß" stays
// "ß" in upper case; the cycling case change relies on this to come back to
// where it started.
namespace CharacterCase {

QString UpperEach(QStringView text);
QString LowerEach(QStringView text);
// The first letter or digit of each word upper case, the rest lower case;
// `atWordStart` tells whether text begins a word and receives whether the
// text following it would.
QString TitleEach(QStringView text, bool *atWordStart = nullptr);

} // namespace CharacterCase

#pragma once

class QKeyEvent;

// True when a key press holding AltGr (or Ctrl and Alt together, as AltGr
// arrives on some keyboards) carries a printable character of the keyboard
// layout: the character is to be typed, and no Ctrl+Alt command is to fire.
bool TypesAltGrCharacter(const QKeyEvent &event);

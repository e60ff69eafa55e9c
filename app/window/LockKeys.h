#pragma once

// The Caps Lock and Num Lock states of the keyboard, read from the X server's
// keyboard indicators. Other window systems do not tell: the state is unknown.
struct TLockKeyState {
  bool known = false;
  bool capsLock = false;
  bool numLock = false;
};

TLockKeyState ReadLockKeys();

// Switches Caps Lock (or Num Lock) over; false when the window system does not allow it.
bool ToggleLockKey(bool capsLock);

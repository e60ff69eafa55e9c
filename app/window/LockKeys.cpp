#include "app/window/LockKeys.h"

#include <QGuiApplication>
#include <dlfcn.h>

namespace {

#if QT_CONFIG(xcb)
// Xlib is already loaded by the window-system plugin; its keyboard functions are
// looked up at run time so that the program does not link against it.
constexpr unsigned kUseCoreKeyboard = 0x0100;
constexpr unsigned kLockMask = 1u << 1;
constexpr unsigned long kNumLockKeysym = 0xff7f;

using GetIndicatorState = int (*)(Display *, unsigned, unsigned *);
using LockModifiers = int (*)(Display *, unsigned, unsigned, unsigned);
using KeysymToModifiers = unsigned (*)(Display *, unsigned long);
using GetState = int (*)(Display *, unsigned, void *);
using Flush = int (*)(Display *);

template <typename F> F Lookup(const char *name) { return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name)); }

Display *X11Display() {
  auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}
#endif

} // namespace

TLockKeyState ReadLockKeys() {
  TLockKeyState state;
#if QT_CONFIG(xcb)
  Display *display = X11Display();
  const auto getIndicators = Lookup<GetIndicatorState>("XkbGetIndicatorState");
  unsigned leds = 0;
  // Indicator 0 is Caps Lock and 1 Num Lock on every keyboard map X ships.
  if (display && getIndicators && getIndicators(display, kUseCoreKeyboard, &leds) == 0) {
    state.known = true;
    state.capsLock = leds & 1u;
    state.numLock = leds & 2u;
  }
#endif
  return state;
}

bool ToggleLockKey(bool capsLock) {
#if QT_CONFIG(xcb)
  Display *display = X11Display();
  const auto lockModifiers = Lookup<LockModifiers>("XkbLockModifiers");
  const auto toModifiers = Lookup<KeysymToModifiers>("XkbKeysymToModifiers");
  const auto flush = Lookup<Flush>("XFlush");
  if (!display || !lockModifiers || !toModifiers || !flush)
    return false;
  const unsigned mask = capsLock ? kLockMask : toModifiers(display, kNumLockKeysym);
  if (mask == 0)
    return false;
  const TLockKeyState now = ReadLockKeys();
  const bool on = capsLock ? now.capsLock : now.numLock;
  lockModifiers(display, kUseCoreKeyboard, mask, on ? 0 : mask);
  flush(display);
  return true;
#else
  Q_UNUSED(capsLock);
  return false;
#endif
}

#pragma once

#include <thread>

// Reads the desktop's font configuration on a second thread while the
// application connects to the display. Parsing it takes several milliseconds,
// and Qt needs it before the first text can be drawn; fontconfig keeps the
// configuration read first, from whichever thread.
class TFontConfigPreload {
public:
  TFontConfigPreload();
  ~TFontConfigPreload();
  TFontConfigPreload(const TFontConfigPreload &) = delete;
  TFontConfigPreload &operator=(const TFontConfigPreload &) = delete;

  // Waits until the configuration is read, so that Qt does not read it again.
  void Wait();

private:
  std::thread m_thread;
};

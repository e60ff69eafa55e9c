/*
 * FcInit runs on a thread started at construction; Wait joins it, or else the destructor does.
 */
#include "app/startup/FontConfigPreload.h"

#include <fontconfig/fontconfig.h>

TFontConfigPreload::TFontConfigPreload() : m_thread([] { FcInit(); }) {}

TFontConfigPreload::~TFontConfigPreload() { Wait(); }

void TFontConfigPreload::Wait() {
  if (m_thread.joinable())
    m_thread.join();
}

#pragma once

#include "app/MainForm.h"

#include <QTest>

// A shown, active main window whose first show has run: where flow tests of
// the whole program start.
struct TShownMainWindow {
  TMainForm form;
  TShownMainWindow() {
    form.resize(900, 600);
    form.show();
    if (!QTest::qWaitForWindowActive(&form))
      qWarning("the main window did not become active");
    QTRY_VERIFY(!form.FirstShow);
  }
};

#pragma once

#include <QString>

// scribora --convert INPUT OUTPUT [options]: converts one document between
// the formats without a display, windows or the single-instance listener.
// Exit status: 0 done; 1 could not read or write (the message on stderr);
// 2 usage error; 3 wrong passphrase.
int RunHeadlessConvert(int argc, char **argv);
QString HeadlessConvertUsage();

#pragma once

// Process entry: hand-over to a running instance, splash, main window, message loop.
int RunScribora(int argc, char **argv);

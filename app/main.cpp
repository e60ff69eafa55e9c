/*
 * Program entry: passes the arguments to RunScribora and returns its result.
 */
#include "app/startup/Startup.h"

int main(int argc, char **argv) { return RunScribora(argc, argv); }

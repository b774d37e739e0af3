#pragma once

// The main of a suite that needs the application object: run() is called under a CApplication
// started with one command-line option, offscreen, with a private home (nothing of the user's
// own settings or folders). Its result is the program's.

#include <functional>

int runUnderApplication(int argc, char **argv, const char *option, const std::function<int()> &run);

#pragma once
// The GUI library's images below ":/quorvel/": code that only names them by their path calls
// ensureImages() first, so they are there wherever that code runs (a program that calls
// nothing else of the library would not even load it).

#include "penvik_global.h"

namespace quorvel::Gui {

// Registers the images once; later calls do nothing.
PENVIK_EXPORT void ensureImages();

} // namespace quorvel::Gui

#pragma once

// The application's compiled-in images live in this static library: they are registered
// once, before the first window is built.

namespace P7742::GUI {

// Registers the application's image resources; repeated calls do nothing.
void initGuiResources();

} // namespace P7742::GUI

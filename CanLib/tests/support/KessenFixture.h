#pragma once

#include <QString>

// The driver database of the CAN device-layer tests, installed beside the test program
// where the remote driver looks for it.
namespace KessenFixture {

bool install();
void uninstall();
// The plug-in folder of the library tests (the loopback plug-in alone).
QString pluginFolder();

} // namespace KessenFixture

#pragma once

#include <QString>

// The driver database of the CAN device-layer tests, installed beside the test program
// where the remote driver looks for it.
namespace KessenFixture {

bool install();
void uninstall();

} // namespace KessenFixture

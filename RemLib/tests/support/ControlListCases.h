#pragma once

#include "ARemoteModule.h"
#include "CRemoteDriver.h"

// The cases that every module must pass on the fixture database (control lists over the Holma,
// Vantor and Ulvo rows; access levels): one table, run by each module's suite.
namespace ControlListCases {

// The listing rules: reverse order, separators, duplicates by label, unknown GUIDs, and the
// function info and types passed through from the driver.
void checkLists(quorvel::RemLib::ARemoteModule *module,
                const quorvel::RemLib::RemoteDriver::CRemoteDriver *driver);

// "Config_Filter2" by property type (Vantor 0, Holma 1, Ulvo 2) and item kind.
void filter2Matrix_data();
void filter2Matrix(quorvel::RemLib::ARemoteModule *module);

// The driver's level byte and the access level both modules report for it (columns "byte",
// "level").
void accessLevels_data();

} // namespace ControlListCases

#pragma once

// The table models' suite, the group tables (tablemodels_grouptables.cpp) and the slot tables
// (tablemodels_slottables.cpp): test functions the suite's slots of the same names run.

namespace GroupTables {

void arrayVerificationRules();
void arrayVerificationCells();
void sourceGroupSummary();
void sourceGroupTables();
// (tablemodels_slottables.cpp)
void tarvexSlotTable();
void snapshotTable();
void modeTextsFromShippingDriver();

} // namespace GroupTables

#pragma once

// The table models' suite, the channel checks (tablemodels_channelchecks.cpp): test functions
// the suite's slots of the same names run.

namespace ChannelChecks {

void noiseButtonStates();
void noiseButtonWrites();
void systemCheckStatusCodes();
void systemCheckCells();
void systemCheckScale();
void systemCheckPainting();
// Closes the shipping driver the functions opened (while the application still runs).
void closeShippingDriver();

} // namespace ChannelChecks

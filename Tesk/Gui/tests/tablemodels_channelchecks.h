#pragma once

// The table models' suite, the channel checks (tablemodels_channelchecks.cpp): test functions
// the suite's slots of the same names run.

#include <QVariant>

class ProjectFixture;
namespace quorvel::CoreLib::DataTypes {
class CDevicePropertyKey;
}
namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
}

namespace ChannelChecks {

// The shipping driver the working projects stand on (made at the first call); null when the
// database is missing.
quorvel::RemLib::RemoteDriver::CRemoteDriver *shippingDriver();
// The value as the device reports it (the property must be monitored to exist).
void reportProperty(ProjectFixture &p, const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key, const QVariant &value);

void noiseButtonStates();
void noiseButtonWrites();
void systemCheckStatusCodes();
void systemCheckCells();
void systemCheckScale();
void systemCheckPainting();
void systemCheckHeaderRepaints();
// Closes the shipping driver the functions opened (while the application still runs).
void closeShippingDriver();

} // namespace ChannelChecks

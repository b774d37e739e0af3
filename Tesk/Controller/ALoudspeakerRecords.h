#pragma once

// ALoudspeakerRecords: what the controller's record API needs of the source manager. The
// loudspeakers (cabinets) of the source groups are removed by the object in the source slot
// that implements this, which also tidies the groups and links they leave.

#include "dataTypes/CLoudspeakerKey.h"

namespace P7742::Controller {

class ALoudspeakerRecords
{
public:
    virtual ~ALoudspeakerRecords() = default;

    // Removes the loudspeaker (with what hangs on it).
    virtual void removeLoudspeakers(const quorvel::CoreLib::DataTypes::CLoudspeakerKey &key) = 0;
};

} // namespace P7742::Controller

#pragma once

// AArrayDataQueries: what the remote manager asks of the source manager and the Tarvex
// manager for a channel strip's array-data check: the loudspeakers a channel drives, and the
// Tarvex data of a loudspeaker in one slot. The objects in the source and Tarvex slots that
// implement them answer; without them a channel strip's array data count as missing.

#include "dataTypes/CKey.h"
#include "dataTypes/CTarvexDataKey.h"

#include <QList>

namespace P7742::Controller {

class ALoudspeakerQueries
{
public:
    virtual ~ALoudspeakerQueries() = default;
    // The loudspeaker ids the device channel drives.
    virtual QList<quint64> listLoudspeakers(const quorvel::CoreLib::DataTypes::CKey &deviceChannel) const = 0;
};

class ATarvexDataQueries
{
public:
    virtual ~ATarvexDataQueries() = default;
    // The Tarvex data records of the key's loudspeaker in the slot.
    virtual QList<quint64> listTarvexData(const quorvel::CoreLib::DataTypes::CTarvexDataKey &key,
                                          int slotNumber) const = 0;
};

} // namespace P7742::Controller

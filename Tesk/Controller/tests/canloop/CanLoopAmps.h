#pragma once

// Simulated CAN amplifiers true to a model of the shipping driver database, for the suites
// on the loopback plug-in: a rig of them from a remote id on, attached to a virtual bus.

#include "AmpModelReader.h"
#include "SimulatedCanAmp.h"

#include <memory>
#include <vector>

namespace CanLoopAmps {

// count amplifiers of the model from first on (serial numbers from 4711, seeds 1, 2, ...),
// attached to bus; false with the reason when the model cannot be read or the rig made.
inline bool attach(const QString &database, const QString &model, quorvel::CoreLib::DataTypes::CRemId first,
                   int count, const QString &bus, std::vector<std::unique_ptr<quorvel::Testing::SimulatedCanAmp>> &amps,
                   QString *why)
{
    auto definition = std::make_shared<quorvel::Testing::AmpModel>();
    QList<quorvel::Testing::AmpRigMember> members;
    if (!quorvel::Testing::AmpModelReader::read(database, model, *definition, why)
        || !quorvel::Testing::makeRig(model, first, count, quorvel::CoreLib::DataTypes::CRemId::RemIdMode::Can, 4711,
                                      members, why))
        return false;
    for (int i = 0; i < members.size(); ++i) {
        amps.push_back(std::make_unique<quorvel::Testing::SimulatedCanAmp>(definition, members.at(i), quint32(i + 1)));
        amps.back()->attach(bus);
    }
    return true;
}

} // namespace CanLoopAmps

#pragma once

// Simulated CAN amplifiers true to a model of the shipping driver database, for the suites
// on the loopback plug-in: a rig of them from a remote id on, attached to a virtual bus, and
// the virtual time they run on.

#include "AmpModelReader.h"
#include "SimulatedCanAmp.h"
#include "VirtualCanBus.h"
#include "VirtualClock.h"

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <vector>

namespace CanLoopAmps {

// Virtual time for the CAN stack, the bus "bus" and the amplifiers: a step moves the clock on,
// pumps the amplifiers and processes the events. The CAN worker thread reads on real time:
// virtual time waits (bounded) whenever it is more than kWorkerLagMs behind the bus, so a
// loaded machine slows the run instead of letting the library's time-outs run ahead of it.
class Rig
{
public:
    static constexpr qint64 kWorkerLagMs = 10;
    static constexpr int kCatchUpMs = 5000;
    quorvel::Testing::VirtualClock clock { 8 * 3600 * 1000 };
    std::vector<std::unique_ptr<quorvel::Testing::SimulatedCanAmp>> amps;

    void step(int stepMs = 1)
    {
        quorvel::Testing::VirtualCanBus::waitForReaders(QStringLiteral("bus"), kWorkerLagMs, kCatchUpMs);
        clock.advance(stepMs);
        for (const auto &amp : amps)
            amp->pump();
        QCoreApplication::processEvents();
    }
    // ms virtual milliseconds in steps of one.
    void run(int ms)
    {
        for (int i = 0; i < ms; ++i)
            step();
    }
    // Steps of stepMs until done holds, at most ms virtual milliseconds.
    bool runUntil(qint64 ms, const std::function<bool()> &done, int stepMs = 1)
    {
        for (qint64 at = 0; at < ms; at += stepMs) {
            if (done())
                return true;
            step(stepMs);
        }
        return done();
    }
};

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

// Execute of the device objects against a floor of the same work done by hand (one mutex round
// trip and marshalling the same outputs), and GetObject in a tree of blocks against a plain map.

#include "AstrelBenchRunner.h"
#include "LinuxOcfMutex.h"
#include "OcaAgent.h"
#include "OcaBitstringActuator.h"
#include "OcaBlock.h"
#include "OcaDeviceManager.h"
#include "OcaDynamics.h"
#include "OcaEventHandler.h"
#include "OcaNetworkManager.h"
#include "OcaSecurityManager.h"
#include "OcfHostInterface.h"
#include "OcfHostInterfaceLinuxFactory.h"
#include "Ocp1MessageResponse.h"
#include "Ocp1Reader.h"
#include "Ocp1Writer.h"

#include <QElapsedTimer>

#include <cstdio>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {
class BenchAgent : public OcaAgent
{
public:
    explicit BenchAgent(unsigned int objectNumber)
        : OcaAgent(objectNumber, true, OcaString("agent"))
    { }
};

class BenchHandler : public OcaEventHandler
{
public:
    explicit BenchHandler(unsigned int objectNumber)
        : OcaEventHandler(objectNumber, true, OcaString("handler"))
    { }
    void OnEvent(unsigned short, OcaBlob const &, OcaEventData const &, IOcaReader const &,
                 IOcaWriter const &, OcaMessageParameters const &parameters) override
    {
        received += parameters.GetParameterCount();
    }
    long received = 0;
};

// Actuators whose apply hooks accept everything.
class BenchDynamics : public OcaDynamics
{
public:
    explicit BenchDynamics(unsigned int objectNumber)
        : OcaDynamics(objectNumber, true, OcaString("dynamics"), OcaList<OcaPort>(), 1, 20, -40, 0,
                      0.001f, 0.1f, 0.01f, 2, 0, 1, 0, 12, -60, 0, 0, 10)
    { }
    OcaStatus GetTriggeredValue(bool &triggered) const override
    {
        triggered = false;
        return OCASTATUS_OK;
    }
    OcaStatus GetDynamicGainValue(float &gain) const override
    {
        gain = 0;
        return OCASTATUS_OK;
    }
    OcaStatus SetFunctionValue(OcaDynamicsFunction) override { return OCASTATUS_OK; }
    OcaStatus SetRatioValue(float) override { return OCASTATUS_OK; }
    OcaStatus SetThresholdValue(OcaDBr const &) override { return OCASTATUS_OK; }
    OcaStatus SetThresholdPresentationUnitsValue(OcaPresentationUnit) override
    {
        return OCASTATUS_OK;
    }
    OcaStatus SetDetectionLawValue(OcaLevelDetectionLaw) override { return OCASTATUS_OK; }
    OcaStatus SetAttackTimeValue(float) override { return OCASTATUS_OK; }
    OcaStatus SetReleaseTimeValue(float) override { return OCASTATUS_OK; }
    OcaStatus SetHoldTimeValue(float) override { return OCASTATUS_OK; }
    OcaStatus SetDynamicGainFloorValue(float) override { return OCASTATUS_OK; }
    OcaStatus SetDynamicGainCeilingValue(float) override { return OCASTATUS_OK; }
    OcaStatus SetKneeParameterValue(float) override { return OCASTATUS_OK; }
};

class BenchBits : public OcaBitstringActuator
{
public:
    explicit BenchBits(unsigned int objectNumber)
        : OcaBitstringActuator(objectNumber, true, OcaString("bits"), OcaList<OcaPort>(), 256)
    { }
    OcaStatus SetBitstringValue(OcaBitstring const &) override { return OCASTATUS_OK; }
};

// The host interface and a response buffer for the duration of one report.
class BenchDevice
{
public:
    BenchDevice()
    {
        OcfHostInterface::GetInstance()->Initialize(m_factory, 0, 0, 0, 0);
        m_pool.reset(new OcaMessageParameters::Pool(1, 1024));
        m_pool->Initialize();
        m_response.reset(new Ocp1MessageResponse(*m_pool));
    }
    ~BenchDevice()
    {
        m_response.reset();
        m_pool->Terminate();
        OcaBlock::FreeRootBlock();
        OcaDeviceManager::FreeInstance();
        OcfHostInterface::GetInstance()->Terminate();
        OcfHostInterface::FreeInstance();
    }

    OcaMessageResponse *response() { return m_response.get(); }

    Ocp1Reader reader;
    Ocp1Writer writer;

private:
    OcfHostInterfaceLinuxFactory m_factory;
    std::unique_ptr<OcaMessageParameters::Pool> m_pool;
    std::unique_ptr<Ocp1MessageResponse> m_response;
};

template<typename Body> double OpsPerSecond(long iterations, Body body)
{
    body(iterations / 10);
    QElapsedTimer timer;
    timer.start();
    body(iterations);
    return iterations * 1e9 / double(timer.nsecsElapsed());
}

void Print(char const *name, double measured, double floor)
{
    std::printf("  %-44s %12.0f ops/s  floor %12.0f ops/s  (%.2f of the floor)\n", name, measured,
                floor, measured / floor);
}

void ExecuteReport()
{
    BenchDevice device;
    OcaDeviceManager::GetInstance()->SetOperationalState(OcaDeviceManager::Operational);
    BenchAgent agent(5000);
    BenchHandler handler(5001);
    OcaMessageParameters none(16);
    OcaMessageParameters labels[2] = { OcaMessageParameters(64), OcaMessageParameters(64) };
    labels[0].WriteParameters(std::make_tuple(OcaString("left")), device.writer);
    labels[1].WriteParameters(std::make_tuple(OcaString("right")), device.writer);
    OcaMessageParameters event(256);
    event.WriteParameters(std::make_tuple(OcaBlob(), OcaEventData(OcaEvent(7000, OcaEventID(1, 1))),
                                          OcaPropertyID(4, 1), 0.5f, static_cast<unsigned char>(1)),
                          device.writer);
    LinuxOcfMutex mutex;
    OcaMessageParameters out(1024);
    long const iterations = 200000;

    double const identification = OpsPerSecond(iterations, [&](long n) {
        for (long i = 0; i < n; ++i) {
            agent.Execute(device.reader, device.writer, 2, OcaMethodID(1, 1), none,
                          device.response());
        }
    });
    double const identificationFloor = OpsPerSecond(iterations, [&](long n) {
        for (long i = 0; i < n; ++i) {
            mutex.Take();
            OcaClassIdentification const value(agent.GetClassID(), 1);
            mutex.Release();
            out.WriteParameters(std::make_tuple(value), device.writer);
        }
    });
    Print("Execute GetClassIdentification", identification, identificationFloor);

    double const label = OpsPerSecond(iterations, [&](long n) {
        for (long i = 0; i < n; ++i) {
            agent.Execute(device.reader, device.writer, 2, OcaMethodID(2, 2), labels[i & 1],
                          device.response());
        }
    });
    double const labelFloor = OpsPerSecond(iterations, [&](long n) {
        OcaString stored;
        for (long i = 0; i < n; ++i) {
            OcaString value;
            std::tuple<OcaString &> in(value);
            labels[i & 1].ReadParameters(in, device.reader, false);
            mutex.Take();
            stored = value;
            mutex.Release();
            out.WriteParameters(std::tuple<null_type>(), device.writer);
        }
    });
    Print("Execute SetLabel", label, labelFloor);

    double const onEvent = OpsPerSecond(iterations, [&](long n) {
        for (long i = 0; i < n; ++i) {
            handler.Execute(device.reader, device.writer, 2, OcaMethodID(3, 1), event,
                            device.response());
        }
    });
    double const onEventFloor = OpsPerSecond(iterations, [&](long n) {
        for (long i = 0; i < n; ++i) {
            OcaBlob context;
            OcaEventData data;
            std::tuple<OcaBlob &, OcaEventData &> in(context, data);
            mutex.Take();
            mutex.Release();
            event.ReadParameters(in, device.reader, true);
        }
    });
    Print("Execute OnEvent (property changed)", onEvent, onEventFloor);
}

// Commands through the actuators' setting patterns, against SetLabel of an agent in the same
// run: each setter changes the value every time (two values in turn).
void ActuatorExecuteReport()
{
    BenchDevice device;
    OcaDeviceManager::GetInstance()->SetOperationalState(OcaDeviceManager::Operational);
    BenchAgent agent(5000);
    BenchDynamics dynamics(5001);
    BenchBits bits(5002);
    bits.SetBitstring(OcaBitstring(256));
    OcaMessageParameters labels[2] = { OcaMessageParameters(64), OcaMessageParameters(64) };
    labels[0].WriteParameters(std::make_tuple(OcaString("left")), device.writer);
    labels[1].WriteParameters(std::make_tuple(OcaString("right")), device.writer);
    OcaMessageParameters ratios[2] = { OcaMessageParameters(16), OcaMessageParameters(16) };
    ratios[0].WriteParameters(std::make_tuple(2.0f), device.writer);
    ratios[1].WriteParameters(std::make_tuple(4.0f), device.writer);
    OcaMessageParameters setBits[2] = { OcaMessageParameters(16), OcaMessageParameters(16) };
    setBits[0].WriteParameters(std::make_tuple(static_cast<unsigned short>(200), true),
                               device.writer);
    setBits[1].WriteParameters(std::make_tuple(static_cast<unsigned short>(200), false),
                               device.writer);
    long const iterations = 200000;
    auto run = [&](OcaRoot &object, OcaMethodID const &method, OcaMessageParameters *inputs) {
        return OpsPerSecond(iterations, [&](long n) {
            for (long i = 0; i < n; ++i) {
                object.Execute(device.reader, device.writer, 2, method, inputs[i & 1],
                               device.response());
            }
        });
    };
    OcaMessageParameters noInputs[2] = { OcaMessageParameters(16), OcaMessageParameters(16) };
    double const label = run(agent, OcaMethodID(2, 2), labels);
    Print("Execute GetRatio", run(dynamics, OcaMethodID(4, 5), noInputs), label);
    Print("Execute SetRatio", run(dynamics, OcaMethodID(4, 6), ratios), label);
    Print("Execute SetBit, 256 bits", run(bits, OcaMethodID(5, 3), setBits), label);
    std::printf("  (floor: Execute SetLabel of an agent, %.0f ops/s)\n", label);
}

// 100 blocks of 100 blocks below the root block against an unordered map of the same numbers.
void GetObjectBlocksReport()
{
    BenchDevice device;
    OcaBlock *root = OcaBlock::GetRootBlock();
    std::vector<std::unique_ptr<OcaBlock>> blocks;
    std::unordered_map<unsigned int, OcaRoot *> plain;
    unsigned int number = 20000;
    for (int outer = 0; outer < 100; ++outer) {
        blocks.emplace_back(
            new OcaBlock(number++, true, OcaString("outer"), OcaList<OcaPort>(), 1));
        OcaBlock *outerBlock = blocks.back().get();
        root->AddObject(*outerBlock);
        plain[outerBlock->GetObjectNumber()] = outerBlock;
        for (int inner = 0; inner < 100; ++inner) {
            blocks.emplace_back(
                new OcaBlock(number++, true, OcaString("inner"), OcaList<OcaPort>(), 1));
            outerBlock->AddObject(*blocks.back());
            plain[blocks.back()->GetObjectNumber()] = blocks.back().get();
        }
    }
    unsigned int const count = static_cast<unsigned int>(blocks.size());
    long const iterations = 200000;
    long found = 0;
    double const tree = OpsPerSecond(iterations, [&](long n) {
        for (long i = 0; i < n; ++i) {
            found +=
                root->GetObject(20000 + static_cast<unsigned int>(i * 7919) % count) != nullptr;
        }
    });
    double const map = OpsPerSecond(iterations, [&](long n) {
        for (long i = 0; i < n; ++i) {
            auto const entry = plain.find(20000 + static_cast<unsigned int>(i * 7919) % count);
            found += entry != plain.end() && entry->second != nullptr;
        }
    });
    double const unknown = OpsPerSecond(iterations, [&](long n) {
        for (long i = 0; i < n; ++i) {
            found += root->GetObject(90000 + static_cast<unsigned int>(i)) != nullptr;
        }
    });
    Print("GetObject, 10100 blocks in 2 levels", tree, map);
    Print("GetObject, unknown number", unknown, map);
    OcaDeviceManager::GetInstance()->SetOperationalState(OcaDeviceManager::ShuttingDown);
    blocks.clear();
    if (found == 0) {
        std::printf("  nothing found\n");
    }
}

void GetObjectReport()
{
    BenchDevice device;
    OcaBlock *root = OcaBlock::GetRootBlock();
    std::vector<std::unique_ptr<OcaBlock>> blocks;
    std::vector<std::unique_ptr<BenchAgent>> agents;
    std::map<unsigned int, OcaRoot *> plain;
    // Ten blocks of ten blocks below the root block, 100 agents in each inner block.
    unsigned int number = 10000;
    for (int outer = 0; outer < 10; ++outer) {
        blocks.emplace_back(
            new OcaBlock(number++, true, OcaString("outer"), OcaList<OcaPort>(), 1));
        OcaBlock *outerBlock = blocks.back().get();
        root->AddObject(*outerBlock);
        for (int inner = 0; inner < 10; ++inner) {
            blocks.emplace_back(
                new OcaBlock(number++, true, OcaString("inner"), OcaList<OcaPort>(), 1));
            OcaBlock *innerBlock = blocks.back().get();
            outerBlock->AddObject(*innerBlock);
            for (int i = 0; i < 100; ++i) {
                agents.emplace_back(new BenchAgent(number++));
                innerBlock->AddObject(*agents.back());
                plain[agents.back()->GetObjectNumber()] = agents.back().get();
            }
        }
    }
    unsigned int const first = agents.front()->GetObjectNumber();
    unsigned int const count = static_cast<unsigned int>(agents.size());
    long const iterations = 20000;
    long found = 0;
    double const tree = OpsPerSecond(iterations, [&](long n) {
        for (long i = 0; i < n; ++i) {
            found +=
                root->GetObject(first + static_cast<unsigned int>(i * 7919) % count) != nullptr;
        }
    });
    double const map = OpsPerSecond(iterations, [&](long n) {
        for (long i = 0; i < n; ++i) {
            found += plain.count(first + static_cast<unsigned int>(i * 7919) % count);
        }
    });
    Print("GetObject, 10000 members in 3 levels", tree, map);
    OcaDeviceManager::GetInstance()->SetOperationalState(OcaDeviceManager::ShuttingDown);
    agents.clear();
    blocks.clear();
    if (found == 0) {
        std::printf("  nothing found\n");
    }
}

int const executeCase =
    AstrelBenchRunner::addReport("device: Execute against its floor", &ExecuteReport);
int const actuatorExecuteCase = AstrelBenchRunner::addReport(
    "device: actuator Execute against SetLabel", &ActuatorExecuteReport);
int const getObjectCase =
    AstrelBenchRunner::addReport("device: GetObject against a map", &GetObjectReport);
int const getObjectBlocksCase = AstrelBenchRunner::addReport(
    "device: GetObject among 10,000 blocks against an unordered map", &GetObjectBlocksReport);
} // namespace

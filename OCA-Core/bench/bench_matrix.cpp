// A whole-matrix SetGain through the member proxy against calling each member's Execute in a
// loop (the floor): cost per member and its growth with the grid.

#include "AstrelBenchRunner.h"
#include "OcaGain.h"
#include "OcaBlock.h"
#include "OcaDeviceManager.h"
#include "OcaMatrix.h"
#include "OcaMatrixMemberProxy.h"
#include "OcfHostInterface.h"
#include "OcfHostInterfaceLinuxFactory.h"
#include "Ocp1MessageResponse.h"
#include "Ocp1Reader.h"
#include "Ocp1Writer.h"

#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <vector>

namespace {
class BenchGain : public OcaGain
{
public:
    explicit BenchGain(unsigned int objectNumber)
        : OcaGain(objectNumber, true, OcaString("gain"), OcaList<OcaPort>(), -140.0f, 140.0f)
    { }
    OcaStatus SetGainValue(float) override { return OCASTATUS_OK; }
};

// Nanoseconds per member of one fan-out.
template<typename Body> double NanosPerMember(long rounds, long members, Body body)
{
    body(rounds / 10);
    QElapsedTimer timer;
    timer.start();
    body(rounds);
    return double(timer.nsecsElapsed()) / double(rounds * members);
}

void MatrixReport()
{
    OcfHostInterfaceLinuxFactory factory;
    OcfHostInterface::GetInstance()->Initialize(factory, 0, 0, 0, 0);
    OcaDeviceManager::GetInstance()->SetOperationalState(OcaDeviceManager::Operational);
    {
        OcaMessageParameters::Pool pool(1, 1024);
        pool.Initialize();
        auto response = std::make_unique<Ocp1MessageResponse>(pool);
        Ocp1Reader reader;
        Ocp1Writer writer;
        OcaMessageParameters gain(16);
        gain.WriteParameters(std::make_tuple(-6.0f), writer);
        OcaMessageParameters everywhere(16);
        everywhere.WriteParameters(
            std::make_tuple(OcaMatrix::ALL, OcaMatrix::ALL), writer);
        OcaBlock &root = *OcaBlock::GetRootBlock();
        for (unsigned short side : { 8, 16 }) {
            OcaBlock owner(6000, true, OcaString("owner"), OcaList<OcaPort>(), 1);
            root.AddObject(owner);
            OcaMatrix matrix(6100, OcaString("matrix"), side, side, side, side, 0, 0);
            OcaMatrixMemberProxy proxy(6101, OcaString("proxy"),
                                       OcaClassIdentification(OcaClassIDOf<OcaGain::CLASS_ID>(), 1));
            owner.AddObject(matrix);
            owner.AddObject(proxy);
            matrix.SetProxy(proxy.GetObjectNumber());
            std::vector<std::unique_ptr<BenchGain>> gains;
            for (unsigned int i = 0; i < unsigned(side) * side; ++i) {
                gains.push_back(std::make_unique<BenchGain>(7000 + i));
                owner.AddObject(*gains.back());
                matrix.SetMember(static_cast<unsigned short>(i % side),
                                 static_cast<unsigned short>(i / side), 7000 + i);
            }
            long const members = long(side) * side;
            long const rounds = 200000 / members;
            double const fanOut = NanosPerMember(rounds, members, [&](long n) {
                for (long i = 0; i < n; ++i) {
                    matrix.Execute(reader, writer, 2, OcaMethodID(3, 2), everywhere, response.get());
                    proxy.Execute(reader, writer, 2, OcaMethodID(4, 2), gain, response.get());
                }
            });
            double const floor = NanosPerMember(rounds, members, [&](long n) {
                for (long i = 0; i < n; ++i) {
                    for (auto const &member : gains) {
                        member->Execute(reader, writer, 2, OcaMethodID(4, 2), gain, response.get());
                    }
                }
            });
            std::printf("  %2u x %-2u fan-out %8.1f ns/member  floor %8.1f ns/member  (%.2f of "
                        "the floor)\n",
                        unsigned(side), unsigned(side), fanOut, floor, floor / fanOut);
            gains.clear();
            owner.RemoveObject(proxy.GetObjectNumber());
            owner.RemoveObject(matrix.GetObjectNumber());
            root.RemoveObject(owner.GetObjectNumber());
        }
        response.reset();
        pool.Terminate();
    }
    OcaBlock::FreeRootBlock();
    OcaDeviceManager::FreeInstance();
    OcfHostInterface::GetInstance()->Terminate();
    OcfHostInterface::FreeInstance();
}

int const matrixCase =
    AstrelBenchRunner::addReport("matrix: whole-grid SetGain against member Execute", &MatrixReport);
} // namespace

// Firmware update of a 2 MB package to 1, 4 and 16 sessions of this process's own device,
// whose firmware manager only counts the bytes: total time and peak memory (not pass/fail).

#include "COcaFirmwareUpdate.h"
#include "FirmwareBench.h"

#include "OcaCommandHandlerController.h"
#include "OcaDeviceManager.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1TestStack.h"
#include "RecordingLogSink.h"
#include "TestManagers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>


#include <atomic>
#include <cstdio>

using namespace quorvel::RemLib::OcaLib;

namespace {

class CountingFirmware : public TestFirmwareManager
{
public:
    OcaStatus StartUpdateProcess() override { return OCASTATUS_OK; }
    OcaStatus AddImageData(std::uint32_t, OcaBlob const &data) override
    {
        bytes += data.GetDataSize();
        return OCASTATUS_OK;
    }
    OcaStatus EndUpdateProcess() override { return OCASTATUS_OK; }
    std::atomic<std::uint64_t> bytes { 0 };
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString pack = FirmwareBench::writePack(dir.path());
    if (pack.isEmpty()) {
        return 1;
    }

    RecordingLogSink sink;
    Ocp1TestStack stack(sink, Ocp1TestStack::Options());
    if (!stack.started()) {
        std::fprintf(stderr, "stack did not start\n");
        return 1;
    }
    CountingFirmware firmware;
    OcaDeviceManager::GetInstance()->AddManager(firmware);
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), stack.listenPort(),
                                           SocketNetworkProtocolIPv4, nullptr, OcaString(""), false,
                                           OcaString(""));
    QList<COcaFirmwareUpdate::Device> devices;
    std::printf("Firmware update, 2 MB package (%u packets of 6076 bytes)\n",
                unsigned((FirmwareBench::PackageSize + 8 + 6075) / 6076));
    for (int count : { 1, 4, 16 }) {
        while (devices.size() < count) {
            const quint16 session = stack.controller().Connect(9000, parameters);
            if (session <= 1) {
                std::fprintf(stderr, "connect failed\n");
                return 1;
            }
            devices.append({ CRemId(1, quint8(devices.size() + 1)), session });
        }
        firmware.bytes = 0;
        const long before = FirmwareBench::peakKiB();
        const FirmwareBench::Result result = FirmwareBench::update(pack, devices, 120000);
        if (!result.started) {
            std::fprintf(stderr, "start refused\n");
            return 1;
        }
        const double seconds = result.seconds;
        const int succeeded = result.succeeded;
        std::printf("  %2d devices: %7.3f s, %7.1f MB/s in total, %d succeeded, peak RSS %ld KiB "
                    "(+%ld)\n",
                    count, seconds, double(firmware.bytes.load()) / 1e6 / seconds, succeeded,
                    FirmwareBench::peakKiB(), FirmwareBench::peakKiB() - before);
    }
    OcaDeviceManager::GetInstance()->RemoveManager(firmware);
    return 0;
}

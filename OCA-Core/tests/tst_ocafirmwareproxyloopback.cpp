// The firmware, device-time and audio-processing manager proxies over loopback TCP to this
// process's own device, which holds recording managers: the update sequence as the device
// layer runs it, the clock and the headroom.

#include "OcaAudioProcessingManagerProxy.h"
#include "OcaDeviceManager.h"
#include "OcaDeviceTimeManagerProxy.h"
#include "OcaFirmwareManagerProxy.h"
#include "OcaTimeOfDay.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1TestStack.h"
#include "Ocp1Wait.h"
#include "RecordingLogSink.h"
#include "TestManagers.h"

#include <QtTest>

#include <atomic>
#include <ctime>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {
// Records the calls with the packet ids and bytes; can refuse one packet with a status.
class UploadRecorder : public TestFirmwareManager
{
public:
    struct Packet
    {
        std::uint32_t id;
        std::vector<unsigned char> bytes;
    };
    OcaStatus StartUpdateProcess() override { return note("StartUpdateProcess"); }
    OcaStatus AddImageData(std::uint32_t id, OcaBlob const &data) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_names.push_back("AddImageData");
        m_packets.push_back(
            Packet { id, std::vector<unsigned char>(data.GetData(),
                                                    data.GetData() + data.GetDataSize()) });
        return id == refusedId.load() ? refusedStatus.load() : OCASTATUS_OK;
    }
    OcaStatus EndUpdateProcess() override { return note("EndUpdateProcess"); }

    std::vector<std::string> names() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_names;
    }
    std::vector<Packet> packets() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_packets;
    }

    std::atomic<std::uint32_t> refusedId { 0xFFFFFFFF };
    std::atomic<OcaStatus> refusedStatus { OCASTATUS_OK };

private:
    OcaStatus note(char const *name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_names.push_back(name);
        return OCASTATUS_OK;
    }
    mutable std::mutex m_mutex;
    std::vector<std::string> m_names;
    std::vector<Packet> m_packets;
};

// Collects each answer with its End form from the callback, as the device layer does.
class UploadDelegate : public OcaCommandHandlerController::IAsyncDelegate
{
public:
    enum Step { Start, Add, Finish };
    explicit UploadDelegate(std::uint16_t session)
        : m_session(session)
    { }
    void CommandCallback(unsigned int handle, void *context) override
    {
        OcaStatus status = OCASTATUS_DEVICE_ERROR;
        switch (*static_cast<Step *>(context)) {
        case Start:
            status = OcaFirmwareManagerProxy::EndStartUpdateProcess(m_session, handle);
            break;
        case Add:
            status = OcaFirmwareManagerProxy::EndAddImageData(m_session, handle);
            break;
        case Finish:
            status = OcaFirmwareManagerProxy::EndEndUpdateProcess(m_session, handle);
            break;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_statuses.push_back(status);
    }
    std::vector<OcaStatus> statuses() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_statuses;
    }

private:
    std::uint16_t m_session;
    mutable std::mutex m_mutex;
    std::vector<OcaStatus> m_statuses;
};
} // namespace

class TestOcaFirmwareProxyLoopback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void upload();
    void refusedPacket();
    void clockRoundTrip();
    void headroomRoundTrip();

private:
    // Runs start, the packets one at a time, and the end; the statuses in order.
    std::vector<OcaStatus> runUpdate(std::vector<std::vector<unsigned char>> const &packets);

    RecordingLogSink m_sink;
    std::unique_ptr<Ocp1TestStack> m_stack;
    std::uint16_t m_session = 0;
};

void TestOcaFirmwareProxyLoopback::initTestCase()
{
    m_stack = std::make_unique<Ocp1TestStack>(m_sink, Ocp1TestStack::Options());
    QVERIFY(m_stack->started());
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), m_stack->listenPort(),
                                           SocketNetworkProtocolIPv4, nullptr, OcaString(""),
                                           false, OcaString(""));
    m_session = m_stack->controller().Connect(9000, parameters);
    QVERIFY(m_session > 1);
}

void TestOcaFirmwareProxyLoopback::cleanupTestCase()
{
    m_stack.reset();
}

std::vector<OcaStatus>
TestOcaFirmwareProxyLoopback::runUpdate(std::vector<std::vector<unsigned char>> const &packets)
{
    UploadDelegate delegate(m_session);
    UploadDelegate::Step start = UploadDelegate::Start, add = UploadDelegate::Add,
                         finish = UploadDelegate::Finish;
    std::uint32_t handle = 0;
    std::size_t expected = 1;
    auto waitFor = [&] {
        return Ocp1WaitFor([&] { return delegate.statuses().size() == expected; });
    };
    if (!OcaFirmwareManagerProxy::BeginStartUpdateProcess(m_session, handle, delegate, &start)
        || !waitFor()) {
        return {};
    }
    for (std::size_t id = 0; id < packets.size(); ++id) {
        ++expected;
        const OcaBlob blob(static_cast<unsigned short>(packets[id].size()), packets[id].data());
        if (!OcaFirmwareManagerProxy::BeginAddImageData(m_session, static_cast<std::uint32_t>(id),
                                                        blob, handle, delegate, &add)
            || !waitFor()) {
            return {};
        }
    }
    ++expected;
    if (!OcaFirmwareManagerProxy::BeginEndUpdateProcess(m_session, handle, delegate, &finish)
        || !waitFor()) {
        return {};
    }
    return delegate.statuses();
}

// Start, five packets of the device layer's size (the last one short) and the end: recorded in order, byte for byte.
void TestOcaFirmwareProxyLoopback::upload()
{
    UploadRecorder firmware;
    QVERIFY(OcaDeviceManager::GetInstance()->AddManager(firmware));
    std::vector<std::vector<unsigned char>> packets;
    for (int id = 0; id < 5; ++id) {
        std::vector<unsigned char> packet(id < 4 ? 6076 : 77);
        for (std::size_t i = 0; i < packet.size(); ++i) {
            packet[i] = static_cast<unsigned char>(i * 7 + id);
        }
        packets.push_back(packet);
    }
    const auto statuses = runUpdate(packets);
    OcaDeviceManager::GetInstance()->RemoveManager(firmware);
    QString shown;
    for (OcaStatus status : statuses) {
        shown += QString::number(status) + ' ';
    }
    QVERIFY2(statuses == std::vector<OcaStatus>(7, OCASTATUS_OK), qPrintable(shown));
    std::vector<std::string> names { "StartUpdateProcess" };
    names.insert(names.end(), 5, "AddImageData");
    names.push_back("EndUpdateProcess");
    QCOMPARE(firmware.names(), names);
    const auto received = firmware.packets();
    QCOMPARE(received.size(), std::size_t(5));
    for (std::uint32_t id = 0; id < 5; ++id) {
        QCOMPARE(received[id].id, id);
        QVERIFY(received[id].bytes == packets[id]);
    }
}

// Packet 3 refused with 2: its End gives 2, the others 0.
void TestOcaFirmwareProxyLoopback::refusedPacket()
{
    UploadRecorder firmware;
    firmware.refusedId = 3;
    firmware.refusedStatus = OCASTATUS_DEVICE_ERROR;
    QVERIFY(OcaDeviceManager::GetInstance()->AddManager(firmware));
    const auto statuses = runUpdate(std::vector<std::vector<unsigned char>>(5, { 1, 2, 3 }));
    OcaDeviceManager::GetInstance()->RemoveManager(firmware);
    std::vector<OcaStatus> expected(7, OCASTATUS_OK);
    expected[4] = OCASTATUS_DEVICE_ERROR;
    QCOMPARE(statuses, expected);
}

// A time of day made under a fixed zone goes out and comes back unchanged.
void TestOcaFirmwareProxyLoopback::clockRoundTrip()
{
    qputenv("TZ", "UTC");
    tzset();
    TestDeviceTimeManager clock;
    QVERIFY(OcaDeviceManager::GetInstance()->AddManager(clock));
    const std::uint64_t value = CreateTimeOfDay(2026, 12, 17, 16, 45, 30, 0x80000000u);
    QCOMPARE(OcaDeviceTimeManagerProxy::SetDeviceTime(m_session, value), OCASTATUS_OK);
    std::uint64_t read = 0;
    QCOMPARE(OcaDeviceTimeManagerProxy::GetDeviceTime(m_session, read), OCASTATUS_OK);
    QCOMPARE(read, value);
    QCOMPARE(clock.value, value);
    OcaDeviceManager::GetInstance()->RemoveManager(clock);
}

// The audio-processing manager in place of the clock at 9: headroom set and read back; a
// refused read keeps the caller's value.
void TestOcaFirmwareProxyLoopback::headroomRoundTrip()
{
    TestAudioProcessingManager audio;
    QVERIFY(OcaDeviceManager::GetInstance()->AddManager(audio));
    QCOMPARE(OcaAudioProcessingManagerProxy::SetHeadroom(m_session, -3.5f), OCASTATUS_OK);
    float headroom = 0;
    QCOMPARE(OcaAudioProcessingManagerProxy::GetHeadroom(m_session, headroom), OCASTATUS_OK);
    QCOMPARE(headroom, -3.5f);
    audio.getStatus = OCASTATUS_LOCKED;
    headroom = 1.25f;
    QCOMPARE(OcaAudioProcessingManagerProxy::GetHeadroom(m_session, headroom), OCASTATUS_LOCKED);
    QCOMPARE(headroom, 1.25f);
    OcaDeviceManager::GetInstance()->RemoveManager(audio);
}

QTEST_GUILESS_MAIN(TestOcaFirmwareProxyLoopback)
#include "tst_ocafirmwareproxyloopback.moc"

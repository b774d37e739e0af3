#pragma once

#include "OcaBlock.h"
#include "OcaTestDeviceProcess.h"
#include "Ocp1TestStack.h"
#include "Ocp1Wait.h"
#include "ProxyScriptedRig.h"
#include "RecordingLogSink.h"

#include <QString>
#include <QtTest>

#include <cstdint>
#include <memory>

// Waits for a Begin form's answer and hands back its handle; 0 when it did not come.
template<typename Begin> std::uint32_t ProxyAnswered(ProxyCallbackCounter &callback, Begin begin)
{
    std::uint32_t handle = 0;
    const int before = callback.calls.load();
    if (!begin(handle) || !Ocp1WaitFor([&] { return callback.calls.load() == before + 1; })) {
        return 0;
    }
    return handle;
}

// oca-test-device --populate on loopback, a controller stack with one session to it, and the
// Begin/End forms of the proxies driven to their answers.
class ProxyLoopbackRig
{
public:
    ProxyLoopbackRig() = default;
    ~ProxyLoopbackRig();
    ProxyLoopbackRig(ProxyLoopbackRig const &) = delete;
    ProxyLoopbackRig &operator=(ProxyLoopbackRig const &) = delete;

    // Why the test device cannot run here, or empty.
    static QString missing() { return OcaTestDeviceProcess::missing(); }
    // Starts the device and the stack and opens the first session; false on any failure.
    bool start();
    // Ends the stack, then the device; true when the device ended cleanly.
    bool stop();
    QByteArray deviceLog() const { return m_device.log(); }
    qint64 devicePid() const { return m_device.pid(); }

    // A further session to the device; 0 when refused.
    std::uint16_t connect();
    // Closes a session; false when it is unknown.
    bool disconnect(std::uint16_t session);
    // True while the controller's network holds the session.
    bool sessionOpen(std::uint16_t session) const;
    std::uint16_t session() const { return m_session; }

    // Begin/End of a call with inputs and no outputs: End's status, TIMEOUT without an answer.
    template<typename Begin, typename End, typename... In>
    OcaStatus set(Begin &begin, End &end, std::uint32_t ono, In const &...in)
    {
        ProxyCallbackCounter callback;
        const std::uint32_t handle = ProxyAnswered(callback, [&](std::uint32_t &h) {
            return begin(m_session, ono, in..., h, callback, nullptr);
        });
        return handle == 0 ? OCASTATUS_TIMEOUT : end(m_session, handle);
    }
    // Begin/End of a call without inputs: End's status and outputs.
    template<typename Begin, typename End, typename... Out>
    OcaStatus get(Begin &begin, End &end, std::uint32_t ono, Out &...out)
    {
        ProxyCallbackCounter callback;
        const std::uint32_t handle = ProxyAnswered(callback, [&](std::uint32_t &h) {
            return begin(m_session, ono, h, callback, nullptr);
        });
        return handle == 0 ? OCASTATUS_TIMEOUT : end(m_session, handle, out...);
    }

    // Subscribes (or unsubscribes) the local event handler handlerONo to the property changes
    // of ono, on the first session; the subscription manager's status.
    OcaStatus subscribe(std::uint32_t ono, std::uint32_t handlerONo);
    OcaStatus unsubscribe(std::uint32_t ono, std::uint32_t handlerONo);

    // The main road of a notification: a Handler at handlerONo subscribed to ono's changes on
    // the first session; change(session, ono, step) with step 1 on the first session, then
    // step 0 on a second one reaches the handler once within 2 s as hook with the wire bytes,
    // the first session's id and the object's number; after the removal, step 1 is not heard.
    template<typename Handler, typename Change>
    void road(std::uint32_t handlerONo, std::uint32_t ono, Change change, char const *hook,
              std::vector<unsigned char> const &wire)
    {
        Handler handler(handlerONo);
        QVERIFY(OcaBlock::GetRootBlock()->AddObject(handler));
        struct Leave
        {
            std::uint32_t ono;
            ~Leave() { OcaBlock::GetRootBlock()->RemoveObject(ono); }
        } leave { handlerONo };
        // Start from the later value, so that the first change is one whatever ran before.
        QCOMPARE(change(m_session, ono, 1), OCASTATUS_OK);
        QCOMPARE(subscribe(ono, handlerONo), OCASTATUS_OK);

        const std::uint16_t second = connect();
        QVERIFY(second > 1 && second != m_session);
        QCOMPARE(change(second, ono, 0), OCASTATUS_OK);
        Ocp1WaitFor([&] { return !handler.Records().empty(); }, 2000);
        auto const records = handler.Records();
        QCOMPARE(records.size(), std::size_t(1));
        QCOMPARE(records[0].hook, std::string(hook));
        QVERIFY(records[0].value == wire);
        QCOMPARE(records[0].changeType, int(OCAPROPERTYCHANGETYPE_CURRENT_CHANGED));
        QCOMPARE(records[0].sessionID, m_session);
        QCOMPARE(records[0].emitterONo, ono);
        QVERIFY(records[0].context.empty());

        QCOMPARE(unsubscribe(ono, handlerONo), OCASTATUS_OK);
        QCOMPARE(change(second, ono, 1), OCASTATUS_OK);
        QTest::qWait(500);
        QCOMPARE(handler.Records().size(), std::size_t(1));
    }

    RecordingLogSink &sink() { return m_sink; }

private:
    OcaTestDeviceProcess m_device;
    RecordingLogSink m_sink;
    std::unique_ptr<Ocp1TestStack> m_stack;
    std::uint16_t m_port = 0;
    std::uint16_t m_session = 0;
};

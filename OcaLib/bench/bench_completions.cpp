// Completions per second from the OCA thread to a property's completion slot (trampoline,
// queued hop, onCommandCallback) against a bare queued signal; and notifications per second
// from a handler's Execute to its valueChanged against the proxy tests' recording handler.

#include "AOcaAsyncProperty.h"
#include "COcaLib.h"
#include "ProxyNotificationBuilder.h"
#include "ProxyScriptedRig.h"
#include "RecordingWorkerHandlers.h"
#include "TOcaEventHandler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>

using namespace quorvel::RemLib::OcaLib;
using namespace quorvel::RemLib::OcaLib::Proxy;

namespace {
constexpr int Completions = 200000;
constexpr int Notifications = 200000;

class CountingProperty : public AOcaAsyncProperty
{
public:
    int completed = 0;
    void *ticket() const { return asyncContext(); }

protected:
    CallbackReturnValue onCommandCallback(uint handle) override
    {
        ++completed;
        return AOcaAsyncProperty::onCommandCallback(handle);
    }
};

// Runs fire on a second thread, spins the main loop until done() holds; seconds taken.
double timed(const std::function<void()> &fire, const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QThread> thread(QThread::create(fire));
    thread->start();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    thread->wait();
    return double(timer.nsecsElapsed()) / 1e9;
}

void report(const char *name, int count, double seconds)
{
    std::printf("%-58s %12.0f per second\n", name, count / seconds);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ProxyScriptedRig rig;
    COcaLib::createInstance(nullptr, nullptr);
    COcaLib::instance()->ocaEventHandlersCreateAndAdd();

    {
        CountingProperty property;
        void *ticket = property.ticket();
        const double seconds = timed(
            [ticket] {
                for (int i = 0; i < Completions; ++i) {
                    CAsyncDelegate::delegate().CommandCallback(quint32(i + 1), ticket);
                }
            },
            [&] { return property.completed == Completions; });
        report("completion: trampoline, queued hop, onCommandCallback", Completions, seconds);
    }
    {
        CAsyncDelegate bare;
        QObject receiver;
        int received = 0;
        QObject::connect(
            &bare, &CAsyncDelegate::commandCallBack, &receiver,
            [&received](quint32) { ++received; }, Qt::QueuedConnection);
        const double seconds = timed(
            [&bare] {
                for (int i = 0; i < Completions; ++i) {
                    bare.CommandCallback(quint32(i + 1), nullptr);
                }
            },
            [&] { return received == Completions; });
        report("completion: bare queued signal", Completions, seconds);
    }

    const auto notification =
        ProxyNotificationBuilder::Property(OcaGainProxy::Level, 1, ProxyWire(-6.5f))
            .Emitter(0x10000105);
    {
        auto *handler = dynamic_cast<Actuator::COcaGainActuatorEventHandler *>(
            COcaLib::instance()->eventHandler(COcaLib::GainHandler));
        int emitted = 0;
        QObject::connect(
            handler, &COcaDoubleValueEmitter::valueChanged, handler,
            [&emitted](OcaLibSessionId, quint32, double) { ++emitted; }, Qt::DirectConnection);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Notifications; ++i) {
            notification.DeliverTo(*handler, 3);
        }
        report("notification: Execute to valueChanged", emitted,
               double(timer.nsecsElapsed()) / 1e9);
    }
    {
        RecordingGainHandler recorder(9700);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Notifications; ++i) {
            notification.DeliverTo(recorder, 3);
        }
        report("notification: Execute to the recording handler", int(recorder.Records().size()),
               double(timer.nsecsElapsed()) / 1e9);
    }
    COcaLib::freeInstance();
    return 0;
}

// Completions racing the end of their property: a second thread fires the OCA stack's
// callback for live and dead tickets while the main thread creates and destroys properties
// with handles outstanding. No completion may reach a dead property. (Not a ThreadSanitizer
// suite: the second thread posts into the main thread's event queue without pause, and Qt's
// queue lock is invisible to an uninstrumented Qt, so the checker reports Qt's own list.)

#include "AOcaAsyncProperty.h"

#include <QtTest>

#include <QMutex>
#include <QSet>
#include <QThread>

#include <array>
#include <atomic>
#include <memory>

using namespace quorvel::RemLib::OcaLib;
using namespace quorvel::RemLib::OcaLib::Proxy;

namespace {
QMutex g_liveMutex;
QSet<const void *> g_live;
std::atomic<int> g_reached { 0 };
std::atomic<int> g_dead { 0 };

// A property whose requests always go out, numbered; completions are checked against the
// set of live properties.
class RacingProperty : public AOcaAsyncProperty
{
public:
    RacingProperty()
    {
        QMutexLocker lock(&g_liveMutex);
        g_live.insert(this);
        m_sessionId = 1;
    }
    ~RacingProperty() override
    {
        {
            QMutexLocker lock(&g_liveMutex);
            g_live.remove(this);
        }
        clearHandles();
        m_sessionId = 0;
    }
    void *ticket() const { return asyncContext(); }

protected:
    bool beginGetValue(unsigned int &handle) override
    {
        handle = ++m_next;
        return true;
    }
    CallbackReturnValue onCommandCallback(uint handle) override
    {
        {
            QMutexLocker lock(&g_liveMutex);
            if (!g_live.contains(this)) {
                ++g_dead;
            }
        }
        ++g_reached;
        m_handles.remove(handle);
        return CallbackHandled;
    }

private:
    quint32 m_next = 0;
};
} // namespace

class TestOcaLifetime : public QObject
{
    Q_OBJECT

private slots:
    void completionsNeverReachDeadProperties();
};

void TestOcaLifetime::completionsNeverReachDeadProperties()
{
    constexpr int Slots = 16;
    std::array<std::atomic<void *>, Slots> tickets {};
    std::atomic<bool> stop { false };
    std::atomic<int> fired { 0 };

    std::unique_ptr<QThread> oca(QThread::create([&] {
        quint32 handle = 0;
        int slot = 0;
        while (!stop.load()) {
            void *ticket = tickets[std::size_t(slot)].load();
            slot = (slot + 1) % Slots;
            if (ticket != nullptr) {
                CAsyncDelegate::delegate().CommandCallback(++handle % 4 + 1, ticket);
                ++fired;
            }
        }
    }));
    oca->start();

    QElapsedTimer timer;
    timer.start();
    int made = 0;
    while (timer.elapsed() < 5000) {
        auto property = std::make_unique<RacingProperty>();
        tickets[std::size_t(made % Slots)].store(property->ticket());
        for (int i = 0; i < 4; ++i) {
            property->AbortGetValue();
            property->requestValue();
        }
        QCoreApplication::processEvents();
        property.reset();
        QCoreApplication::processEvents();
        ++made;
    }
    stop = true;
    QVERIFY(oca->wait(5000));
    QCoreApplication::processEvents();

    QVERIFY(made > 100);
    QVERIFY(fired.load() > 0);
    QVERIFY(g_reached.load() > 0);
    QCOMPARE(g_dead.load(), 0);
}

QTEST_GUILESS_MAIN(TestOcaLifetime)
#include "tst_ocalifetime.moc"

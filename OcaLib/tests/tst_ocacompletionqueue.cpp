// A burst of completions for properties of the application's thread: worked in passes that give
// the event loop back in between, in the order the OCA thread gave them, none lost; those of a
// property that goes meanwhile are dropped.

#include "AOcaAsyncProperty.h"

#include <QtTest>

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

using namespace quorvel::RemLib::OcaLib;
using namespace quorvel::RemLib::OcaLib::Proxy;

namespace {
struct Worked
{
    int property;
    quint32 handle;
    // The beats of a zero timer seen by then: the loop's turns.
    int beat;
    bool operator==(const Worked &other) const
    {
        return property == other.property && handle == other.handle;
    }
};

// Records each completion it reaches; each costs a fixed time, as the monitoring that a real
// answer takes with it does.
class CostlyProperty : public AOcaAsyncProperty
{
public:
    CostlyProperty(int index, std::vector<Worked> &log, const int &beats)
        : m_index(index)
        , m_log(log)
        , m_beats(beats)
    { }
    void *ticket() const { return asyncContext(); }

protected:
    CallbackReturnValue onCommandCallback(uint handle) override
    {
        QElapsedTimer spent;
        spent.start();
        while (spent.nsecsElapsed() < CostNs) { }
        m_log.push_back({ m_index, handle, m_beats });
        return CallbackHandled;
    }

private:
    static constexpr qint64 CostNs = 20'000;
    const int m_index;
    std::vector<Worked> &m_log;
    const int &m_beats;
};
} // namespace

class TestOcaCompletionQueue : public QObject
{
    Q_OBJECT

private slots:
    void burstGoesInPassesInOrder();
};

void TestOcaCompletionQueue::burstGoesInPassesInOrder()
{
    constexpr int Properties = 3;
    constexpr int Burst = 3000;
    std::vector<Worked> log;
    int beats = 0;
    std::vector<std::unique_ptr<CostlyProperty>> properties;
    for (int i = 0; i < Properties; ++i) {
        properties.push_back(std::make_unique<CostlyProperty>(i, log, beats));
    }
    // The OCA thread's callbacks, as the stack makes them: through the one trampoline.
    std::vector<Worked> fired;
    std::unique_ptr<QThread> oca(QThread::create([&] {
        for (int n = 0; n < Burst; ++n) {
            const int property = n % Properties;
            const quint32 handle = quint32(n + 1);
            fired.push_back({ property, handle, 0 });
            CAsyncDelegate::delegate().CommandCallback(handle, properties[property]->ticket());
        }
    }));
    // The tickets are made here, on the properties' thread, before the thread uses them.
    for (const auto &property : properties) {
        property->ticket();
    }
    oca->start();
    QVERIFY(oca->wait(10000));

    // One turn of the loop works a part of the burst (about 3 ms of the 60 it costs), not all.
    QCoreApplication::processEvents();
    QVERIFY2(!log.empty(), "no completion worked in the first turn");
    QVERIFY2(log.size() < std::size_t(Burst),
             qPrintable(QStringLiteral("all %1 completions worked in one turn").arg(log.size())));

    // The rest goes in later turns, with the loop's timers in between; the last property goes
    // part way through, and its completions not worked by then are dropped.
    QTimer beat;
    beat.setInterval(0);
    connect(&beat, &QTimer::timeout, this, [&] { ++beats; });
    beat.start();
    const std::size_t firstTurn = log.size();
    QTRY_VERIFY_WITH_TIMEOUT(log.size() > firstTurn, 10000);
    const std::size_t whenGone = log.size();
    properties.back().reset();
    // Up to there the log is the fired order's beginning; from there the gone one's are dropped.
    std::vector<Worked> expected(fired.begin(), fired.begin() + qsizetype(whenGone));
    std::copy_if(fired.begin() + qsizetype(whenGone), fired.end(), std::back_inserter(expected),
                 [](const Worked &entry) { return entry.property != Properties - 1; });
    QTRY_COMPARE_WITH_TIMEOUT(log.size(), expected.size(), 10000);
    // Nothing more comes for the gone property once its successors are all worked.
    QCoreApplication::processEvents();
    QCOMPARE(log.size(), expected.size());
    QVERIFY(log == expected);
    QVERIFY2(log.back().beat - log.front().beat >= 2,
             qPrintable(QStringLiteral("the loop's timer beat %1 times during the burst")
                            .arg(log.back().beat - log.front().beat)));
}

QTEST_GUILESS_MAIN(TestOcaCompletionQueue)
#include "tst_ocacompletionqueue.moc"

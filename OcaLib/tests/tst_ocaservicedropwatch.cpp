// The watch for services the DNS-SD daemon drops while their amplifiers still answer.

#include "COcaServiceDropWatch.h"

#include <QtTest>

#include <vector>

using namespace quorvel::RemLib::OcaLib;
using Change = COcaServiceDropWatch::Change;

namespace {

// One event fed to the watch and the change it must answer.
struct Step
{
    enum Kind { Heard, Ended, Found, Lost, Check } kind;
    quint32 address = 0;
    OcaLibSessionId session = 0;
    int count = 0;
    qint64 atMs = 0;
    Change expect = Change::None;
};
using Script = std::vector<Step>;

Step heard(OcaLibSessionId session, qint64 atMs)
{
    return { Step::Heard, 0, session, 0, atMs, Change::None };
}
Step ended(OcaLibSessionId session)
{
    return { Step::Ended, 0, session, 0, 0, Change::None };
}
Step found(quint32 address, int count, Change expect = Change::None)
{
    return { Step::Found, address, 0, count, 0, expect };
}
// The service of address (its device on session) lost, count services left.
Step lost(quint32 address, OcaLibSessionId session, int count, qint64 atMs,
          Change expect = Change::None)
{
    return { Step::Lost, address, session, count, atMs, expect };
}

// The grace period asked for has passed.
Step check(Change expect)
{
    return { Step::Check, 0, 0, 0, 0, expect };
}

// Services 1..n found (the high is n), each device on the session of its number, heard at
// heardAtMs.
Script listed(int n, qint64 heardAtMs = 0)
{
    Script script;
    for (int i = 1; i <= n; ++i) {
        script.push_back(found(quint32(i), i));
        script.push_back(heard(OcaLibSessionId(i), heardAtMs));
    }
    return script;
}

// The services first..last lost one second apart from startMs, the count falling from
// countBefore; the last step expects lastExpect, the others each.
Script losses(int first, int last, int countBefore, qint64 startMs, Change lastExpect,
              Change each = Change::None)
{
    Script script;
    for (int i = first; i <= last; ++i) {
        script.push_back(lost(quint32(i), OcaLibSessionId(i), countBefore - (i - first + 1),
                              startMs + 1000 * (i - first), i == last ? lastExpect : each));
    }
    return script;
}

Script operator+(Script a, const Script &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Script operator+(Script a, const Step &b)
{
    a.push_back(b);
    return a;
}

const char *name(Change change)
{
    switch (change) {
    case Change::None:
        return "None";
    case Change::Pending:
        return "Pending";
    case Change::Raised:
        return "Raised";
    case Change::Counted:
        return "Counted";
    case Change::Lowered:
        return "Lowered";
    }
    return "?";
}

} // namespace

Q_DECLARE_METATYPE(Script)

class TestOcaServiceDropWatch : public QObject
{
    Q_OBJECT

private slots:
    void script_data();
    void script();
    void resetForgets();
};

void TestOcaServiceDropWatch::script_data()
{
    QTest::addColumn<Script>("steps");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<int>("dropped");

    // Five of ten lost within seconds while their sessions were heard a second before.
    QTest::newRow("answering on a plateau: raised at the fifth")
        << listed(10) + losses(1, 4, 10, 1000, Change::None)
               + lost(5, 5, 5, 5000, Change::Pending) + check(Change::Raised)
        << true << 5;
    // Back before the grace period ends (a short outage): nothing; a check with nothing
    // pending neither.
    QTest::newRow("back within the grace period: nothing")
        << listed(10) + losses(1, 5, 10, 1000, Change::Pending) + found(1, 6) + found(2, 7)
               + check(Change::None) + check(Change::None)
        << false << 3;
    QTest::newRow("more lost while pending: asked once, all counted")
        << listed(10) + losses(1, 5, 10, 1000, Change::Pending) + lost(6, 6, 4, 6000)
               + check(Change::Raised)
        << true << 6;
    QTest::newRow("sessions silent past two heartbeats: nothing")
        << listed(10) + losses(1, 5, 10, 10001, Change::None) << false << 0;
    QTest::newRow("sessions ended before: nothing")
        << listed(10) + ended(1) + ended(2) + losses(1, 5, 10, 1000, Change::None) << false << 3;
    QTest::newRow("no session: nothing")
        << listed(10) + lost(1, 0, 9, 1000) + lost(2, 0, 8, 1001) + lost(3, 0, 7, 1002)
               + lost(4, 0, 6, 1003) + lost(5, 0, 5, 1004)
        << false << 0;
    // The count grows past its high between: the losses before do not tell a full cache.
    QTest::newRow("growth between the losses: nothing")
        << listed(10) + losses(1, 3, 10, 1000, Change::None) + found(11, 11)
               + heard(4, 3500) + heard(5, 3500) + lost(4, 4, 10, 4000) + lost(5, 5, 9, 5000)
        << false << 2;
    // Back to its high, not past it: a full cache that takes one in for one it drops.
    QTest::newRow("found again up to the high: raised")
        << listed(10) + losses(1, 3, 10, 1000, Change::None) + found(11, 8) + found(12, 9)
               + found(13, 10) + heard(4, 3500) + heard(5, 3500) + lost(4, 4, 9, 4000)
               + lost(5, 5, 8, 5000, Change::Pending) + check(Change::Raised)
        << true << 5;
    // A service that comes back was not dropped (a re-registration or a short outage).
    QTest::newRow("the same services back: nothing")
        << listed(10) + losses(1, 4, 10, 1000, Change::None) + found(1, 7) + found(2, 8)
               + found(3, 9) + found(4, 10) + lost(5, 5, 9, 5000)
        << false << 1;
    // One loss every 20 s: never five within 60 s.
    QTest::newRow("spread over more than the window: nothing")
        << listed(10) + heard(2, 20000) + heard(3, 40000) + heard(4, 60000) + heard(5, 80000)
               + lost(1, 1, 9, 1000) + lost(2, 2, 8, 21000) + lost(3, 3, 7, 41000)
               + lost(4, 4, 6, 61000) + lost(5, 5, 5, 81000)
        << false << 5;
    QTest::newRow("five within the window, exactly: raised")
        << listed(10) + heard(5, 60000) + lost(1, 1, 9, 1000) + lost(2, 2, 8, 2000)
               + lost(3, 3, 7, 3000) + lost(4, 4, 6, 4000) + lost(5, 5, 5, 61000, Change::Pending)
               + check(Change::Raised)
        << true << 5;
    // Raised once: more losses are counted, not raised again; one back is counted off.
    QTest::newRow("once only")
        << listed(10) + losses(1, 5, 10, 1000, Change::Pending) + check(Change::Raised)
               + losses(6, 8, 5, 6000, Change::Counted, Change::Counted) + found(1, 3, Change::Counted)
        << true << 7;
    // All of them back (a short outage of the network): lowered.
    QTest::newRow("every dropped one back: lowered")
        << listed(10) + losses(1, 5, 10, 1000, Change::Pending) + check(Change::Raised)
               + found(1, 6, Change::Counted)
               + found(2, 7, Change::Counted) + found(3, 8, Change::Counted)
               + found(4, 9, Change::Counted) + found(5, 10, Change::Lowered)
               + lost(6, 6, 9, 7000)
        << false << 1;
    // The count grows past its high: lowered, and five new answering losses raise it again.
    QTest::newRow("lowered by growth, then raised again")
        << listed(10) + losses(1, 5, 10, 1000, Change::Pending) + check(Change::Raised)
               + found(11, 6) + found(12, 7)
               + found(13, 8) + found(14, 9) + found(15, 10) + found(16, 11, Change::Lowered)
               + losses(6, 9, 11, 20000, Change::None) + lost(10, 10, 6, 24000, Change::None)
               + heard(11, 25000) + heard(12, 25000) + heard(13, 25000) + heard(14, 25000)
               + heard(16, 25000) + lost(11, 11, 5, 26000) + lost(12, 12, 4, 26000)
               + lost(13, 13, 3, 26000) + lost(14, 14, 2, 26000)
               + lost(16, 16, 1, 26000, Change::Pending) + check(Change::Raised)
        << true << 5;
}

void TestOcaServiceDropWatch::script()
{
    QFETCH(Script, steps);
    QFETCH(bool, raised);
    QFETCH(int, dropped);
    COcaServiceDropWatch watch({ 60000, 5, 10000 });
    int index = 0;
    for (const Step &step : steps) {
        Change got = Change::None;
        switch (step.kind) {
        case Step::Heard:
            watch.sessionHeard(step.session, step.atMs);
            break;
        case Step::Ended:
            watch.sessionEnded(step.session);
            break;
        case Step::Found:
            got = watch.serviceFound(step.address, step.count);
            break;
        case Step::Lost:
            got = watch.serviceLost(step.address, step.session, step.count, step.atMs);
            break;
        case Step::Check:
            got = watch.check();
            break;
        }
        const QByteArray where =
            QByteArray("step ") + QByteArray::number(index) + ": got " + name(got) + ", want "
            + name(step.expect);
        QVERIFY2(got == step.expect, where.constData());
        ++index;
    }
    QCOMPARE(watch.isRaised(), raised);
    QCOMPARE(watch.dropped(), dropped);
}

void TestOcaServiceDropWatch::resetForgets()
{
    COcaServiceDropWatch watch({ 60000, 5, 10000 });
    for (const Step &step : listed(10)) {
        if (step.kind == Step::Found) {
            watch.serviceFound(step.address, step.count);
        } else {
            watch.sessionHeard(step.session, step.atMs);
        }
    }
    for (const Step &step : losses(1, 4, 10, 1000, Change::None)) {
        watch.serviceLost(step.address, step.session, step.count, step.atMs);
    }
    watch.reset();
    // The sessions heard before and the losses counted are gone; the high starts again.
    QCOMPARE(watch.serviceLost(5, 5, 5, 5000), Change::None);
    QCOMPARE(watch.high(), 5);
    QVERIFY(!watch.isRaised());
}

QTEST_GUILESS_MAIN(TestOcaServiceDropWatch)
#include "tst_ocaservicedropwatch.moc"

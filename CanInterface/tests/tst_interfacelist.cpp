// Interface list: registry, opening and closing, signal forwarding.
#include "ListFixture.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using namespace quorvel::Carnit;
using namespace quorvel::Carnit::Test;

class TstInterfaceList : public QObject
{
    Q_OBJECT
private slots:
    void virtualChannelName();
    void addResults();
    void addTakesACopy();
    void nextUnusedChannel();
    void renumberAndRename();
    void openResults();
    void twoUsersOneClose();
    void setParamsAndReset();
    void removeAll();
    void removeOneOpen();
    void forwardingWhileOpen();
    void framesHandlerOfEveryInterface();
    void sentFrameSignalInSendingThread();
    void openAllPolicy();
    void perInterfaceFlags();
};

void TstInterfaceList::virtualChannelName()
{
    ListFixture f;
    QCOMPARE(f.list.channel(QStringLiteral("IFC_Virtual")), IfcChannel(253));
    QCOMPARE(f.list.channel(QStringLiteral("ifc_virtual")), IfcChannel(0));
    QCOMPARE(f.list.name(IfcChannel(253)), QStringLiteral("IFC_Virtual"));
    QCOMPARE(f.list.name(IfcChannel(255)), QString());
    QCOMPARE(f.list.name(IfcChannel(0)), QString());
    QCOMPARE(f.add(4, QStringLiteral("IFC_Virtual")), 0);
    QCOMPARE(f.list.channel(QStringLiteral("IFC_Virtual")), IfcChannel(4));
}

void TstInterfaceList::addResults()
{
    ListFixture f;
    QSignalSpy added(&f.list, &CCanInterfaceList::interfaceAdded);
    QCOMPARE(f.add(0, QStringLiteral("a")), 1);
    QCOMPARE(f.add(3, QString()), 1);
    QCOMPARE(f.add(3, QStringLiteral("a")), 0);
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.at(0).at(0).value<IfcChannel>(), IfcChannel(3));
    QCOMPARE(f.add(3, QStringLiteral("b")), 2);
    QCOMPARE(f.add(4, QStringLiteral("a")), 2);
    QCOMPARE(added.size(), 1);

    auto state = std::make_shared<FakeState>();
    FakeCanInterface ifc(QStringLiteral("c"), state);
    CCanInterfaceEx wrapper(&ifc);
    wrapper.setChannel(IfcChannel(5));
    state->throwOnCopy = true;
    QCOMPARE(f.list.add(wrapper), 3);
    QVERIFY(!f.list.contains(IfcChannel(5)));
    QVERIFY(!f.list.contains(QStringLiteral("c")));
    QCOMPARE(added.size(), 1);

    QList<CCanInterfaceListInfo> entries;
    QCOMPARE(f.list.list(entries), 1);
    QCOMPARE(entries.at(0).name, QStringLiteral("a"));
}

// Interfaces filed before and after the handler is set both announce through it, and so does
// their opening (a reader asleep then looks at what it can read now).
void TstInterfaceList::framesHandlerOfEveryInterface()
{
    ListFixture f;
    QCOMPARE(f.add(3, QStringLiteral("before")), 0);
    int calls = 0;
    f.list.setFramesHandler([&calls] { ++calls; });
    QCOMPARE(f.add(4, QStringLiteral("after")), 0);
    QCOMPARE(calls, 0);
    QCOMPARE(f.list.open(IfcChannelAll), 0);
    QVERIFY(calls >= 2);
    calls = 0;
    QVERIFY(f.list.openInterfacesAnnounceFrames());
    for (quint32 channel : { 3u, 4u })
        static_cast<FakeCanInterface *>(f.list.at(IfcChannel(channel))->interface())->announceFrames();
    QCOMPARE(calls, 2);
}

void TstInterfaceList::addTakesACopy()
{
    ListFixture f;
    FakeCanInterface ifc(QStringLiteral("copy"));
    CCanInterfaceEx wrapper(&ifc);
    wrapper.setChannel(IfcChannel(8));
    wrapper.setReadOnly(true);
    wrapper.setMasterPollingActive(true);
    QVERIFY(wrapper.setParams(
        CCanInterfaceParams(CanMaster1, 100, CCanInterfaceParams::TxFixed, 2, 40)));
    TxState s = TxWriteFailed;
    wrapper.setReadOnly(false);
    wrapper.txPush(txFrame(0x10, 0), s);
    wrapper.setReadOnly(true);
    QCOMPARE(f.list.add(wrapper), 0);

    CCanInterfaceEx *filed = f.list.at(IfcChannel(8));
    QVERIFY(filed && filed != &wrapper);
    QVERIFY(filed->interface() != wrapper.interface() && filed->interface() != &ifc);
    QVERIFY(f.list.readOnly(IfcChannel(8)));
    QVERIFY(f.list.masterPollingActive(QStringLiteral("copy")));
    CCanInterfaceParams p;
    QVERIFY(f.list.params(IfcChannel(8), p));
    QVERIFY(p == CCanInterfaceParams());
    QCOMPARE(f.list.txCount(IfcChannel(8)), 0);
    QCOMPARE(wrapper.txCount(), 1);
    QVERIFY(!f.list.setName(IfcChannel(8), QString()));
}

void TstInterfaceList::nextUnusedChannel()
{
    ListFixture f;
    QCOMPARE(f.list.nextUnusedIfcChannel(), IfcChannel(1));
    for (quint32 ch : {1u, 2u, 4u})
        QCOMPARE(f.add(ch, QStringLiteral("n%1").arg(ch)), 0);
    QCOMPARE(f.list.nextUnusedIfcChannel(), IfcChannel(3));
}

void TstInterfaceList::renumberAndRename()
{
    ListFixture f;
    QVERIFY(f.list.setChannel(IfcChannel(5), IfcChannel(5)));
    QVERIFY(!f.list.setChannel(IfcChannel(5), IfcChannel(253)));
    QCOMPARE(f.add(1, QStringLiteral("one")), 0);
    QCOMPARE(f.add(2, QStringLiteral("two")), 0);
    QVERIFY(!f.list.setChannel(IfcChannel(1), IfcChannel(2)));
    QVERIFY(f.list.setChannel(IfcChannel(1), IfcChannel(9)));
    QCOMPARE(f.list.channel(QStringLiteral("one")), IfcChannel(9));
    QCOMPARE(f.list.at(IfcChannel(9))->channel(), IfcChannel(9));
    QVERIFY(!f.list.contains(IfcChannel(1)));

    QVERIFY(!f.list.setName(IfcChannel(9), QStringLiteral("one")));
    QVERIFY(!f.list.setName(IfcChannel(9), QStringLiteral("two")));
    QVERIFY(f.list.setName(IfcChannel(9), QStringLiteral("uno")));
    QCOMPARE(f.list.channel(QStringLiteral("uno")), IfcChannel(9));
    QCOMPARE(f.list.hardwareInfo(IfcChannel(9)).uniqueName(), QStringLiteral("uno"));
    QVERIFY(!f.list.contains(QStringLiteral("one")));

    QCOMPARE(f.list.open(IfcChannel(9)), 0);
    QVERIFY(!f.list.setName(IfcChannel(9), QStringLiteral("eins")));
    QVERIFY(!f.list.setChannel(IfcChannel(9), IfcChannel(10)));
    CCommonInfo info = f.list.hardwareInfo(IfcChannel(9));
    info.setDescription(QStringLiteral("changed"));
    QVERIFY(!f.list.setHardwareInfo(info));
    f.list.close(IfcChannel(9));
    QVERIFY(f.list.setHardwareInfo(info));
    QCOMPARE(f.list.hardwareInfo(QStringLiteral("uno")).description(), QStringLiteral("changed"));
}

void TstInterfaceList::openResults()
{
    ListFixture f;
    QCOMPARE(f.add(2, QStringLiteral("two")), 0);
    QCOMPARE(f.list.open(QString()), -1);
    QCOMPARE(f.list.open(IfcChannel(7)), 0);
    QCOMPARE(f.list.open(QStringLiteral("nobody")), 0);
    QCOMPARE(f.list.open(IfcChannel(0)), 0);
    QVERIFY(!f.list.isOpen(IfcChannel(7)));
    f.state(2).openResult = 150;
    QString text;
    QCOMPARE(f.list.open(QStringLiteral("two"), &text), 150);
    QCOMPARE(text, QStringLiteral("Fake open failure"));
    QVERIFY(!f.list.isOpen(QStringLiteral("two")));
    QCOMPARE(f.list.countOpen(), 0);
}

void TstInterfaceList::twoUsersOneClose()
{
    ListFixture f;
    QCOMPARE(f.add(3, QStringLiteral("three")), 0);
    QSignalSpy closing(&f.list, &CCanInterfaceList::closing);
    QSignalSpy closed(&f.list, &CCanInterfaceList::closed);
    QCOMPARE(f.list.open(IfcChannel(3)), 0);
    QCOMPARE(f.list.open(IfcChannel(3)), 0);
    TxState s = TxWriteFailed;
    f.list.txPush(IfcChannel(3), txFrame(0x10, 0), s);
    QCOMPARE(s, TxDone);
    QCOMPARE(f.list.txCount(IfcChannel(3)), 1);

    QVERIFY(f.list.close(IfcChannel(3), CloseNormal));
    QVERIFY(f.list.isOpen(IfcChannel(3)));
    QCOMPARE(f.list.openCount(IfcChannel(3)), 1u);
    QCOMPARE(f.list.txCount(IfcChannel(3)), 0);
    QCOMPARE(closing.size(), 1);
    QCOMPARE(closed.at(0).at(1).toUInt(), 2u);

    QVERIFY(f.list.close(IfcChannel(3), CloseForced));
    QVERIFY(!f.list.isOpen(IfcChannel(3)));
    QCOMPARE(closed.at(1).at(0).value<IfcChannel>(), IfcChannel(3));
    QCOMPARE(closed.at(1).at(1).toUInt(), 1u);
    QCOMPARE(f.state(3).closes, 1);
    QVERIFY(f.list.close(IfcChannel(3)));   // not open: nothing to do
    QVERIFY(!f.list.close(IfcChannel(0)));
    QVERIFY(!f.list.close(QStringLiteral("nobody")));
}

void TstInterfaceList::setParamsAndReset()
{
    ListFixture f;
    QCOMPARE(f.add(1, QStringLiteral("one")), 0);
    QCOMPARE(f.add(2, QStringLiteral("two")), 0);
    CCanInterfaceParams p;
    QVERIFY(f.list.params(IfcChannel(1), p));
    const CCanInterfaceParams before = p;
    p.baudRate = 125;
    p.txMode = CCanInterfaceParams::TxFixed;
    QVERIFY(!f.list.setParams(IfcChannel(255), p));
    for (quint32 ch : {1u, 2u}) {
        CCanInterfaceParams now;
        QVERIFY(f.list.params(IfcChannel(ch), now));
        QVERIFY(now == before);
        QCOMPARE(now.txMode, CCanInterfaceParams::TxAuto);
    }
    QVERIFY(f.list.setParams(IfcChannel(77), p));
    QVERIFY(!f.list.setParams(IfcChannel(0), p));
    QVERIFY(!f.list.setParams(QStringLiteral("nobody"), p));
    QVERIFY(!f.list.params(IfcChannel(255), p));

    QCOMPARE(f.list.open(IfcChannel(1)), 0);
    QCOMPARE(f.list.open(IfcChannel(2)), 0);
    QVERIFY(!f.list.reset(IfcChannel(255)));
    QCOMPARE(f.state(1).resets, 1);
    QCOMPARE(f.state(2).resets, 1);
    QVERIFY(f.list.reset(IfcChannel(1)));
    QVERIFY(!f.list.reset(IfcChannel(0)));
    QVERIFY(!f.list.reset(QStringLiteral("nobody")));
}

void TstInterfaceList::removeAll()
{
    ListFixture f;
    for (quint32 ch : {1u, 2u, 3u})
        QCOMPARE(f.add(ch, QStringLiteral("r%1").arg(ch)), 0);
    QCOMPARE(f.list.open(IfcChannel(2)), 0);
    QSignalSpy removed(&f.list, &CCanInterfaceList::interfaceRemoved);
    QSignalSpy closing(&f.list, &CCanInterfaceList::closing);
    QVERIFY(f.list.remove(IfcChannel(255)));
    QCOMPARE(removed.size(), 3);
    QCOMPARE(closing.size(), 0);
    QCOMPARE(f.state(2).closes, 1);
    QList<CCanInterfaceListInfo> entries;
    QCOMPARE(f.list.list(entries), 0);
    QCOMPARE(f.list.channel(QStringLiteral("r1")), IfcChannel(0));
    QCOMPARE(f.list.nextUnusedIfcChannel(), IfcChannel(1));
    QVERIFY(!f.list.remove(IfcChannel(255)));
    QVERIFY(!f.list.remove(IfcChannel(0)));
}

void TstInterfaceList::removeOneOpen()
{
    ListFixture f;
    QCOMPARE(f.add(6, QStringLiteral("six")), 0);
    QCOMPARE(f.list.open(IfcChannel(6)), 0);
    QCOMPARE(f.list.open(IfcChannel(6)), 0);
    QSignalSpy closed(&f.list, &CCanInterfaceList::closed);
    QSignalSpy removed(&f.list, &CCanInterfaceList::interfaceRemoved);
    QVERIFY(f.list.remove(QStringLiteral("six")));
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.at(0).at(1).toUInt(), 1u);
    QCOMPARE(removed.size(), 1);
    QVERIFY(!f.list.contains(QStringLiteral("six")));
    QVERIFY(!f.list.remove(QStringLiteral("six")));
}

void TstInterfaceList::forwardingWhileOpen()
{
    ListFixture f;
    QCOMPARE(f.add(1, QStringLiteral("one")), 0);
    QSignalSpy errors(&f.list, &CCanInterfaceList::interfaceError);
    QSignalSpy keys(&f.list, &CCanInterfaceList::canMessageSent);
    QSignalSpy ids(&f.list, QOverload<uint, IfcChannel>::of(&CCanInterfaceList::messageSent));
    auto *inner = static_cast<FakeCanInterface *>(f.list.at(IfcChannel(1))->interface());

    inner->raise(1);
    QCOMPARE(errors.size(), 0);
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(f.list.open(IfcChannel(1)), 0);
        inner->raise(1);
        TxState s = TxWriteFailed;
        f.list.txPush(IfcChannel(1), txFrame(0x21, 0x40, 5), s);
        IfcChannel ch = IfcChannelNone;
        f.list.txSend(s, ch);
        QCOMPARE(ch, IfcChannel(1));
        QCOMPARE(errors.size(), round + 1);
        QCOMPARE(keys.size(), round + 1);
        QCOMPARE(ids.size(), round + 1);
        QVERIFY(f.list.close(IfcChannel(1)));
        inner->raise(1);
        QCOMPARE(errors.size(), round + 1);
    }
    QCOMPARE(errors.at(0).at(2).toString(), QStringLiteral("Fake lost"));
    QCOMPARE(keys.at(0).at(3).value<uchar>(), uchar(0x40));
    QCOMPARE(ids.at(0).at(0).toUInt(), 5u);
}

void TstInterfaceList::sentFrameSignalInSendingThread()
{
    ListFixture f;
    QCOMPARE(f.add(1, QStringLiteral("one")), 0);
    QCOMPARE(f.list.open(IfcChannel(1)), 0);
    TxState s = TxWriteFailed;
    f.list.txPush(IfcChannel(1), txFrame(0x22, 0x40, 6), s);
    QThread *seenIn = nullptr;
    int frames = 0;
    connect(&f.list, QOverload<CCanTxMessage, IfcChannel>::of(&CCanInterfaceList::messageSent),
            &f.list, [&](CCanTxMessage, IfcChannel) {
                seenIn = QThread::currentThread();
                ++frames;
            }, Qt::DirectConnection);
    QSignalSpy keys(&f.list, &CCanInterfaceList::canMessageSent);
    QThread *worker = QThread::create([&] {
        IfcChannel ch = IfcChannelNone;
        TxState st = TxWriteFailed;
        f.list.txSend(st, ch);
    });
    worker->start();
    QVERIFY(worker->wait(5000));
    QCOMPARE(frames, 1);
    QCOMPARE(seenIn, worker);
    // The automatic connection delivers canMessageSent in the list's thread, once.
    QCOMPARE(keys.size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(keys.size(), 1, 2000);
    delete worker;
}

void TstInterfaceList::openAllPolicy()
{
    ListFixture f;
    for (quint32 ch : {1u, 2u, 3u})
        QCOMPARE(f.add(ch, QStringLiteral("p%1").arg(ch)), 0);
    QCOMPARE(f.list.open(IfcChannel(1)), 0);   // an earlier user stays
    f.state(3).openResult = 150;
    QString text;
    QCOMPARE(f.list.open(IfcChannel(255), &text), 150);
    QCOMPARE(text, QStringLiteral("Fake open failure"));
    QCOMPARE(f.list.openCount(IfcChannel(1)), 1u);
    QVERIFY(!f.list.isOpen(IfcChannel(2)));
    QCOMPARE(f.state(2).opens, 1);
    QCOMPARE(f.state(2).closes, 1);
    QVERIFY(!f.list.isOpen(IfcChannel(3)));
    f.state(3).openResult = 0;
    QCOMPARE(f.list.open(IfcChannel(255)), 0);
    QCOMPARE(f.list.countOpen(), 3);
    QCOMPARE(f.list.openCount(IfcChannel(1)), 2u);
}

void TstInterfaceList::perInterfaceFlags()
{
    ListFixture f;
    QCOMPARE(f.add(1, QStringLiteral("one")), 0);
    QCOMPARE(f.add(2, QStringLiteral("two")), 0);
    QVERIFY(f.list.setReadOnly(IfcChannel(255), true));
    QVERIFY(f.list.readOnly(QStringLiteral("two")));
    QVERIFY(!f.list.setReadOnly(IfcChannel(0), false));
    QVERIFY(!f.list.setReadOnly(IfcChannel(7), false));
    QVERIFY(f.list.setMasterPollingActive(QStringLiteral("one"), true));
    QCOMPARE(f.list.masterPollingActiveCount(), 1);
    QVERIFY(!f.list.masterPollingActive(IfcChannel(255)));
    QCOMPARE(f.list.type(IfcChannel(1)), QStringLiteral("Fake"));
    QCOMPARE(f.list.type(IfcChannel(255)), QString());
    QCOMPARE(f.list.configDialog(IfcChannel(255), nullptr), -1);
    QCOMPARE(f.list.configDialog(IfcChannel(9), nullptr), -2);
    QCOMPARE(f.list.configDialog(QString(), nullptr), -1);
    QCOMPARE(f.list.configDialog(IfcChannel(1), nullptr), 0);
    QCOMPARE(f.list.errorCodeToString(IfcChannel(1), 150), QStringLiteral("Fake open failure"));
    QCOMPARE(f.list.errorCodeToString(IfcChannel(255), 150), QString());
}

QTEST_GUILESS_MAIN(TstInterfaceList)
#include "tst_interfacelist.moc"

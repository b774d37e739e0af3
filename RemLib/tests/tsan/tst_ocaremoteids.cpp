// The OCA module's id map under two threads: the layer asks for new device ids on its own
// thread while the main thread adds devices. Also runs under ThreadSanitizer.
#include "HavrelFixture.h"

#include "OcaLib/COcaRemote.h"

#include "COcaLib.h"
#include "TsanQtSuppressions.h"

#include <QThread>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

using namespace quorvel::RemLib;
using namespace quorvel::RemLib::OcaLib;
using quorvel::CoreLib::DataTypes::CRemId;

class TestOcaRemoteIds : public QObject
{
    Q_OBJECT

private slots:
    // Ids asked for from another thread while the main thread adds devices never repeat.
    void idRequestsFromAnotherThread()
    {
        HavrelFixture::Driver fixture;
        QVERIFY(fixture.ok);
        COcaRemote module(fixture.driver.get());
        QVERIFY(COcaLib::instance() != nullptr);
        // The worker's list is read only under its mutex: QThread::wait is invisible to the
        // race checker.
        std::mutex handedOutMutex;
        QList<quint16> handedOut;
        std::atomic<bool> stop { false };
        std::unique_ptr<QThread> worker(QThread::create([&] {
            for (int i = 0; !stop.load() && i < 200; ++i) {
                DeviceUniqueId id = 0;
                emit COcaLib::instance()->requestNewDeviceId(id);
                const std::lock_guard<std::mutex> lock(handedOutMutex);
                handedOut << id;
            }
        }));
        worker->start();
        QList<quint16> added;
        for (int device = 1; device <= 40; ++device) {
            CDeviceInfo info { QString(), quorvel::CoreLib::DeviceType(0xA7000009) };
            info.source = DS_Offline;
            DeviceUniqueId id = 0;
            added << (module.addDevice(CRemId(2, quint8(device)), info, id) == 0 ? id : 0);
        }
        stop = true;
        QVERIFY(worker->wait(10000));
        QVERIFY(!added.contains(0));
        const std::lock_guard<std::mutex> lock(handedOutMutex);
        QList<quint16> all = handedOut + added;
        std::sort(all.begin(), all.end());
        QVERIFY(std::adjacent_find(all.begin(), all.end()) == all.end());
    }
};

QTEST_GUILESS_MAIN(TestOcaRemoteIds)
#include "tst_ocaremoteids.moc"

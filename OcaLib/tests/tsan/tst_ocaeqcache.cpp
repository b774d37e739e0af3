// Notified EQ values (another thread, as the OCA stack delivers them) racing band records,
// additions and removals of the band's properties on the device's thread.

#include "COcaDeviceModels.h"
#include "COcaLib.h"
#include "TsanQtSuppressions.h"

#include <QtTest>

#include <QThread>

#include <atomic>

using namespace quorvel::RemLib::OcaLib;

namespace {
quint32 eqOno(unsigned driverObject)
{
    COcaObjectNumber number(0);
    number.setType(1);
    number.setBoxNumber(driverObject >> 8);
    number.setObjectNumber(driverObject & 0xFF);
    number.setChannelNumber(1);
    number.setRecordNumber(2);
    return number;
}
} // namespace

class TestOcaEqCache : public QObject
{
    Q_OBJECT

private slots:
    void notifiedValuesAgainstBandChanges();
};

void TestOcaEqCache::notifiedValuesAgainstBandChanges()
{
    QVERIFY(COcaLib::createInstance(nullptr, nullptr));
    {
        COcaDevicePessa device(COcaDeviceAddress(69, IFC_First), COcaDeviceIdent(), nullptr,
                               nullptr);
        device.setDeviceId(2);
        const quint32 frequency = eqOno(1792);
        const quint32 q = eqOno(1793);
        const quint64 band = 2 | (quint64(1) << 16) | (quint64(2) << 32);
        device.addProperty(frequency);

        std::atomic<bool> stop { false };
        std::atomic<int> notified { 0 };
        QThread *oca = QThread::create([&] {
            int i = 0;
            while (!stop) {
                device.onValueChanged(i % 2 ? frequency : q, QVariant(float(i)), QVariant());
                ++i;
                ++notified;
            }
        });
        oca->start();
        CqvOcaFilterLxBand record;
        for (int round = 0; round < 300; ++round) {
            record.q = float(round);
            device.addProperty(q);
            device.onEqBandChanged(q, &record);
            device.removeProperty(q);
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY_WITH_TIMEOUT(notified > 100, 5000);
        stop = true;
        QVERIFY(oca->wait(5000));
        delete oca;
        QCOMPARE(device.bandUsers(band), 1);
        QVERIFY(device.bandHasData(band));
    }
    QCoreApplication::processEvents();
    COcaLib::freeInstance();
}

QTEST_MAIN(TestOcaEqCache)
#include "tst_ocaeqcache.moc"

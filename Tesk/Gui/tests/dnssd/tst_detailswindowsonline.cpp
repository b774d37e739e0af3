// The details windows of an amplifier found on the network: inside the private mDNS namespace
// of scripts/in-dnssd-ns.sh a simulated OCA Tovan is announced and found through the
// application's own remote library; the manager opens its device window and channel 1's
// window, a lock set at the amplifier reaches the channel window's Lock LED, and closing all
// windows gives back every polling reference they took.
#include "BoundedWait.h"
#include "ControllerFixture.h"
#include "DeviceRoadSupport.h"
#include "MonitoringProbe.h"
#include "SimProcess.h"
#include "TeskGuiTest.h"

#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/interface.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "Graphics/Items/controlData.h"
#include "Gui/CGuiInterface.h"
#include "Gui/DetailsViews/AChannelDetailsPage.h"
#include "Gui/DetailsViews/ADetailsWidget.h"
#include "Gui/DetailsViews/CDetailsWidgetManager.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CRemId.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace P7742;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {

constexpr int kFoundMs = 30000;
constexpr int kValueMs = 10000;

// The OCA network's interface opened and the application online; the reason when not.
QString goOnlineOverOca(Controller::AController *c)
{
    QString oca;
    c->onScanInterfaces();
    const bool found = waitUntil(
        [&] {
            oca = interfaceRecord(c, [](const DataModel::CInterfaceRecord::Info &info) {
                return info.name == QLatin1String("OCA") || info.type == QLatin1String("OCA");
            });
            return !oca.isEmpty();
        },
        kFoundMs);
    if (!found)
        return QStringLiteral("no OCA interface");
    c->onRequestInterfaceOpenChange(oca, true);
    if (!waitUntil([&] { return c->checkForValidInterface() == 0; }, kValueMs))
        return QStringLiteral("no usable interface");
    c->onRequestAppOnlineModeChange(AOOM_Online);
    return appOnlineMode == AOOM_Online ? QString() : QStringLiteral("not online");
}

int channelCount(Controller::AController *c, quint16 id)
{
    DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_ChannelCount);
    device.setDeviceId(id);
    if (id == 0 || !c->getRecord(&device))
        return -1;
    for (int channel = 1; channel <= device.channelCount(); ++channel) {
        DataModel::CDeviceChannelRecord record(DataModel::CDeviceChannelRecord::M_Flags);
        record.setDeviceChannelId(CDeviceChannelKey(id, channel));
        if (!c->getRecord(&record))
            return -1;
    }
    return device.channelCount();
}

} // namespace

class TestDetailsWindowsOnline : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qgetenv("TESK_DNSSD_NETNS") != "1")
            m_skip = QStringLiteral("Needs the private mDNS daemon of scripts/in-dnssd-ns.sh");
        else
            m_skip = SimProcess::missingOcaDevice();
    }
    void lockReachesTheChannelWindow();

private:
    QString m_skip;
};

void TestDetailsWindowsOnline::lockReachesTheChannelWindow()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    // This run's own serial numbers: the daemon may still announce an earlier run's.
    const QString serials = QString::number(6000000 + (QCoreApplication::applicationPid() % 100000) * 10);
    SimProcess amp(SimProcess::ocaDevice(),
                   SimProcess::ampArguments(QStringLiteral("Tovan"), QStringLiteral("1.05"), 1, true)
                       + QStringList({ QStringLiteral("--serial-base"), serials, QStringLiteral("--db"),
                                       SimProcess::besideTheTest(QStringLiteral("qvRemLib.db3")),
                                       QStringLiteral("--all-interfaces") }));
    QVERIFY2(amp.start(), qPrintable(amp.description()));

    // The real controller and data model on a temporary project, with the application's own
    // remote library, behind the real GUI facade.
    ControllerFixture::Options options;
    options.realRemoteLibrary = true;
    options.makeGui = [] { return std::make_unique<GUI::CGuiInterface>(); };
    ControllerFixture f(options);
    CApplication::instance()->installGuiInterface(f.facade.get());
    Controller::AController *c = f.controller.get();
    const QString online = goOnlineOverOca(c);
    QVERIFY2(online.isEmpty(), qPrintable(online));
    Controller::CDeviceManager *devices = c->deviceManager();
    quint16 tovan = 0;
    QVERIFY2(waitUntil(
                 [&] {
                     tovan = devices->deviceId(CRemId(1, 5));
                     return channelCount(c, tovan) == 4;
                 },
                 kFoundMs),
             "the Tovan at 1.05 was not found with its four channels");

    const CDevicePropertyKey lock(tovan, 0, QStringLiteral("Status_LockMode"));
    const CDevicePropertyKey error(tovan, 0, QStringLiteral("Error_GnrlErr"));
    auto counts = [&] { return MonitoringProbe::counts(*c, lock) + ' ' + MonitoringProbe::counts(*c, error); };
    const QString before = counts();
    {
        GUI::DetailsViews::CDetailsWidgetManager manager;
        QObject::connect(f.facade.get(), &Controller::AGuiInterface::dataChanged, &manager,
                         &GUI::DetailsViews::CDetailsWidgetManager::onDataChanged);
        GUI::CDeviceDetailsViewDefinition device;
        QVERIFY(devices->deviceDetailsViewDefinition(CDeviceKey(tovan), device));
        GUI::CChannelDetailsViewDefinition channel;
        QVERIFY(devices->channelDetailsViewDefinition(CDeviceChannelKey(tovan, 1), channel));
        manager.append(&device, 0, nullptr);
        manager.append(&channel, 0, nullptr);
        manager.show(quorvel::CoreLib::DataTypes::CKey());
        QCOMPARE(manager.list().size(), 2);
        GUI::DetailsViews::ADetailsWidget *window = manager.find(CDeviceChannelKey(tovan, 1));
        QVERIFY(window);
        QVERIFY(!window->windowTitle().isEmpty());
        auto *general = qobject_cast<GUI::DetailsViews::AChannelDetailsPage *>(window->page(8));
        QVERIFY(general);
        QCoreApplication::sendPostedEvents(general, QEvent::Polish);
        const QList<quorvel::Gui::Graphics::Items::CControlData *> leds =
            general->remoteScene()->itemList().itemsByKey(lock.toString());
        QCOMPARE(leds.size(), 1);
        QVERIFY(counts() != before);

        // Locked at the amplifier, then unlocked: the LED follows each time (a value the
        // amplifier holds already is not reported again, so the first step may take the other
        // value first).
        const QString prefix = QStringLiteral("Status_LockMode 0 0 ");
        for (int value : { 1, 0 }) {
            QElapsedTimer resend;
            const bool reached = waitUntil(
                [&] {
                    if (!resend.isValid() || resend.elapsed() > 1000) {
                        amp.set(1, prefix + QString::number(1 - value));
                        amp.set(1, prefix + QString::number(value));
                        resend.start();
                    }
                    return leds.first()->remoteValue(lock.toString()).toInt() == value
                        && leds.first()->remoteValue(lock.toString()).isValid();
                },
                kValueMs);
            QVERIFY2(reached, qPrintable(QStringLiteral("lock %1: LED shows %2")
                                             .arg(value)
                                             .arg(leds.first()->remoteValue(lock.toString()).toString())));
        }

        manager.saveAndCloseAll();
        QCOMPARE(manager.list().size(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(counts(), before);
    }
    CApplication::instance()->installGuiInterface(nullptr);
    c->onRequestAppOnlineModeChange(AOOM_Offline);
    QVERIFY(amp.stop());
}

TESK_GUI_TEST_MAIN(TestDetailsWindowsOnline)
#include "tst_detailswindowsonline.moc"

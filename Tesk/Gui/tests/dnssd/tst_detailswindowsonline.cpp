// The details windows of an amplifier found on the network: inside the private mDNS namespace
// of scripts/in-dnssd-ns.sh a simulated OCA Tovan is announced and found through the
// application's own remote library; the manager opens its device window and channel 1's
// window, a lock set at the amplifier reaches the channel window's Lock LED, closing all
// windows gives back every polling reference they took, and the windows' controls, operated
// with the mouse and the keyboard, write to the amplifier (read back there).
#include "BoundedWait.h"
#include "ControllerFixture.h"
#include "DeviceRoadSupport.h"
#include "MonitoringProbe.h"
#include "OnlinePageSupport.h"
#include "SimProcess.h"
#include "GuiTestSupport.h"
#include "TeskGuiTest.h"

#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/interface.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "Controller/CRemoteManager.h"
#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsDigital.h"
#include "Graphics/Items/graphicsProxyDigital.h"
#include "Gui/CGuiInterface.h"
#include "Gui/DetailsViews/AChannelDetailsPage.h"
#include "Gui/DetailsViews/ADetailsWidget.h"
#include "Gui/DetailsViews/CDetailsWidgetManager.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CRemId.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>

using namespace P7742;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CRemId;

using namespace onlinePages;

class TestDetailsWindowsOnline : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void lockReachesTheChannelWindow();
    void controlsWriteToTheAmplifier();
    void pagesShowTheirTextsWhole();

private:
    // The manager follows the controller's notices and opens the Tovan's device window and
    // channel 1's window; false when a definition is missing.
    bool openWindows(GUI::DetailsViews::CDetailsWidgetManager &manager);

    QString m_skip;
    OnlineTovan m_rig;
};

void TestDetailsWindowsOnline::initTestCase()
{
    m_skip = missingRig();
    if (m_skip.isEmpty()) {
        const QString failed = m_rig.start(5, 6000000);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
}

void TestDetailsWindowsOnline::cleanupTestCase()
{
    QVERIFY(m_rig.stop());
}

bool TestDetailsWindowsOnline::openWindows(GUI::DetailsViews::CDetailsWidgetManager &manager)
{
    Controller::CDeviceManager *devices = m_rig.fixture->controller->deviceManager();
    QObject::connect(m_rig.fixture->facade.get(), &Controller::AGuiInterface::dataChanged, &manager,
                     &GUI::DetailsViews::CDetailsWidgetManager::onDataChanged);
    GUI::CDeviceDetailsViewDefinition device;
    GUI::CChannelDetailsViewDefinition channel;
    if (!devices->deviceDetailsViewDefinition(CDeviceKey(m_rig.device), device)
        || !devices->channelDetailsViewDefinition(CDeviceChannelKey(m_rig.device, 1), channel))
        return false;
    manager.append(&device, 0, nullptr);
    manager.append(&channel, 0, nullptr);
    manager.show(quorvel::CoreLib::DataTypes::CKey());
    return true;
}

void TestDetailsWindowsOnline::lockReachesTheChannelWindow()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QVERIFY(m_rig.device != 0);
    Controller::AController *c = m_rig.fixture->controller.get();
    const quint16 tovan = m_rig.device;
    SimProcess &amp = *m_rig.amp;
    const CDevicePropertyKey lock(tovan, 0, QStringLiteral("Status_LockMode"));
    const CDevicePropertyKey error(tovan, 0, QStringLiteral("Error_GnrlErr"));
    auto counts = [&] { return MonitoringProbe::counts(*c, lock) + ' ' + MonitoringProbe::counts(*c, error); };
    const QString before = counts();
    {
        GUI::DetailsViews::CDetailsWidgetManager manager;
        QVERIFY(openWindows(manager));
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
}

// In Tuning mode, as the main window wires the manager: a gain on the device window's Input
// gain page stepped up with the keyboard and a mute on the channel window's General page
// clicked with the mouse each land at the amplifier, and the page follows what it holds.
void TestDetailsWindowsOnline::controlsWriteToTheAmplifier()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QVERIFY(m_rig.device != 0);
    using quorvel::Gui::Graphics::Items::CControlData;
    using quorvel::Gui::Graphics::Items::CGraphicsDigital;
    Controller::AController *c = m_rig.fixture->controller.get();
    const ApplicationOperationMode mode = appOpMode;
    appOpMode = AOM_Rehearse;
    SimProcess &amp = *m_rig.amp;

    GUI::DetailsViews::CDetailsWidgetManager manager;
    Controller::CRemoteManager *remote = c->remoteManager();
    QObject::connect(&manager, &GUI::DetailsViews::CDetailsWidgetManager::tryAction, remote,
                     &Controller::CRemoteManager::remoteTryAction, Qt::DirectConnection);
    QObject::connect(&manager, &GUI::DetailsViews::CDetailsWidgetManager::action, remote,
                     &Controller::CRemoteManager::remoteAction, Qt::DirectConnection);
    QVERIFY(openWindows(manager));

    // Input gain A1, one step up with the Up key in its entry field (opened by the pointer).
    GUI::DetailsViews::ADetailsPage *gainPage = currentPage(manager.find(CDeviceKey(m_rig.device)), GUI::DDVP_InputGain);
    QVERIFY(gainPage);
    CDevicePropertyKey gainKey(m_rig.device, 0, QStringLiteral("Input_Analog_Gain"));
    gainKey.setRecordNumber(1);
    auto *gain = dynamic_cast<CGraphicsDigital *>(itemOf(gainPage, gainKey));
    QVERIFY(gain);
    QVERIFY(waitUntil([&] { return valueRead(gain); }, kValueMs));
    const double gainBefore = amp.get(1, QStringLiteral("Input_Analog_Gain"), 0, 1).toDouble();
    QCOMPARE(gain->remoteValue(QVariant()).toDouble(), gainBefore);
    // The pointer moved onto the item.
    hover(gainPage, viewPoint(gainPage, gain));
    QVERIFY(waitUntil([&] { return gain->entryField() != nullptr; }, kValueMs));
    // The wheel over the field, not clicked into, changes nothing: three notches.
    for (int notch = 0; notch < 3; ++notch)
        quorvel::Gui::Test::userWheel(gainPage->viewport(), viewPoint(gainPage, gain), 120);
    QCOMPARE(gain->remoteValue(QVariant()).toDouble(), gainBefore);
    QVERIFY(!gain->entryField()->spinBox()->hasFocus());
    const double step = gain->entryField()->spinBox()->singleStep();
    QTest::keyClick(gain->entryField()->spinBox(), Qt::Key_Up);
    const double gainShown = gain->remoteValue(QVariant()).toDouble();
    QVERIFY2(qAbs(gainShown - (gainBefore + step)) < step / 10, qPrintable(QString::number(gainShown)));
    QString atAmp;
    QVERIFY2(waitUntil(
                 [&] {
                     atAmp = amp.get(1, QStringLiteral("Input_Analog_Gain"), 0, 1);
                     return qFuzzyCompare(atAmp.toDouble(), gainShown);
                 },
                 kValueMs),
             qPrintable(QStringLiteral("the amplifier holds %1, the page shows %2").arg(atAmp).arg(gainShown)));

    // Channel A's mute, clicked with the mouse.
    GUI::DetailsViews::ADetailsPage *general =
        currentPage(manager.find(CDeviceChannelKey(m_rig.device, 1)), GUI::CDVP_General);
    QVERIFY(general);
    const CDevicePropertyKey muteKey(m_rig.device, 1, QStringLiteral("Config_Mute"));
    CControlData *mute = itemOf(general, muteKey);
    QVERIFY(mute);
    QVERIFY(waitUntil([&] { return valueRead(mute); }, kValueMs));
    const int muteBefore = amp.get(1, QStringLiteral("Config_Mute"), 1, 0).toInt();
    QTest::mouseClick(general->viewport(), Qt::LeftButton, {}, viewPoint(general, mute));
    QVERIFY2(waitUntil([&] { return amp.get(1, QStringLiteral("Config_Mute"), 1, 0).toInt() == 1 - muteBefore; },
                       kValueMs),
             qPrintable(QStringLiteral("mute stays %1 at the amplifier").arg(muteBefore)));
    QCOMPARE(mute->remoteValue(QVariant()).toInt(), 1 - muteBefore);
    // Back as it was, for the other cases.
    QTest::mouseClick(general->viewport(), Qt::LeftButton, {}, viewPoint(general, mute));
    QVERIFY(waitUntil([&] { return amp.get(1, QStringLiteral("Config_Mute"), 1, 0).toInt() == muteBefore; }, kValueMs));

    // Diagnostics' "Clear error", clicked: the acknowledgement reaches the amplifier.
    GUI::DetailsViews::ADetailsPage *diagnostics =
        currentPage(manager.find(CDeviceChannelKey(m_rig.device, 1)), GUI::CDVP_Diagnostics);
    QVERIFY(diagnostics);
    CControlData *clear = itemOf(diagnostics, CDevicePropertyKey(m_rig.device, 1, QStringLiteral("ChErr_Acknowledge")));
    QVERIFY(clear);
    QVERIFY(waitUntil([&] { return valueRead(clear); }, kValueMs));
    QVERIFY(amp.set(1, QStringLiteral("ChErr_Acknowledge 1 0 0")));
    QTest::mouseClick(diagnostics->viewport(), Qt::LeftButton, {}, viewPoint(diagnostics, clear));
    QString acknowledged;
    QVERIFY2(waitUntil(
                 [&] {
                     acknowledged = amp.get(1, QStringLiteral("ChErr_Acknowledge"), 1, 0);
                     return acknowledged.toInt() == 1;
                 },
                 kValueMs),
             qPrintable(QStringLiteral("ChErr_Acknowledge %1 at the amplifier").arg(acknowledged)));

    manager.saveAndCloseAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    appOpMode = mode;
}

// Every tab of both windows, filled from the amplifier: no text elided or cut (the header
// bars' buttons among them). Each window is kept as "details-<window>-<page id>.png" in the
// folder "details-shots" beside the test program, to look at.
void TestDetailsWindowsOnline::pagesShowTheirTextsWhole()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QVERIFY(m_rig.device != 0);
    GUI::DetailsViews::CDetailsWidgetManager manager;
    QVERIFY(openWindows(manager));
    QStringList faults;
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/details-shots"));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    const struct { const char *name; GUI::DetailsViews::ADetailsWidget *window; } windows[] = {
        { "device", manager.find(CDeviceKey(m_rig.device)) },
        { "channel", manager.find(CDeviceChannelKey(m_rig.device, 1)) },
    };
    for (const auto &w : windows) {
        QVERIFY(w.window);
        QTabWidget *tabs = w.window->tabWidget();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            auto *page = qobject_cast<GUI::DetailsViews::ADetailsPage *>(tabs->widget(tab));
            if (!page || !tabs->isTabEnabled(tab))
                continue;
            tabs->setCurrentIndex(tab);
            QCoreApplication::sendPostedEvents(page, QEvent::Polish);
            // The page's values read (an item the amplifier never answers keeps it waiting the
            // whole bound, which the check below does not mind).
            waitUntil(
                [page] {
                    const auto items = page->remoteScene()->itemList().items();
                    return std::none_of(items.begin(), items.end(), [](quorvel::Gui::Graphics::Items::CControlData *item) {
                        return CDevicePropertyKey(item->functionKey()).isValid() && (item->state() & quorvel::Gui::SF_NotRead);
                    });
                },
                2000);
            const QString name = QStringLiteral("details-%1-%2").arg(QLatin1String(w.name)).arg(page->pageId());
            w.window->grab().save(shots.filePath(name + QStringLiteral(".png")));
            for (const QString &fault : quorvel::Gui::Test::widgetTextFaults(page))
                faults << name + QStringLiteral(": ") + fault;
        }
    }
    manager.saveAndCloseAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

TESK_GUI_TEST_MAIN(TestDetailsWindowsOnline)
#include "tst_detailswindowsonline.moc"

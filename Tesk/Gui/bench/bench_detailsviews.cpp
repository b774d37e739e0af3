// The details windows' two costs, not pass/fail:
// - opening: a channel window and a device window of the working project's Tovan built,
//   polished and closed again (time and record reads per pair), against creating the same
//   number of unbound items in a plain scene in the same run;
// - notices: one channel window with every tab built taking 1,000 device-property notices
//   a second through the manager (share of one core), against the same notices to an empty
//   slot.
// - the input monitoring page of the four-channel family (about 90 bound items): its first
//   polish, and one tab switch to it and away (every key into the monitoring and out
//   again), time and record reads, against creating the same number of unbound items.
// Usage: tesk-detailsviews-bench [--opens N] [--seconds S]   (defaults 30 and 3)
#include "FakeRemoteModule.h"
#include "ProjectFixture.h"
#include "Gui/bench/BenchMeasures.h"
#include "Gui/bench/GuiBenchApplication.h"

#include "CRemoteDriver.h"
#include "Controller/CDeviceManager.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "Gui/DetailsViews/ADetailsPage.h"
#include "Gui/DetailsViews/ADetailsWidget.h"
#include "Gui/DetailsViews/CDetailsWidgetManager.h"
#include "Gui/DetailsViews/CDeviceDetailsPageIMLx.h"
#include "DetailsViews/CPageInfo.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QTabWidget>

#include <cstdio>

using namespace P7742;
using GUI::DetailsViews::ADetailsPage;
using GUI::DetailsViews::ADetailsWidget;
using GUI::DetailsViews::CDetailsWidgetManager;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

class Emitter : public QObject
{
    Q_OBJECT

signals:
    void changed(P7742::DataType type, QVariant id, qulonglong changes, QVariant v);
};

// The functions of the device bar's LEDs, offered by both scripted modules.
void offerBarFunctions(ProjectFixture &p)
{
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(p.gui().base().can),
                                      static_cast<FakeRemoteModule *>(p.gui().base().oca) }) {
        for (const char *name : { "Status_LockMode", "Error_GnrlErr", "Status_PwrOk" })
            module->answers.insert(QStringLiteral("controlFunctionInfo.") + QLatin1String(name), QVariantList({ 8, -1, 0 }));
    }
}

// Shows every tab of the window once, so that every page has built its items.
void buildEveryTab(ADetailsWidget *window)
{
    QTabWidget *tabs = window->tabWidget();
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }
    if (tabs)
        tabs->setCurrentIndex(0);
    QCoreApplication::processEvents();
}

int itemsOf(const ADetailsWidget *window)
{
    int items = 0;
    for (const ADetailsPage *page : window->findChildren<ADetailsPage *>())
        items += page->remoteScene()->itemList().items().size();
    return items;
}

void opening(ProjectFixture &p, int opens)
{
    GUI::CDeviceDetailsViewDefinition device;
    GUI::CChannelDetailsViewDefinition channel;
    Controller::CDeviceManager *devices = p.controller().deviceManager();
    if (!devices->deviceDetailsViewDefinition(CDeviceKey(p.tovan), device)
        || !devices->channelDetailsViewDefinition(CDeviceChannelKey(p.tovan, 1), channel)) {
        std::printf("opening: no definitions for the Tovan\n");
        return;
    }
    CDetailsWidgetManager manager;
    int items = 0;
    const int readsBefore = p.controller().reads;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < opens; ++i) {
        manager.append(&device, 0, nullptr);
        manager.append(&channel, 0, nullptr);
        manager.show(quorvel::CoreLib::DataTypes::CKey());
        QCoreApplication::processEvents(); // the pages build on polish
        if (i == 0)
            items = itemsOf(manager.find(CDeviceKey(p.tovan))) + itemsOf(manager.find(CDeviceChannelKey(p.tovan, 1)));
        manager.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const qint64 windows = clock.nsecsElapsed();
    const int reads = p.controller().reads - readsBefore;

    clock.restart();
    for (int i = 0; i < opens; ++i) {
        QGraphicsScene scene;
        addUnboundItems(scene, items);
    }
    const qint64 plain = clock.nsecsElapsed();
    std::printf("opening: %d times a channel and a device window (%d items between them)\n", opens, items);
    std::printf("  both windows              %8.2f ms per pair, %d record reads per pair\n", windows / 1e6 / opens,
                opens > 0 ? reads / opens : 0);
    std::printf("  unbound items in a scene  %8.2f ms per pair\n", plain / 1e6 / opens);
    std::printf("  ratio                     %8.1f\n", plain > 0 ? double(windows) / double(plain) : 0.0);
}

void notices(ProjectFixture &p, int seconds)
{
    GUI::CChannelDetailsViewDefinition channel;
    if (!p.controller().deviceManager()->channelDetailsViewDefinition(CDeviceChannelKey(p.tovan, 1), channel)) {
        std::printf("notices: no definition for the Tovan's channel 1\n");
        return;
    }
    CDetailsWidgetManager manager;
    manager.append(&channel, 0, nullptr);
    manager.show(quorvel::CoreLib::DataTypes::CKey());
    ADetailsWidget *window = manager.find(CDeviceChannelKey(p.tovan, 1));
    buildEveryTab(window);
    const QVariant lock(CDevicePropertyKey(p.tovan, 0, QStringLiteral("Status_LockMode")).toString());
    const double windowShare = benchCpuShare(seconds, [&](int) {
        manager.onDataChanged(DT_DeviceProperty, lock, 0x100000, QVariant());
    });
    Emitter emitter;
    int calls = 0;
    QObject::connect(&emitter, &Emitter::changed, &emitter, [&calls](DataType, QVariant, qulonglong, QVariant) { ++calls; });
    const double emptyShare = benchCpuShare(seconds, [&](int) { emit emitter.changed(DT_DeviceProperty, lock, 0x100000, QVariant()); });
    std::printf("notices: 1000 device-property notices a second for %d s (%d tabs built)\n", seconds,
                window->tabWidget() ? window->tabWidget()->count() : 0);
    std::printf("  one window, every tab     %6.1f %% of a core\n", windowShare * 100);
    std::printf("  an empty slot             %6.1f %% of a core\n", emptyShare * 100);
    manager.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The input monitoring page of the Tovan: build on polish, monitor in and out once each.
void inputMonitoring(ProjectFixture &p, int opens)
{
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(p.gui().base().can),
                                      static_cast<FakeRemoteModule *>(p.gui().base().oca) }) {
        for (const char *kind : { "Analog", "Digital" }) {
            for (const char *name : { "Mode", "Enable", "Err", "NotchOut", "DetectionTime", "Freq", "Q", "Threshold",
                                      "Voltage", "Level", "PSP" })
                module->answers.insert(QStringLiteral("controlFunctionInfo.InputMonitoring_%1_%2")
                                           .arg(QLatin1String(kind), QLatin1String(name)),
                                       QVariantList({ 3, -1, 0 }));
        }
        for (const char *name : { "Input_Digital_Lock", "Input_Digital_NvDataPri", "Input_Digital_NvDataSec" })
            module->answers.insert(QStringLiteral("controlFunctionInfo.") + QLatin1String(name), QVariantList({ 8, -1, 0 }));
        module->answers.insert(QStringLiteral("isDevicePropertySupported"), true);
    }
    GUI::CDeviceDetailsViewDefinition definition{CDeviceKey(p.tovan)};
    definition.setDeviceType(quorvel::CoreLib::DeviceType::Tovan);
    definition.hideDetailsButtons();
    GUI::CPageInfo info(GUI::CPageInfo::PT_Device);
    info.setPageId(GUI::DeviceDetailsViewPageID(19));
    info.setTargetKey(CDeviceKey(p.tovan));
    int items = 0;
    int keys = 0;
    qint64 polish = 0;
    qint64 switching = 0;
    int polishReads = 0;
    int switchReads = 0;
    QElapsedTimer clock;
    for (int i = 0; i < opens; ++i) {
        GUI::DetailsViews::CDeviceDetailsPageIMLx page(nullptr, &definition, info);
        int reads = p.controller().reads;
        clock.start();
        QEvent event(QEvent::Polish);
        QCoreApplication::sendEvent(&page, &event);
        polish += clock.nsecsElapsed();
        polishReads += p.controller().reads - reads;
        items = page.remoteScene()->itemList().items().size();
        reads = p.controller().reads;
        clock.restart();
        page.monitorItems(true, &keys);
        page.monitorItems(false);
        switching += clock.nsecsElapsed();
        switchReads += p.controller().reads - reads;
    }
    clock.restart();
    for (int i = 0; i < opens; ++i) {
        QGraphicsScene scene;
        addUnboundItems(scene, items);
    }
    const qint64 plain = clock.nsecsElapsed();
    const int n = qMax(1, opens);
    std::printf("input monitoring page: %d times (%d items, %d keys monitored)\n", opens, items, keys);
    std::printf("  first polish              %8.2f ms, %d record reads\n", polish / 1e6 / n, polishReads / n);
    std::printf("  tab switch in and out     %8.2f ms, %d record reads\n", switching / 1e6 / n, switchReads / n);
    std::printf("  unbound items in a scene  %8.2f ms\n", plain / 1e6 / n);
}

} // namespace

int main(int argc, char **argv)
{
    GuiBenchApplication app(argc, argv);
    const int opens = GuiBenchApplication::countOption("--opens", 30);
    const int seconds = GuiBenchApplication::countOption("--seconds", 3);
    quorvel::RemLib::RemoteDriver::CRemoteDriver driver;
    ProjectFixture p(&driver);
    offerBarFunctions(p);
    opening(p, opens);
    notices(p, seconds);
    inputMonitoring(p, opens);
    return 0;
}

#include "bench_detailsviews.moc"

// The details windows' two costs, not pass/fail:
// - opening: a channel window and a device window of the working project's Tovan built,
//   polished and closed again (time and record reads per pair), against creating the same
//   number of unbound items in a plain scene in the same run;
// - notices: one channel window with every tab built taking 1,000 device-property notices
//   a second through the manager (share of one core), against the same notices to an empty
//   slot.
// Usage: tesk-detailsviews-bench [--opens N] [--seconds S]   (defaults 30 and 3)
#include "FakeRemoteModule.h"
#include "ProjectFixture.h"
#include "Gui/bench/GuiBenchApplication.h"

#include "CRemoteDriver.h"
#include "Controller/CDeviceManager.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "Graphics/Items/controlData.h"
#include "Gui/DetailsViews/ADetailsPage.h"
#include "Gui/DetailsViews/ADetailsWidget.h"
#include "Gui/DetailsViews/CDetailsWidgetManager.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "types/RemoteControlTypes.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGraphicsScene>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <ctime>

using namespace P7742;
using GUI::DetailsViews::ADetailsPage;
using GUI::DetailsViews::ADetailsWidget;
using GUI::DetailsViews::CDetailsWidgetManager;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::Gui::Graphics::Items::CControlData;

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
        for (int n = 0; n < items; ++n) {
            CControlData *item = CControlData::createItem(quorvel::Gui::RCT_Led, nullptr);
            if (item && item->graphicsItem())
                scene.addItem(item->graphicsItem());
            else
                delete item;
        }
    }
    const qint64 plain = clock.nsecsElapsed();
    std::printf("opening: %d times a channel and a device window (%d items between them)\n", opens, items);
    std::printf("  both windows              %8.2f ms per pair, %d record reads per pair\n", windows / 1e6 / opens,
                opens > 0 ? reads / opens : 0);
    std::printf("  unbound items in a scene  %8.2f ms per pair\n", plain / 1e6 / opens);
    std::printf("  ratio                     %8.1f\n", plain > 0 ? double(windows) / double(plain) : 0.0);
}

// Sends 1,000 notices a second for the seconds given through send; the process's CPU time
// over the wall time.
template<typename Send>
double cpuShare(int seconds, Send send)
{
    const std::clock_t cpuStart = std::clock();
    QElapsedTimer wall;
    wall.start();
    int sent = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const int due = int(wall.elapsed()); // one notice per millisecond
        for (; sent < due; ++sent)
            send(sent);
    });
    tick.start();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    tick.stop();
    const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    return cpu / (wall.nsecsElapsed() / 1e9);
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
    const double windowShare = cpuShare(seconds, [&](int) {
        manager.onDataChanged(DT_DeviceProperty, lock, 0x100000, QVariant());
    });
    Emitter emitter;
    int calls = 0;
    QObject::connect(&emitter, &Emitter::changed, &emitter, [&calls](DataType, QVariant, qulonglong, QVariant) { ++calls; });
    const double emptyShare = cpuShare(seconds, [&](int) { emit emitter.changed(DT_DeviceProperty, lock, 0x100000, QVariant()); });
    std::printf("notices: 1000 device-property notices a second for %d s (%d tabs built)\n", seconds,
                window->tabWidget() ? window->tabWidget()->count() : 0);
    std::printf("  one window, every tab     %6.1f %% of a core\n", windowShare * 100);
    std::printf("  an empty slot             %6.1f %% of a core\n", emptyShare * 100);
    manager.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    return 0;
}

#include "bench_detailsviews.moc"

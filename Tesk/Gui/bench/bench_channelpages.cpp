// The channel pages' two costs, not pass/fail:
// - first polish: each channel page (General to Diagnostics) of the working project's Tovan
//   and of a Kelo made and polished (time and record reads per page), against creating the
//   same number of unbound items in a plain scene in the same run;
// - EQ band flags: the Tovan's family EQ page taking 1,000 loaded-flag changes of its bands a
//   second (share of one core), against the same record writes without the page.
// Usage: tesk-channelpages-bench [--builds N] [--seconds S]   (defaults 20 and 3)
#include "ChannelPageFunctions.h"
#include "DeviceFleet.h"
#include "ProjectFixture.h"
#include "Gui/bench/BenchMeasures.h"
#include "Gui/bench/GuiBenchApplication.h"

#include "CRemoteDriver.h"
#include "Controller/CDeviceManager.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CPageInfo.h"
#include "Graphics/Items/graphicsEqControl.h"
#include "Gui/DetailsViews/AChannelDetailsPage.h"
#include "Gui/DetailsViews/CChannelDetailsPageEq.h"
#include "Gui/DetailsViews/CChannelDetailsWidget.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/DeviceType.h"

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QMetaObject>

#include <cstdio>
#include <memory>

using namespace P7742;
using GUI::DetailsViews::AChannelDetailsPage;
using GUI::DetailsViews::CChannelDetailsPageEq;
using GUI::DetailsViews::CChannelDetailsWidget;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;

namespace {

// A loudspeaker setup of the shipping driver for the Kelo (its filters are in use).
constexpr quint16 kKeloSetup = 7;

struct PageRow
{
    int pageId;
    const char *name;
};
constexpr PageRow kPages[] = { { 8, "General" },          { 9, "EQ" },    { 10, "Levels" },
                               { 11, "Frequency gen." }, { 12, "Load mon." }, { 13, "Stavik" },
                               { 14, "Diagnostics" } };

std::unique_ptr<AChannelDetailsPage> makePage(GUI::CChannelDetailsViewDefinition &definition, int pageId)
{
    const CChannelDetailsWidget::PageMaker maker =
        CChannelDetailsWidget::pageMaker(pageId, definition.deviceType(), definition.isTVSetup());
    if (!maker)
        return nullptr;
    GUI::CPageInfo info(GUI::CPageInfo::PT_Channel);
    info.setPageId(GUI::ChannelDetailsViewPageID(pageId));
    info.setTargetKey(definition.targetKey());
    std::unique_ptr<AChannelDetailsPage> page(maker(nullptr, &definition, info));
    if (page)
        page->ensurePolished(); // the General pages build here, the others in the constructor
    return page;
}

void firstPolish(DeviceFleet &fleet, const char *model, const CDeviceChannelKey &channel, ProjectFixture &p, int builds)
{
    GUI::CChannelDetailsViewDefinition definition;
    if (!p.controller().deviceManager()->channelDetailsViewDefinition(channel, definition)) {
        std::printf("first polish: no definition for the %s's channel %d\n", model, channel.channelNumber());
        return;
    }
    std::printf("first polish on the %s's channel %d, %d times each\n", model, channel.channelNumber(), builds);
    std::printf("  %-16s %6s %10s %8s %12s %7s\n", "page", "items", "ms/page", "reads", "unbound ms", "ratio");
    for (const PageRow &row : kPages) {
        qint64 pages = 0;
        qint64 plain = 0;
        int items = 0;
        int reads = 0;
        for (int i = 0; i < builds; ++i) {
            fleet.resetReads();
            QElapsedTimer clock;
            clock.start();
            std::unique_ptr<AChannelDetailsPage> page = makePage(definition, row.pageId);
            pages += clock.nsecsElapsed();
            reads += fleet.reads();
            if (page)
                items = page->remoteScene()->itemList().items().size();
            page.reset();
            QGraphicsScene scene;
            clock.restart();
            addUnboundItems(scene, items);
            plain += clock.nsecsElapsed();
        }
        std::printf("  %-16s %6d %10.3f %8d %12.3f %7.1f\n", row.name, items, pages / 1e6 / builds, reads / builds,
                    plain / 1e6 / builds, plain > 0 ? double(pages) / double(plain) : 0.0);
    }
}

void eqBandFlags(ProjectFixture &p, int seconds)
{
    GUI::CChannelDetailsViewDefinition definition;
    if (!p.controller().deviceManager()->channelDetailsViewDefinition(CDeviceChannelKey(p.tovan, 1), definition)) {
        std::printf("EQ band flags: no definition for the Tovan's channel 1\n");
        return;
    }
    std::unique_ptr<AChannelDetailsPage> built = makePage(definition, 9);
    auto *page = qobject_cast<CChannelDetailsPageEq *>(built.get());
    if (!page || !page->eqControl1() || !page->eqControl2()) {
        std::printf("EQ band flags: the Tovan's EQ page has no EQ controls\n");
        return;
    }
    int processed = 0;
    page->monitorItems(true, &processed);
    // The page takes its controls' band keys when their function keys arrive.
    QMetaObject::invokeMethod(page, "onFunctionKeysChanged", Q_ARG(qulonglong, page->eqControl1()->uniqueId()));
    QMetaObject::invokeMethod(page, "onFunctionKeysChanged", Q_ARG(qulonglong, page->eqControl2()->uniqueId()));
    const QStringList bands = page->eq1Flags().keys() + page->eq2Flags().keys();
    if (bands.isEmpty()) {
        std::printf("EQ band flags: no band keys on the Tovan's EQ page\n");
        return;
    }
    DataModel::CProjectDataSet &set = p.controller().currentProject()->dataSet();
    // Change n: band n flips its loaded flag (every band read once per two rounds).
    auto write = [&](int n) {
        const QString &key = bands.at(n % bands.size());
        DataModel::CDevicePropertyRecord flags(DataModel::CDevicePropertyRecord::M_Flags);
        flags.setUniqueId(key);
        p.controller().getRecord(&flags);
        DataModel::CDevicePropertyRecord change;
        change.setValidMembers(0);
        change.setFlags(flags.flags() ^ DataModel::DevicePropertyFlags(DataModel::DPF_Loaded));
        set.setRecord(key, &change, nullptr, nullptr);
        return key;
    };
    const double withPage = benchCpuShare(seconds, [&](int n) {
        page->onDevicePropertyChanged(write(n), DataModel::CDevicePropertyRecord::M_Flags);
    });
    const double writesOnly = benchCpuShare(seconds, [&](int n) { write(n); });
    std::printf("EQ band flags: 1000 loaded-flag changes a second for %d s over %d band keys\n", seconds,
                int(bands.size()));
    std::printf("  family EQ page            %6.1f %% of a core\n", withPage * 100);
    std::printf("  the record writes alone   %6.1f %% of a core\n", writesOnly * 100);
    page->monitorItems(false, &processed);
}

} // namespace

int main(int argc, char **argv)
{
    GuiBenchApplication app(argc, argv);
    const int builds = GuiBenchApplication::countOption("--builds", 20);
    const int seconds = GuiBenchApplication::countOption("--seconds", 3);
    quorvel::RemLib::RemoteDriver::CRemoteDriver driver;
    ProjectFixture p(&driver);
    offerChannelPageFunctions(p);
    DeviceFleet fleet(p);
    const CDeviceChannelKey kelo(fleet.device(quorvel::CoreLib::DeviceType::Kelo), 1);
    p.setSpeakerSetup(kelo, kKeloSetup);
    firstPolish(fleet, "Tovan", CDeviceChannelKey(p.tovan, 1), p, builds);
    firstPolish(fleet, "Kelo", kelo, p, builds);
    eqBandFlags(p, seconds);
    return 0;
}

// The device manager's channel list, not pass/fail: 800 channels (200 four-channel
// amplifiers) taken into the project in one burst of channel notices (the table sorts once,
// on the next turn of the event loop); the sorts counted and the burst timed, against a
// QStandardItemModel in a QTableView with the same rows appended, re-sorted after every row
// and sorted once, in the same run.
// Usage: tesk-channeltabs-bench [--rounds N]   (default 3)
#include "GuiFixture.h"
#include "Gui/bench/GuiBenchApplication.h"

#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "Gui/Views/Tabs/CChannelsTab.h"
#include "Gui/Views/channelTable/CChannelTableModel.h"
#include "Gui/Views/channelTable/CChannelTableView.h"
#include "dataTypes/CDeviceChannelKey.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>
#include <memory>

using namespace P7742;
using namespace P7742::DataModel;
using P7742::GUI::Views::Tabs::ChannelsTabs::CChannelsTab;

namespace {

constexpr int kDevices = 200;
constexpr int kChannels = 4;

// Amplifiers 1 ... kDevices with four channels each, none of them in the project yet; their
// channel ids.
QStringList addChannels(GuiFixture &f)
{
    CCommonData *common = f.controller().currentProject()->dataSet().commonData();
    QStringList ids;
    for (int id = 1; id <= kDevices; ++id) {
        quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp %1").arg(id), quorvel::CoreLib::DeviceType::Pessa);
        info.remId = quorvel::CoreLib::DataTypes::CRemId(quint8(id / 63), quint8(1 + id % 63));
        DeviceReport report;
        report.channelCount = kChannels;
        common->addDevice(quint16(id), info, report);
        for (int channel = 1; channel <= kChannels; ++channel)
            ids << quorvel::CoreLib::DataTypes::CDeviceChannelKey(quint16(id), channel).toString();
    }
    return ids;
}

void setInProject(GuiFixture &f, const QStringList &ids, bool inProject)
{
    CCommonData *common = f.controller().currentProject()->dataSet().commonData();
    for (const QString &id : ids) {
        quorvel::CoreLib::DataTypes::CDeviceChannelKey key;
        key.fromString(id);
        auto *channel = const_cast<CDeviceChannel *>(common->deviceChannel(key));
        if (channel)
            channel->setFlags(inProject ? channel->flags() | DCF_InProject
                                        : channel->flags() & ~DeviceChannelFlags(DCF_InProject));
    }
}

struct Burst
{
    double ms = 0;
    int sorts = 0;
    int rows = 0;
};

// The channel list shown, then every channel announced as it joins the project.
Burst tabBurst(GuiFixture &f, const QStringList &ids)
{
    setInProject(f, ids, false);
    CChannelsTab tab;
    tab.resize(900, 600);
    tab.show();
    QCoreApplication::processEvents();
    Burst burst;
    QObject::connect(tab.tableModel(), &QAbstractItemModel::layoutChanged, [&burst] { ++burst.sorts; });
    setInProject(f, ids, true);
    QElapsedTimer clock;
    clock.start();
    for (const QString &id : ids)
        tab.onDataAdded(DT_DeviceChannel, QVariant(id), QVariant());
    QCoreApplication::processEvents();
    burst.ms = clock.nsecsElapsed() / 1e6;
    burst.rows = tab.tableModel()->rowCount();
    return burst;
}

// The same rows, texts read from the channel list's model, appended to a plain item model
// and re-sorted by the same column after each row, or once after the last.
Burst plainBurst(const CChannelsTab &source, bool sortEachRow)
{
    const QAbstractItemModel *model = source.tableModel();
    const int sortColumn = source.table()->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder order = source.table()->horizontalHeader()->sortIndicatorOrder();
    QStandardItemModel plain(0, model->columnCount());
    QTableView view;
    view.setModel(&plain);
    view.resize(900, 600);
    view.show();
    QCoreApplication::processEvents();
    Burst burst;
    QObject::connect(&plain, &QAbstractItemModel::layoutChanged, [&burst] { ++burst.sorts; });
    QElapsedTimer clock;
    clock.start();
    for (int row = 0; row < model->rowCount(); ++row) {
        QList<QStandardItem *> cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << new QStandardItem(model->index(row, column).data().toString());
        plain.appendRow(cells);
        if (sortEachRow)
            plain.sort(sortColumn, order);
    }
    if (!sortEachRow)
        plain.sort(sortColumn, order);
    QCoreApplication::processEvents();
    burst.ms = clock.nsecsElapsed() / 1e6;
    burst.rows = plain.rowCount();
    return burst;
}

} // namespace

int main(int argc, char **argv)
{
    GuiBenchApplication app(argc, argv);
    const int rounds = GuiBenchApplication::countOption("--rounds", 3);
    GuiFixture f;
    appOpMode = AOM_Edit;
    const QStringList ids = addChannels(f);
    std::printf("channel list: %d channel additions in a burst, %d rounds (ms per burst)\n", int(ids.size()), rounds);
    std::printf("  %-24s %9s %9s %9s\n", "", "rows", "sorts", "ms");
    for (int round = 0; round < rounds; ++round) {
        const Burst tab = tabBurst(f, ids);
        CChannelsTab reference;
        const Burst each = plainBurst(reference, true);
        const Burst once = plainBurst(reference, false);
        std::printf("  %-24s %9d %9d %9.1f\n", "channels tab", tab.rows, tab.sorts, tab.ms);
        std::printf("  %-24s %9d %9d %9.1f\n", "item model, sort per row", each.rows, each.sorts, each.ms);
        std::printf("  %-24s %9d %9d %9.1f\n", "item model, sort once", once.rows, once.sorts, once.ms);
    }
    return 0;
}

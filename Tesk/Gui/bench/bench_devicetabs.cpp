// The device manager's amplifier list entered, not pass/fail: 200 Tovans of 4 channels in the
// project (scripted devices on the shipping driver), the in-project list built and brought
// into use: the time until its last monitoring call reaches the modules and the record reads
// it took; against a QStandardItemModel in a QTableView with the same rows, filled and sorted
// in the same run. Then the burst of the same 200 amplifiers arriving one notice at a time
// (one re-sort each).
// Usage: tesk-devicetabs-bench [--devices N]   (default 200)
#include "ProjectFixture.h"
#include "TabTestSupport.h"
#include "Gui/bench/GuiBenchApplication.h"

#include "CRemoteDriver.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "Gui/Views/Tabs/CDevicesTabInProject.h"
#include "Gui/Views/deviceTable/CDeviceTableView.h"
#include "Gui/Views/deviceTable/CDevicesTableModel.h"
#include "dataTypes/CDeviceKey.h"

#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>

using namespace P7742;
using P7742::GUI::Views::Tabs::DevicesTabs::CDevicesTabInProject;

namespace {

// The same rows as plain texts: the list's visible columns of every device.
double itemModelRun(int rows, int columns)
{
    QElapsedTimer timer;
    timer.start();
    QStandardItemModel model(0, columns);
    QTableView view;
    view.setModel(&model);
    view.setSortingEnabled(true);
    view.sortByColumn(4, Qt::AscendingOrder);
    for (int row = 0; row < rows; ++row) {
        QList<QStandardItem *> items;
        for (int column = 0; column < columns; ++column)
            items << new QStandardItem(QStringLiteral("%1.%2").arg((row * 7919) % rows, 3, 10, QLatin1Char('0')).arg(column));
        model.appendRow(items);
        model.sort(4, Qt::AscendingOrder); // as the list re-sorts after each insertion
    }
    view.resize(1200, 700);
    view.grab();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    GuiBenchApplication app(argc, argv);
    const int devices = GuiBenchApplication::countOption("--devices", 200);
    quorvel::RemLib::RemoteDriver::CRemoteDriver driver;
    ProjectFixture p(&driver);
    QStringList ids;
    for (int i = 0; i < devices; ++i) {
        const quint16 id = p.addDevice(DeviceRig::kTovan, quint8(10 + i / 60), quint8(1 + i % 60), true);
        if (id)
            ids << QString::number(id);
    }
    appOpMode = AOM_Edit;
    appOnlineMode = AOOM_Online;
    ControllerFixture &base = p.gui().base();
    QElapsedTimer timer;
    qint64 lastMonitoring = 0;
    int monitoringCalls = 0;
    for (AnnouncingModule *module : { base.can, base.oca }) {
        module->onMonitored = [&](bool, const quorvel::RemLib::RemoteDriver::CDeviceProperty &) {
            lastMonitoring = timer.nsecsElapsed();
            ++monitoringCalls;
        };
    }

    p.controller().reads = 0;
    timer.start();
    auto tab = std::make_unique<CDevicesTabInProject>(nullptr, nullptr);
    tab->onViewActiveChanged(true);
    tab->onViewInUseChanged(true);
    tab->resize(1200, 700);
    tab->grab();
    const double entered = timer.nsecsElapsed() / 1e6;
    std::printf("in-project list, %d amplifiers listed of %d added (4 channels each):\n", tab->deviceCount(),
                int(ids.size()));
    std::printf("  built, in use and painted: %.1f ms; last of %d monitoring calls at %.1f ms; %d record reads\n",
                entered, monitoringCalls, lastMonitoring / 1e6, p.controller().reads);
    std::printf("  item model of the same rows, filled with a sort per row and painted: %.1f ms\n",
                itemModelRun(tab->deviceCount(), 7));

    // The same amplifiers arriving one by one (one added notice and one re-sort each).
    tab->onViewInUseChanged(false);
    tab.reset();
    p.controller().failReads(DataModel::ARecord::RT_Device);
    tab = std::make_unique<CDevicesTabInProject>(nullptr, nullptr);
    p.controller().clearFailingReads();
    p.controller().reads = 0;
    timer.restart();
    for (const QString &id : qAsConst(ids))
        tab->onDataAdded(DT_Device, id, QVariant());
    std::printf("  %d added notices in a burst: %.1f ms, %d record reads, %d rows\n", int(ids.size()),
                timer.nsecsElapsed() / 1e6, p.controller().reads, tab->deviceCount());
    for (AnnouncingModule *module : { base.can, base.oca })
        module->onMonitored = nullptr;
    return 0;
}

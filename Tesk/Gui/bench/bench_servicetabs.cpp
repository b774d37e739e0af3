// The service view's property comparison, not pass/fail: five amplifiers (the working
// project's Tovan and Pessa and three more Tovans) compared over 300 rows (60 properties on
// channels 0 to 4, one in ten writeable with its line edit), each amplifier's records
// answered from a record store:
//  - 1,500 property records announced one after the other, as monitoring brings them: the
//    time, the row sorts it costs and the record reads;
//  - a repaint of a view about 30 rows high (the budget: one 16 ms frame): the rows shown,
//    the time of a frame and the record reads per frame;
//  - against a QStandardItemModel holding the same texts in a QTableView of the same size,
//    filled with a sort per row and painted, in the same run.
// Usage: tesk-servicetabs-bench [--frames N]   (default 20)
#include "ProjectFixture.h"
#include "TabTestSupport.h"
#include "Gui/bench/GuiBenchApplication.h"

#include "CRemoteDriver.h"
#include "Controller/P7742Globals.h"
#include "DataModel/deviceProperty.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierModel.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierTab.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesAmplifierView.h"
#include "dataTypes/CDeviceKey.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>

using namespace P7742;
using P7742::DataModel::CDevicePropertyRecord;
using P7742::GUI::Views::Tabs::PropertiesTab::CPropertiesAmplifierTab;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

constexpr int kBenchProperties = 60;
constexpr int kBenchChannels = 5;

QString benchPropertyName(int n)
{
    return QStringLiteral("Config_Bench%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Rows first visible to last visible of the view's viewport.
int visibleRows(const QTableView &view)
{
    const int first = view.rowAt(0);
    int last = view.rowAt(view.viewport()->height() - 1);
    if (last == -1)
        last = view.model()->rowCount() - 1;
    return first == -1 ? 0 : last - first + 1;
}

// Milliseconds per frame of `frames` synchronous repaints of the view's viewport.
double frameTime(QTableView &view, int frames)
{
    view.grab(); // the first paint lays out and polishes
    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < frames; ++n)
        view.viewport()->repaint();
    return timer.nsecsElapsed() / 1e6 / frames;
}

} // namespace

int main(int argc, char **argv)
{
    GuiBenchApplication app(argc, argv);
    const int frames = GuiBenchApplication::countOption("--frames", 20);
    quorvel::RemLib::RemoteDriver::CRemoteDriver driver;
    ProjectFixture p(&driver);
    RecordStore store(p.controller());
    const QList<quint16> devices = { p.tovan, p.pessa, p.addDevice(DeviceRig::kTovan, 1, 9, true),
                                     p.addDevice(DeviceRig::kTovan, 1, 10, true),
                                     p.addDevice(DeviceRig::kTovan, 1, 11, true) };
    QStringList names;
    for (int n = 0; n < kBenchProperties; ++n)
        names << benchPropertyName(n);
    p.controller().addAmpPropertyFilter(QStringLiteral("Bench"), names);
    appOpMode = AOM_Edit;
    appOnlineMode = AOOM_Offline;

    QStringList ids;
    QList<QString> announced;
    for (const quint16 device : devices) {
        ids << QString::number(device);
        for (int channel = 0; channel < kBenchChannels; ++channel) {
            for (int n = 0; n < kBenchProperties; ++n) {
                CDevicePropertyRecord r(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags |
                                        CDevicePropertyRecord::M_DisplayName | CDevicePropertyRecord::M_ControlType);
                r.setKey(CDevicePropertyKey(device, quint16(channel), names.at(n), 1));
                r.setValue(QStringLiteral("%1.%2").arg((n * 37 + channel + device) % 100).arg(n % 10));
                const bool writeable = n % 10 == 0;
                r.setFlags(writeable ? DataModel::DPF_Loaded | DataModel::DPF_Writeable | DataModel::DPF_Editable
                                     : DataModel::DevicePropertyFlags(DataModel::DPF_Loaded));
                r.setDisplayName(QStringLiteral("Bench property %1").arg(n));
                r.setControlType(DataModel::SimpleControlType(6));
                store.put(r);
                announced << r.uniqueId().toString();
            }
        }
    }

    CPropertiesAmplifierTab tab;
    TabPump pump{ { &tab } };
    tab.setDevicePropertyFilter(QStringLiteral("Bench"));
    tab.setAmplifiers(ids);
    tab.resize(1100, 700);
    tab.show();
    QTableView &view = *tab.view();
    int sorts = 0;
    QObject::connect(tab.model(), &QAbstractItemModel::layoutChanged, [&sorts] { ++sorts; });

    // The burst.
    p.controller().reads = 0;
    QElapsedTimer timer;
    timer.start();
    for (const QString &id : qAsConst(announced))
        pump.added(DT_DeviceProperty, id);
    const double burst = timer.nsecsElapsed() / 1e6;
    std::printf("property comparison, %d amplifiers, %d records announced one by one:\n", int(ids.size()),
                int(announced.size()));
    std::printf("  %.1f ms, %d row sorts, %d record reads, %d rows\n", burst, sorts, p.controller().reads,
                tab.model()->rowCount());

    // A frame about 30 rows high.
    const int rowHeight = view.verticalHeader()->defaultSectionSize();
    tab.resize(1100, view.horizontalHeader()->height() + 30 * rowHeight + 60);
    QCoreApplication::processEvents();
    view.grab();
    p.controller().reads = 0;
    const double frame = frameTime(view, frames);
    std::printf("  repaint: %d rows visible, %.2f ms per frame (budget 16 ms), %d record reads per frame\n",
                visibleRows(view), frame, p.controller().reads / frames);

    // The same texts in a plain item model, filled with a sort per row, in a view of the same size.
    timer.restart();
    QStandardItemModel plain(0, tab.model()->columnCount());
    QTableView plainView;
    plainView.setModel(&plain);
    for (int row = 0; row < tab.model()->rowCount(); ++row) {
        QList<QStandardItem *> items;
        for (int column = 0; column < tab.model()->columnCount(); ++column)
            items << new QStandardItem(tab.model()->index(row, column).data().toString());
        plain.appendRow(items);
        plain.sort(0, Qt::AscendingOrder);
    }
    const double plainFill = timer.nsecsElapsed() / 1e6;
    plainView.resize(view.size());
    plainView.show();
    QCoreApplication::processEvents();
    const double plainFrame = frameTime(plainView, frames);
    std::printf("  item model of the same %d rows: filled with a sort per row %.1f ms; repaint %d rows visible, "
                "%.2f ms per frame\n",
                plain.rowCount(), plainFill, visibleRows(plainView), plainFrame);
    tab.setAmplifiers({});
    return 0;
}

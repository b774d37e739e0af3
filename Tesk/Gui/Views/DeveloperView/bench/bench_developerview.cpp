// The developer view's refreshes, not pass/fail:
// - "PROPERTY Objects" and "Polling Refs" (data-model table) for 1,000, 10,000 and 30,000
//   property records of a working project, against a bare QStandardItemModel fill of the same
//   cells in the same run (the floor);
// - how long the CAN and OCA object lists are held locked while the tabs copy 30,000 objects.
// Usage: tesk-developerview-bench [--runs N] [--records M]   (default 2 runs, up to 30,000 records)
#include "GuiFixture.h"
#include "SettingsSandbox.h"

#include "CQuorvelStyle.h"
#include "Controller/CApplication.h"
#include "DataModel/commonData.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "Gui/GuiResources.h"
#include "Gui/Views/DeveloperView/CCanObjectsTab.h"
#include "Gui/Views/DeveloperView/CDiagnosticTable.h"
#include "Gui/Views/DeveloperView/COcaObjectsTab.h"
#include "Gui/Views/DeveloperView/CPollRefTab.h"
#include "Gui/Views/DeveloperView/CPropertyObjectsTab.h"

#include "CCanLib.h"
#include "COcaDeviceAddress.h"
#include "COcaDeviceIdent.h"
#include "COcaDeviceList.h"
#include "COcaLib.h"
#include "CRemoteDriver.h"
#include "Object/CObjectList.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace P7742;
using namespace P7742::DataModel;
using namespace P7742::GUI::Views::DeveloperView;

namespace {

constexpr quint16 kBenchDevice = 1;

// Device 1 with count property records spread over its four channels.
void addProperties(GuiFixture &f, int count)
{
    CProjectDataSet &set = f.controller().currentProject()->dataSet();
    quorvel::RemLib::CDeviceInfo info(QStringLiteral("Bench"), quorvel::CoreLib::DeviceType::Tovan);
    info.remId = quorvel::CoreLib::DataTypes::CRemId(1, 1);
    DeviceReport report;
    report.channelCount = 4;
    set.commonData()->addDevice(kBenchDevice, info, report);
    for (int i = 0; i < count; ++i) {
        CDevicePropertyRecord record;
        record.setKey(quorvel::CoreLib::DataTypes::CDevicePropertyKey(kBenchDevice, 1 + i % 4,
                                                                      QStringLiteral("Prop_%1").arg(i / 4),
                                                                      quint16(i % 3)));
        record.setPropertyType(CDevicePropertyRecord::PT_Property);
        record.setValue(i * 0.5);
        record.setFlags(DevicePropertyFlags(i % 2 ? 0x10003 : 0x3));
        set.addDeviceProperty(&record);
    }
}

// The same cells in a bare model: the floor of any table fill.
qint64 bareFill(const QStandardItemModel &source)
{
    QList<QList<QVariant>> rows;
    for (int row = 0; row < source.rowCount(); ++row) {
        QList<QVariant> cells;
        for (int column = 0; column < source.columnCount(); ++column)
            cells << source.data(source.index(row, column), Qt::EditRole);
        rows << cells;
    }
    QElapsedTimer timer;
    timer.start();
    QStandardItemModel model(0, source.columnCount());
    for (const QList<QVariant> &cells : qAsConst(rows)) {
        QList<QStandardItem *> items;
        for (const QVariant &value : cells) {
            auto *item = new QStandardItem;
            item->setData(value, Qt::EditRole);
            items << item;
        }
        model.appendRow(items);
    }
    model.sort(0);
    return timer.elapsed();
}

// The first refresh (an empty table) and the slowest of the repeated ones (a full, sorted
// table to clear first).
struct RefreshTimes
{
    qint64 first = 0;
    qint64 repeated = 0;
};

RefreshTimes timedClicks(CDiagnosticTable *table, int runs)
{
    RefreshTimes times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        table->refreshButton()->click();
        const qint64 ms = timer.elapsed();
        if (run == 0)
            times.first = ms;
        else
            times.repeated = std::max(times.repeated, ms);
    }
    return times;
}

void refreshes(int runs, int largest)
{
    for (const int count : { 1000, 10000, 30000 }) {
        if (count > largest)
            break;
        GuiFixture f;
        addProperties(f, count);
        CPropertyObjectsTab tabProperties(nullptr);
        CPollRefTab tabPollRefs(nullptr);
        CPropertyObjectsTab *properties = &tabProperties;
        CPollRefTab *pollRefs = &tabPollRefs;
        const RefreshTimes propertyMs = timedClicks(properties->table(), runs);
        const RefreshTimes pollMs = timedClicks(pollRefs->dataModelTable(), runs);
        std::printf("%6d records: PROPERTY Objects first %5lld ms, again %6lld ms (bare fill %5lld ms); "
                    "Polling Refs first %5lld ms, again %6lld ms (bare fill %5lld ms); %d rows\n",
                    count, static_cast<long long>(propertyMs.first), static_cast<long long>(propertyMs.repeated),
                    static_cast<long long>(bareFill(*properties->table()->model())),
                    static_cast<long long>(pollMs.first), static_cast<long long>(pollMs.repeated),
                    static_cast<long long>(bareFill(*pollRefs->dataModelTable()->model())),
                    properties->table()->rowCount());
    }
}

void lockHolds(int runs)
{
    constexpr int kObjects = 30000;
    quorvel::RemLib::RemoteDriver::CRemoteDriver driver;
    {
        const QTemporaryDir plugins;
        quorvel::RemLib::CanLib::CCanLib lib(&driver, plugins.path());
        {
            const quorvel::RemLib::CanLib::CCanLib::CLocker lock(&lib);
            for (int i = 0; i < kObjects; ++i)
                lib.objectList().append((quint64(0x00010040 + i / 1000) << 32) | (quint64(i % 100) << 16) | (i / 100));
        }
        qint64 best = -1;
        int copied = 0;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            copied = CCanObjectsTab::copyObjects(&lib).size();
            best = best < 0 ? timer.elapsed() : std::min(best, timer.elapsed());
        }
        std::printf("CAN list copy under the library mutex: %lld ms for %d objects\n", static_cast<long long>(best),
                    copied);
    }
    using namespace quorvel::RemLib::OcaLib;
    if (!COcaLib::createInstance(&driver, nullptr))
        return;
    COcaDeviceList &list = COcaLib::instance()->deviceList();
    DeviceUniqueId next = 1;
    QObject::connect(&list, &COcaDeviceList::requestNewDeviceId, [&next](DeviceUniqueId &id) { id = next++; });
    // Devices until the list holds the objects (the model accepts a part of the driver numbers).
    int objects = 0;
    for (int device = 0; device < 2000 && objects < kObjects; ++device) {
        COcaDeviceIdent ident;
        ident.m_guid = 0xA7000009;
        ident.m_remId = quorvel::CoreLib::DataTypes::CRemId(quint8(2 + device / 60), quint8(1 + device % 60));
        // Addresses from the three documentation ranges (RFC 5737), 254 hosts each.
        static const char *const kDocumentationNets[] = { "198.51.100", "203.0.113", "192.0.2" };
        ident.m_ipAddress = QStringLiteral("%1.%2")
                                .arg(QLatin1String(kDocumentationNets[(device / 254) % 3]))
                                .arg(1 + device % 254);
        ident.m_port = 50000;
        ident.m_serialNumber = QString::number(device);
        DeviceUniqueId id = 0;
        list.add(COcaDeviceAddress(ident.m_remId, IFC_First), ident, id, OcaDeviceSourceFound);
        for (uint ono = 0; ono < 1000; ++ono)
            list.addProperty(id, 0x10000001 + ono);
        objects += list.allObjects(id).size();
    }
    qint64 best = -1;
    int copied = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        copied = COcaObjectsTab::copyObjects().size();
        best = best < 0 ? timer.elapsed() : std::min(best, timer.elapsed());
    }
    std::printf("OCA list copy under the library lock: %lld ms for %d objects\n", static_cast<long long>(best), copied);
    COcaLib::freeInstance();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ControllerFixture::usePrivateHome();
    CApplication app(argc, argv);
    P7742::GUI::initGuiResources();
    quorvel::Gui::CQuorvelStyle::installApplicationStyle(quorvel::Gui::CQuorvelStyle::CM_Night);
    SettingsSandbox settings;
    int runs = 2;
    int largest = 30000;
    const QStringList args = QCoreApplication::arguments();
    const int at = args.indexOf(QStringLiteral("--runs"));
    if (at >= 0 && at + 1 < args.size())
        runs = qMax(2, args.at(at + 1).toInt());
    const int most = args.indexOf(QStringLiteral("--records"));
    if (most >= 0 && most + 1 < args.size())
        largest = qMax(1000, args.at(most + 1).toInt());
    refreshes(runs, largest);
    lockHolds(runs);
    return 0;
}

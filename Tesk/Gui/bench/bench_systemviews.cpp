// The system views' two drawing and reading roads, not pass/fail:
// - noise area: updateControls over 128 selected channels (64 two-channel amplifiers in one
//   source group), against the same record reads in a bare loop (aim: under 5 ms);
// - report: a 400-row calibration report printed to a PDF, against drawing the same strings
//   with a bare QPainter on the same printer (aim: under 2 s);
// - notices: 1,000 DataType 4 notices into the main window with ten open views (the system
//   check view's noise area on the 128 channels), delivered 1, 10 and 100 to an event-loop
//   turn (each turn ends with the events it left, the refreshes the notices armed), GUI-thread
//   time against the same delivery to one empty slot (aim: under 20 % of one second).
// Usage: tesk-systemviews-bench [--rounds N]   (default 200)
#include "DeviceRig.h"
#include "DeviceRoadSupport.h"
#include "GuiFixture.h"
#include "Gui/bench/GuiBenchApplication.h"

#include "CRemoteDriver.h"
#include "Controller/CSourceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/sourceGroup.h"
#include "Gui/Print/CSystemCheckPrint.h"
#include "Gui/CCentralWidget.h"
#include "Gui/Views/SystemCheckView/CNoiseArea.h"
#include "Gui/Views/SystemCheckView/CSystemCheckView.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "dataTypes/CDeviceKey.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>

using namespace P7742;
using namespace P7742::GUI;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

// 64 connected two-channel amplifiers whose 128 channels make up source group 1.
QList<CDeviceChannelKey> addChannels(GuiFixture &f)
{
    answerAsAmplifier(f.base(), DeviceRig::kTovan.guid, 2);
    auto *sources = Controller::CSourceManager::getInstance();
    DataModel::CSourceGroupRecord group;
    group.setUniqueId(QVariant::fromValue(quint64(1)));
    group.setName(QStringLiteral("All"));
    sources->addSourceGroup(group);
    QList<CDeviceChannelKey> channels;
    quint64 speaker = 1;
    for (int d = 0; d < 64; ++d) {
        const quint16 id = DeviceRig::addDevice(f.base(), DeviceRig::kTovan, quint8(1 + d / 100), quint8(1 + d % 100), true);
        DeviceRig::setStatus(f.base(), id, DataModel::DeviceStatusFlags(DataModel::DS_Connected));
        for (int c = 1; c <= 2; ++c) {
            DataModel::CLoudspeakerRecord r;
            r.setUniqueId(QVariant::fromValue(speaker));
            r.setSourceGroupKey(quorvel::CoreLib::DataTypes::CSourceGroupKey(1));
            r.setDeviceChannelKey(CDeviceChannelKey(id, c));
            r.setPositionIndex(int(speaker++));
            sources->addLoudspeaker(r);
            channels << CDeviceChannelKey(id, c);
        }
    }
    return channels;
}

void noiseArea(int rounds)
{
    quorvel::RemLib::RemoteDriver::CRemoteDriver driver;
    GuiFixture::Options options;
    options.driver = &driver;
    GuiFixture f(options);
    const QList<CDeviceChannelKey> channels = addChannels(f);
    appOpMode = AOM_Rehearse;
    appOnlineMode = AOOM_Online;
    Views::CNoiseArea area;
    area.onExternalCurrentTabChanged(TID_Sources);
    area.onViewInUseChanged(true);
    area.onExternalSelectionChanged({ 1 }, TID_Sources);

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < rounds; ++i)
        area.onAppOnlineModeChanged(AOOM_Online, AOOM_Online); // updateControls
    const double areaMs = double(clock.nsecsElapsed()) / 1e6 / rounds;

    // The same reads, bare: per channel its amplifier twice (mute, level) and two properties;
    // per amplifier its record and its power.
    Controller::AController &c = f.controller();
    int found = 0;
    clock.restart();
    for (int i = 0; i < rounds; ++i) {
        for (const CDeviceChannelKey &channel : qAsConst(channels)) {
            for (const char *name : { "Config_Mute", "Config_FreqGenLevel" }) {
                DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Flags | DataModel::CDeviceRecord::M_Status);
                device.setUniqueId(quorvel::CoreLib::DataTypes::CDeviceKey(channel.deviceId()).toString());
                found += c.getRecord(&device);
                DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Value
                                                        | DataModel::CDevicePropertyRecord::M_Flags);
                record.setUniqueId(CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), QString::fromLatin1(name)).toString());
                found += c.getRecord(&record);
            }
        }
    }
    const double bareMs = double(clock.nsecsElapsed()) / 1e6 / rounds;
    std::printf("noise area updateControls, %d channels: %.3f ms (bare reads %.3f ms, %d found); aim < 5 ms\n",
                int(channels.size()), areaMs, bareMs, found / rounds);
    appOpMode = ApplicationOperationMode(-1);
    appOnlineMode = AOOM_Offline;
}

void report()
{
    GuiFixture f;
    QTemporaryDir dir;
    const int rows = 400;
    const int perPage = 41;
    const int pages = (rows + perPage - 1) / perPage;
    auto printTo = [&](const QString &name, bool bare) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setResolution(600);
        printer.setFullPage(true);
        QElapsedTimer clock;
        clock.start();
        QPainter painter(&printer);
        Print::CSystemCheckPrint print;
        Views::SystemCheckTable::CSystemCheckDelegateData data;
        data.setCalibrate(8.0);
        data.setLoadCheck(8.4);
        const double w = painter.window().width();
        const double h = painter.window().height();
        for (int row = 0; row < rows; ++row) {
            const int onPage = row % perPage;
            if (onPage == 0) {
                if (row > 0)
                    printer.newPage();
                if (!bare)
                    print.printPage(&painter, QPageLayout::Portrait, row / perPage + 1, pages);
            }
            if (bare) {
                const double y = (0.02 * onPage + 0.12) * h;
                for (int cell = 0; cell < 21; ++cell)
                    painter.drawText(QRectF(0.04 * cell * w, y, 0.22 * w, 0.02 * h), Qt::AlignLeft,
                                     QStringLiteral("8.4"));
                continue;
            }
            print.printChannelInfo(&painter, QPageLayout::Portrait, onPage, CDeviceChannelKey(1, 1));
            print.printChannelStatus(&painter, QPageLayout::Portrait, onPage, data);
            for (int group = 0; group < 3; ++group)
                print.printChannelSystemCheckData(&painter, QPageLayout::Portrait, onPage, group, data);
        }
        painter.end();
        return double(clock.nsecsElapsed()) / 1e6;
    };
    const double reportMs = printTo(QStringLiteral("report.pdf"), false);
    const double bareMs = printTo(QStringLiteral("bare.pdf"), true);
    std::printf("report of %d rows to PDF: %.1f ms (bare strings %.1f ms); aim < 2000 ms\n", rows, reportMs, bareMs);
}

void notices(int count)
{
    quorvel::RemLib::RemoteDriver::CRemoteDriver driver;
    GuiFixture::Options options;
    options.driver = &driver;
    GuiFixture f(options);
    const QList<CDeviceChannelKey> channels = addChannels(f);
    f.setOpMode(AOM_Rehearse);
    f.setOnlineMode(AOOM_Online);
    CMainWindow window(&f.gui());
    window.show();
    using Record = DataModel::CViewPropertiesRecord;
    for (DataModel::ViewType type : { DataModel::VT_HomeView, DataModel::VT_DeviceManagerView, DataModel::VT_GroupManagerView,
                                      DataModel::VT_ServiceView, DataModel::VT_SnapshotView, DataModel::VT_TarvexView })
        f.addView(type, QString(), Record::VS_InUse);
    for (int i = 0; i < 3; ++i)
        f.addView(DataModel::VT_RemoteView, QStringLiteral("Remote %1").arg(i), Record::VS_InUse);
    const quint64 check = f.addView(DataModel::VT_SystemCheckView, QString(), Record::VS_InUse | Record::VS_Active);
    auto *systemCheck = qobject_cast<Views::CSystemCheckView *>(window.getCentralWidget()->view(check));
    if (systemCheck)
        systemCheck->noiseArea()->onExternalSelectionChanged({ 1 }, TID_Sources);
    QCoreApplication::processEvents();
    QStringList keys;
    for (const CDeviceChannelKey &channel : channels)
        keys << CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), QStringLiteral("Config_Mute")).toString();

    QStringList unwatched;
    for (const CDeviceChannelKey &channel : channels)
        unwatched << CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), QStringLiteral("Config_PotiLevel")).toString();

    // The notices on the keys, perTurn of them before each event-loop turn; GUI-thread ms.
    const auto deliver = [&f, count](const QStringList &on, int perTurn) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < count; ++i) {
            emit f.gui().dataChanged(DT_DeviceProperty, on.at(i % on.size()), DataModel::CDevicePropertyRecord::M_Value,
                                     QVariant());
            if ((i + 1) % perTurn == 0 || i + 1 == count)
                QCoreApplication::processEvents();
        }
        return double(clock.nsecsElapsed()) / 1e6;
    };
    const QList<int> perTurns{ 1, 10, 100 };
    QList<double> watched;
    QList<double> ignored;
    for (int perTurn : perTurns) {
        watched << deliver(keys, perTurn);
        ignored << deliver(unwatched, perTurn);
    }
    QObject receiver;
    int calls = 0;
    QObject::disconnect(&f.gui(), &Controller::AGuiInterface::dataChanged, nullptr, nullptr);
    QObject::connect(&f.gui(), &Controller::AGuiInterface::dataChanged, &receiver,
                     [&calls](DataType, QVariant, qulonglong, QVariant) { ++calls; });
    std::printf("%d DataType 4 notices, ten views (system check view %s); aim < 20 %% of a second:\n", count,
                systemCheck ? "found" : "missing");
    for (int i = 0; i < perTurns.size(); ++i) {
        const double empty = deliver(keys, perTurns.at(i));
        std::printf("  %3d a turn: watched mute values %.1f ms = %.1f %%, unwatched levels %.1f ms (one empty slot "
                    "%.2f ms)\n",
                    perTurns.at(i), watched.at(i), watched.at(i) / 10.0 * 1000.0 / count, ignored.at(i), empty);
    }
}

} // namespace

int main(int argc, char **argv)
{
    GuiBenchApplication app(argc, argv);
    noiseArea(GuiBenchApplication::countOption("--rounds", 200));
    report();
    notices(1000);
    return 0;
}

// The views' table models painted and sorted, not pass/fail. Each table is shown in its own
// view (offscreen, 1,200 x 700) and fully repainted, its cells read through the real
// controller and data model (record reads counted), against a QStandardItemModel holding the
// same texts in the same view, in the same run:
// - the amplifier plain-text table, 100 and 500 devices;
// - the channel table, 400 and 2,000 channels;
// - the system check table, 200 channels (calibrated and checked states);
// - the array-verification table, 200 channels of one array, 10 % of them at a wrong place.
// Then sorts of 1,000 rows (channel table by ID, system check by status and by the
// low-frequency impedance, array verification by actual position) and the insertion of 500
// rows into the noise table with their play buttons.
// Usage: tesk-tablemodels-bench [--frames N]   (default 20)
#include "DeviceRig.h"
#include "GuiFixture.h"
#include "Gui/bench/BenchDevices.h"
#include "Gui/bench/GuiBenchApplication.h"

#include "Controller/CSourceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/sourceGroup.h"
#include "Gui/CTableView.h"
#include "Gui/Views/arrayVerificationTable/CNeighborDetectionTableModel.h"
#include "Gui/Views/channelTable/ANoiseGenChannelTableView.h"
#include "Gui/Views/channelTable/CChannelTableModel.h"
#include "Gui/Views/deviceTable/CDevicesTablePlainTextModel.h"
#include "Gui/Views/systemCheckTable/CSystemCheckTableModel.h"
#include "CSpeakerSetupInfo.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CSpeakerClass.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CSourceGroupKey.h"

#include <QElapsedTimer>
#include <QStandardItemModel>

#include <cstdio>

using namespace P7742;
using namespace P7742::DataModel;
using namespace P7742::GUI::Views::ChannelTable;
using P7742::GUI::Views::DeviceChannelTable::CNeighborDetectionTableModel;
using P7742::GUI::Views::DeviceTable::CDevicesTablePlainTextModel;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

constexpr quint64 kArray = 1;

// Devices 1 ... count with two channels each, connected; their ids.
QStringList addDevices(GuiFixture &f, int count)
{
    const QStringList ids = addBenchDevices(f, count);
    for (const QString &id : ids)
        DeviceRig::setStatus(f.base(), id.toUShort(), DeviceStatusFlags(DS_Connected));
    return ids;
}

QStringList channelIds(int devices)
{
    QStringList ids;
    for (int id = 1; id <= devices; ++id) {
        for (int channel = 1; channel <= 2; ++channel)
            ids << CDeviceChannelKey(quint16(id), channel).toString();
    }
    return ids;
}

// A loaded device property of the channel (its record index), as a device reports it.
void addProperty(GuiFixture &f, const CDeviceChannelKey &channel, const char *name, const QVariant &value,
                 quint16 index = 0)
{
    CDevicePropertyRecord record;
    record.setKey(CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), QString::fromLatin1(name), index));
    record.setPropertyType(CDevicePropertyRecord::PT_Property);
    record.setValue(value);
    record.setFlags(DevicePropertyFlags(DPF_Loaded));
    if (!f.controller().currentProject()->dataSet().addDeviceProperty(&record))
        std::printf("device property %s of %s not stored\n", name, qPrintable(channel.toString()));
}

// A one-way loudspeaker setup on the channel whose class covers both impedance ranges.
void setOneWaySetup(GuiFixture &f, const CDeviceChannelKey &channel)
{
    quorvel::CoreLib::DataTypes::CSpeakerClass speakerClass;
    speakerClass.m_classNumber = 1;
    speakerClass.m_ways = 3;
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
    setup.setSpeakerId(1);
    setup.setWayCount(1);
    setup.setSpeakerClass(speakerClass, 0);
    CDeviceChannelRecord record(0);
    record.setDeviceChannelId(channel);
    record.setSpeakerSetup(&setup);
    f.controller().setRecord(channel.toString(), &record);
}

// Every channel a loudspeaker of the array at its place on a one-way setup, states calibrated
// and checked with impedances from 4.0 to 23.9 ohm in a shuffled order, the verification
// idle, every tenth channel reporting the next one's place.
void addArray(GuiFixture &f, const QStringList &channels)
{
    CSourceGroupRecord group;
    group.setUniqueId(QVariant(kArray));
    group.setName(QStringLiteral("Array"));
    group.setType(CSourceGroupRecord::SGT_Array);
    f.controller().currentProject()->dataSet().addSourceGroup(group);
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    for (int place = 0; place < channels.count(); ++place) {
        const CDeviceChannelKey channel(quorvel::CoreLib::DataTypes::CKey(
            quorvel::CoreLib::DataTypes::KeyType::DeviceChannel, channels.at(place)));
        setOneWaySetup(f, channel);
        CLoudspeakerRecord speaker;
        speaker.setDeviceChannelKey(channel);
        speaker.setSourceGroupKey(quorvel::CoreLib::DataTypes::CSourceGroupKey(kArray));
        speaker.setPositionIndex(place + 1);
        if (sources)
            sources->addLoudspeaker(speaker);
        const double ohm = 4.0 + (place * 37 % 200) / 10.0;
        addProperty(f, channel, "En_ZCalibrate", ohm, 1);
        addProperty(f, channel, "En_ZLoadCheck", ohm + 0.2, 1);
        addProperty(f, channel, "En_En_CalibrateState", 4);
        addProperty(f, channel, "En_En_LoadCheckState", 7);
        addProperty(f, channel, "En_En_ModeAV", 0);
        addProperty(f, channel, "En_En_PositionAV", place % 10 == 9 ? (place + 1) % channels.count() : place);
    }
}

void storeNominal(CNeighborDetectionTableModel &model)
{
    const int column = model.findColumnByCCOL(CCOL_NominalPosition);
    for (int row = 0; row < model.rowCount(); ++row) {
        const int place = model.uniqueId(row).isEmpty() ? -1 : row;
        model.setData(model.index(row, column), place, CNeighborDetectionTableModel::PositionRole);
        model.setData(model.index(row, column), place, CNeighborDetectionTableModel::FirstCabinetRole);
    }
}

// The model's display texts, role for role, in a plain item model.
void copyTexts(const QAbstractItemModel &from, QStandardItemModel &to)
{
    to.setRowCount(from.rowCount());
    to.setColumnCount(from.columnCount());
    for (int row = 0; row < from.rowCount(); ++row) {
        for (int column = 0; column < from.columnCount(); ++column)
            to.setData(to.index(row, column), from.index(row, column).data());
    }
}

struct Paint
{
    double msPerFrame = 0;
    double readsPerFrame = 0;
};

Paint repaint(GuiFixture &f, P7742::GUI::CTableView &view, QAbstractItemModel &model, int frames)
{
    view.setModel(&model);
    view.resize(1200, 700);
    view.show();
    int pixels = view.viewport()->grab().width();
    const int before = f.controller().reads;
    QElapsedTimer clock;
    clock.start();
    for (int frame = 0; frame < frames; ++frame)
        pixels += view.viewport()->grab().width();
    if (pixels == 0)
        std::printf("  (nothing painted)\n");
    return { clock.nsecsElapsed() / 1e6 / frames, double(f.controller().reads - before) / frames };
}

void compare(GuiFixture &f, const char *what, QAbstractItemModel &model, int frames)
{
    P7742::GUI::CTableView view;
    QStandardItemModel plain;
    copyTexts(model, plain);
    const Paint records = repaint(f, view, model, frames);
    const Paint held = repaint(f, view, plain, frames);
    std::printf("%-34s record model %8.3f ms/frame %7.0f reads/frame | item model %8.3f ms/frame | ratio %6.1f\n",
                what, records.msPerFrame, records.readsPerFrame, held.msPerFrame,
                held.msPerFrame > 0 ? records.msPerFrame / held.msPerFrame : 0.0);
}

void amplifiers(int count, int frames)
{
    GuiFixture f;
    CDevicesTablePlainTextModel model(P7742::GUI::TID_AmplifiersInProject);
    model.setColumnOrder({ 1, 2, 3, 4, 5, 6, 7, 8 });
    model.setIds(addDevices(f, count));
    compare(f, qPrintable(QStringLiteral("amplifiers, %1 devices").arg(count)), model, frames);
}

void channels(int count, int frames)
{
    GuiFixture f;
    addDevices(f, count / 2);
    CChannelTableModel model { QStringList() };
    model.setColumnOrder({ CCOL_Model, CCOL_AmpName, CCOL_Status, CCOL_ChNumber, CCOL_Name, CCOL_Id, CCOL_Speaker });
    model.setIds(channelIds(count / 2));
    compare(f, qPrintable(QStringLiteral("channels, %1 rows").arg(count)), model, frames);
}

void arrayTables(int count, int frames)
{
    GuiFixture f;
    appOnlineMode = AOOM_Online;
    addDevices(f, count / 2);
    const QStringList ids = channelIds(count / 2);
    addArray(f, ids);
    P7742::GUI::Views::SystemCheckTable::CSystemCheckTableModel check { QStringList() };
    check.setColumnOrder({ CCOL_Name, CCOL_ChNumber, CCOL_Id, CCOL_SystemCheckStatus, CCOL_ZLF, CCOL_ZHF });
    check.setIds(ids);
    compare(f, qPrintable(QStringLiteral("system check, %1 rows").arg(count)), check, frames);
    CNeighborDetectionTableModel av { QStringList() };
    av.setColumnOrder({ CCOL_Name, CCOL_ChNumber, CCOL_Id, CCOL_NominalPosition, CCOL_ActualPosition, CCOL_LastVerified });
    for (const QString &id : ids)
        av.insertRowsEx(av.rowCount(), 1, { id });
    storeNominal(av);
    compare(f, qPrintable(QStringLiteral("array verification, %1 rows").arg(count)), av, frames);
    appOnlineMode = AOOM_Undefined;
}

double sortMilliseconds(GuiFixture &f, QAbstractItemModel &model, int column, int &reads)
{
    const int before = f.controller().reads;
    QElapsedTimer clock;
    clock.start();
    model.sort(column, Qt::DescendingOrder);
    model.sort(column, Qt::AscendingOrder);
    reads = (f.controller().reads - before) / 2;
    return clock.nsecsElapsed() / 1e6 / 2;
}

void sorts()
{
    GuiFixture f;
    appOnlineMode = AOOM_Online;
    addDevices(f, 500);
    const QStringList ids = channelIds(500);
    addArray(f, ids);
    std::printf("sorts of %d rows:\n", int(ids.count()));
    int reads = 0;
    CChannelTableModel channels { QStringList() };
    channels.setColumnOrder({ CCOL_Name, CCOL_Id });
    channels.setIds(ids);
    double ms = sortMilliseconds(f, channels, 1, reads);
    std::printf("  channel table by ID              %8.2f ms/sort %7d reads\n", ms, reads);
    CNeighborDetectionTableModel av { QStringList() };
    av.setColumnOrder({ CCOL_Name, CCOL_NominalPosition, CCOL_ActualPosition });
    av.setIds(ids);
    storeNominal(av);
    ms = sortMilliseconds(f, av, 2, reads);
    std::printf("  array verification by position   %8.2f ms/sort %7d reads\n", ms, reads);
    P7742::GUI::Views::SystemCheckTable::CSystemCheckTableModel check { QStringList() };
    check.setColumnOrder({ CCOL_Name, CCOL_SystemCheckStatus, CCOL_ZLF });
    check.setIds(ids);
    ms = sortMilliseconds(f, check, 1, reads);
    std::printf("  system check by status           %8.2f ms/sort %7d reads\n", ms, reads);
    ms = sortMilliseconds(f, check, 2, reads);
    std::printf("  system check by impedance (LF)   %8.2f ms/sort %7d reads  (%s ... %s)\n", ms, reads,
                qPrintable(check.index(0, 2).data().toString()),
                qPrintable(check.index(check.rowCount() - 1, 2).data().toString()));
    appOnlineMode = AOOM_Undefined;
}

void noiseRows()
{
    GuiFixture f;
    appOnlineMode = AOOM_Online;
    addDevices(f, 250);
    ANoiseGenChannelTableModel model { QStringList() };
    model.setColumnOrder({ CCOL_Name, CCOL_Noise });
    ANoiseGenChannelTableView view;
    view.setModel(&model);
    view.resize(600, 700);
    view.show();
    const QStringList ids = channelIds(250);
    const int before = f.controller().reads;
    QElapsedTimer clock;
    clock.start();
    for (const QString &id : ids)
        model.insertRowsEx(model.rowCount(), 1, { id });
    std::printf("noise table: %d rows inserted one by one %8.2f ms, %d reads\n", int(ids.count()),
                clock.nsecsElapsed() / 1e6, f.controller().reads - before);
    appOnlineMode = AOOM_Undefined;
}

} // namespace

int main(int argc, char **argv)
{
    GuiBenchApplication app(argc, argv);
    const int frames = GuiBenchApplication::countOption("--frames", 20);
    std::printf("full repaints of a 1200 x 700 view, %d frames each:\n", frames);
    amplifiers(100, frames);
    amplifiers(500, frames);
    channels(400, frames);
    channels(2000, frames);
    arrayTables(200, frames);
    sorts();
    noiseRows();
    return 0;
}

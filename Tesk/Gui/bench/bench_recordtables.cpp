// The record tables' reads, not pass/fail:
// - cells: one viewport of 30 rows x 10 columns of data() calls per frame through the record
//   model, the real controller and data model of a 500-device project (one record read per
//   cell, no cache), against a QStandardItemModel holding the same texts, in the same run;
// - sorts: a sort of 1,000 rows by name in the record model and in the item model.
// Usage: tesk-recordtables-bench [--frames N]   (default 300)
#include "DeviceTableModels.h"
#include "GuiFixture.h"
#include "Gui/bench/BenchDevices.h"
#include "Gui/bench/GuiBenchApplication.h"

#include "CQuorvelStyle.h"
#include "Controller/CApplication.h"
#include "DataModel/commonData.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "Gui/GuiResources.h"

#include <QElapsedTimer>
#include <QStandardItemModel>

#include <cstdio>

using namespace P7742;
using namespace P7742::DataModel;
using namespace GuiTables;

namespace {

constexpr int kRows = 30;
constexpr int kColumns = 10;

// Ten columns over the device record's eight.
class ViewportRecord : public CDeviceRecord
{
public:
    unsigned long long columnValidMember(int column) const override
    {
        return CDeviceRecord::columnValidMember(1 + column % 8);
    }
    QVariant columnValue(int column) const override { return CDeviceRecord::columnValue(1 + column % 8); }
};
static_assert(sizeof(ViewportRecord) <= ARecordModel::RecordBufferSize, "a device record fits a cell read");


struct Frames
{
    qint64 total = 0;
    qint64 worst = 0;
};

// Reads one viewport per frame, scrolling through the rows.
Frames readFrames(const QAbstractItemModel &model, int frames)
{
    Frames result;
    int characters = 0;
    QElapsedTimer clock;
    for (int frame = 0; frame < frames; ++frame) {
        const int top = (frame * 7) % (model.rowCount() - kRows);
        clock.start();
        for (int row = top; row < top + kRows; ++row) {
            for (int column = 0; column < kColumns; ++column)
                characters += model.data(model.index(row, column), Qt::DisplayRole).toString().size();
        }
        const qint64 elapsed = clock.nsecsElapsed();
        result.total += elapsed;
        result.worst = qMax(result.worst, elapsed);
    }
    if (characters == 0)
        std::printf("  (no text read)\n");
    return result;
}

void cells(int frames)
{
    GuiFixture f;
    DeviceTableModel<ViewportRecord, kColumns> model;
    model.setIds(addBenchDevices(f, 500));
    QStandardItemModel plain(model.rowCount(), kColumns);
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < kColumns; ++column)
            plain.setData(plain.index(row, column), model.index(row, column).data());
    }
    const Frames records = readFrames(model, frames);
    const Frames held = readFrames(plain, frames);
    const double cellsRead = double(frames) * kRows * kColumns;
    std::printf("cells: %d frames of %d x %d cells, 500 devices\n", frames, kRows, kColumns);
    std::printf("  record model   %8.0f ns/cell %8.3f ms/frame (worst %.3f ms)\n", records.total / cellsRead,
                records.total / 1e6 / frames, records.worst / 1e6);
    std::printf("  standard model %8.0f ns/cell %8.3f ms/frame (worst %.3f ms)\n", held.total / cellsRead,
                held.total / 1e6 / frames, held.worst / 1e6);
    std::printf("  ratio          %8.1f\n", held.total > 0 ? double(records.total) / double(held.total) : 0.0);
}

template<typename Model> double sortMilliseconds(const QStringList &ids, int rounds)
{
    Model model;
    model.setIds(ids);
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < rounds; ++round)
        model.sort(0, round % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
    return clock.nsecsElapsed() / 1e6 / rounds;
}

void sorts()
{
    GuiFixture f;
    const QStringList ids = addBenchDevices(f, 1000);
    const int rounds = 10;
    std::printf("sorts: 1000 rows by name, %d rounds\n", rounds);
    std::printf("  record model   %8.2f ms/sort\n", sortMilliseconds<DeviceModel>(ids, rounds));
    std::printf("  item model     %8.2f ms/sort\n", sortMilliseconds<DeviceItemModel>(ids, rounds));
}

} // namespace

int main(int argc, char **argv)
{
    GuiBenchApplication app(argc, argv);
    const int frames = GuiBenchApplication::countOption("--frames", 300);
    cells(frames);
    sorts();
    return 0;
}

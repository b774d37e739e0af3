// The remote-view docks' channels tab, not pass/fail: the tab built over a project of 400
// channels (100 four-channel amplifiers), shown (each channel's monitoring taken) and hidden
// (given back), each averaged over a number of rounds, against a QTableWidget with the same
// four texts per row built and shown in the same run.
// Then an expanded template tree of 200 and of 1,000 nodes (folders of nine templates each)
// painted through the templates model over the real templates manager, against a
// QStandardItemModel of the same shape in a plain tree view. Last, the properties table over
// the main window's remote view: a selection of 1, 10, 100 and 500 faders handed over and the
// table painted, against a QTableWidget with the same texts painted in the same run, and one
// "Width" edit of the 500 items with its undo push.
// Each figure comes with the record reads it took through the controller.
// Usage: tesk-remotedocks-bench [--rounds N]   (default 10)
#include "GuiFixture.h"
#include "Gui/tests/remotedocks_support.h"
#include "Gui/bench/GuiBenchApplication.h"

#include "DataModel/commonData.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "Controller/CApplication.h"
#include "Controller/CTemplatesManager.h"
#include "DataModel/templateRecord.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "Graphics/Items/controlData.h"
#include "Gui/Views/RemoteView/Dock/CChannelsDockElement.h"
#include "Gui/Views/RemoteView/Dock/CControlsDockElement.h"
#include "Gui/Views/RemoteView/Dock/CPropertiesDockElement.h"
#include "Gui/Views/RemoteView/Dock/CRemoteControlDragButton.h"
#include "Gui/Views/RemoteView/Dock/CRemotePropertiesTableModel.h"
#include "Gui/Views/RemoteView/Dock/CTemplatesTreeModel.h"
#include "Gui/Views/RemoteView/Dock/CUserTemplatesTreeView.h"
#include "Gui/Views/channelTable/CChannelTableDragRemoteItemView.h"
#include "Gui/Views/channelTable/CChannelTableModel.h"
#include "dataTypes/CDeviceChannelKey.h"

#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QUndoCommand>
#include <QTreeView>

#include <cstdio>
#include <memory>

using namespace P7742;
using namespace P7742::DataModel;
using P7742::GUI::Views::RemoteView::Dock::CChannelsDockElement;

namespace {

constexpr int kDevices = 100;
constexpr int kChannels = 4;

// Amplifiers 1 ... kDevices with four channels each, all channels in the project.
void addChannels(GuiFixture &f)
{
    CCommonData *common = f.controller().currentProject()->dataSet().commonData();
    for (int id = 1; id <= kDevices; ++id) {
        quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp %1").arg(id), quorvel::CoreLib::DeviceType::Mirra);
        info.remId = quorvel::CoreLib::DataTypes::CRemId(quint8(id / 63), quint8(1 + id % 63));
        DeviceReport report;
        report.channelCount = kChannels;
        common->addDevice(quint16(id), info, report);
        for (int channel = 1; channel <= kChannels; ++channel) {
            CDeviceChannelRecord record(CDeviceChannelRecord::M_Flags);
            record.setUniqueId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(quint16(id), channel).toString());
            if (!f.controller().getRecord(&record))
                continue;
            const DeviceChannelFlags flags = record.flags() | DCF_InProject;
            record.setValidMembers(0);
            record.setFlags(flags);
            f.controller().setRecord(record.uniqueId(), &record);
        }
    }
}

struct Phases
{
    double build = 0;
    double show = 0;
    double hide = 0;
    int reads = 0; // record reads per round
};

Phases dockRounds(GuiFixture &f, int rounds, int &rows)
{
    Phases ms;
    QElapsedTimer clock;
    const int readsBefore = f.controller().reads;
    for (int round = 0; round < rounds; ++round) {
        clock.start();
        auto dock = std::make_unique<CChannelsDockElement>();
        ms.build += clock.nsecsElapsed() / 1e6;
        rows = dock->tableModel()->rowCount();
        dock->resize(300, 600);
        clock.start();
        dock->show();
        QCoreApplication::processEvents();
        ms.show += clock.nsecsElapsed() / 1e6;
        clock.start();
        dock->hide();
        ms.hide += clock.nsecsElapsed() / 1e6;
    }
    ms.build /= rounds;
    ms.show /= rounds;
    ms.hide /= rounds;
    ms.reads = (f.controller().reads - readsBefore) / rounds;
    return ms;
}

Phases widgetRounds(int rounds, const CChannelsDockElement &source)
{
    const auto *model = source.tableModel();
    Phases ms;
    QElapsedTimer clock;
    for (int round = 0; round < rounds; ++round) {
        clock.start();
        auto table = std::make_unique<QTableWidget>(model->rowCount(), model->columnCount());
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column)
                table->setItem(row, column, new QTableWidgetItem(model->index(row, column).data().toString()));
        }
        ms.build += clock.nsecsElapsed() / 1e6;
        table->resize(300, 600);
        clock.start();
        table->show();
        QCoreApplication::processEvents();
        ms.show += clock.nsecsElapsed() / 1e6;
        clock.start();
        table->hide();
        ms.hide += clock.nsecsElapsed() / 1e6;
    }
    ms.build /= rounds;
    ms.show /= rounds;
    ms.hide /= rounds;
    return ms;
}

// Grows the user tree to `nodes` nodes below the root: folders, each with nine templates of
// one switch.
void growTemplates(Controller::CTemplatesManager &manager, int nodes)
{
    using DataModel::Templates::CTemplateItemRecord;
    int have = manager.listTreeChildNodes(1, DataModel::Templates::TT_UserTemplates, true).size();
    quint64 folder = 1;
    for (; have < nodes; ++have) {
        CTemplateItemRecord r;
        const bool isFolder = have % 10 == 0;
        r.setParentId(isFolder ? 1 : folder);
        r.setDisplayName(QStringLiteral("Node %1").arg(have));
        r.setJoinedId(isFolder ? 0 : 1);
        if (!isFolder) {
            CRemoteControlRecord item;
            item.setUniqueId(QVariant::fromValue(quint64(0)));
            item.setControlType(quorvel::Gui::RCT_Switch);
            item.setJoinedId(1);
            r.addRemoteItem(item);
        }
        const unsigned id = manager.addTemplate(r, DataModel::Templates::TT_UserTemplates, true);
        if (isFolder)
            folder = id;
    }
}

// Milliseconds per paint of the expanded tree; reads receives the record reads per paint.
double paintRounds(QTreeView &tree, int rounds, const ControllerDouble &controller, int *reads = nullptr)
{
    tree.resize(300, 600);
    tree.expandAll();
    tree.show();
    QCoreApplication::processEvents();
    const int readsBefore = controller.reads;
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < rounds; ++round)
        tree.grab();
    const double ms = clock.nsecsElapsed() / 1e6 / rounds;
    if (reads)
        *reads = (controller.reads - readsBefore) / rounds;
    return ms;
}

void templateTrees(GuiFixture &f, int rounds)
{
    Controller::CTemplatesManager *manager = CApplication::controller()->templatesManager();
    manager->onInitController();
    std::printf("template tree, expanded, 300 x 600 (ms per paint, record reads per paint)\n");
    for (int nodes : { 200, 1000 }) {
        growTemplates(*manager, nodes);
        GUI::Views::RemoteView::Dock::CTemplatesTreeModel model(DataModel::Templates::TT_UserTemplates);
        GUI::Views::RemoteView::Dock::CUserTemplatesTreeView tree;
        tree.setModel(&model);
        int reads = 0;
        const double templates = paintRounds(tree, rounds, f.controller(), &reads);
        QStandardItemModel plain;
        QStandardItem *root = new QStandardItem(QStringLiteral("My templates"));
        plain.appendRow(root);
        QStandardItem *folder = nullptr;
        for (int i = 0; i < nodes; ++i) {
            auto *item = new QStandardItem(QStringLiteral("Node %1").arg(i));
            if (i % 10 == 0) {
                root->appendRow(item);
                folder = item;
            } else {
                folder->appendRow(item);
            }
        }
        QTreeView plainTree;
        plainTree.setModel(&plain);
        const double standard = paintRounds(plainTree, rounds, f.controller());
        std::printf("  %5d nodes   templates model %9.2f (%d reads)   QStandardItemModel %9.2f\n", nodes, templates,
                    reads, standard);
    }
}

// Milliseconds of painting a widget once.
double paintOnce(QWidget &widget)
{
    QElapsedTimer clock;
    clock.start();
    widget.grab();
    return clock.nsecsElapsed() / 1e6;
}

void propertiesTable()
{
    using namespace P7742::GUI::Views::RemoteView::Dock;
    RemoteDocksSupport::DockHost h;
    if (!h.editOnScreen())
        return;
    h.window->propertiesDock()->show();
    CPropertiesDockElement *dock = h.remoteArea()->propertiesDock();
    for (int wait = 0; wait < 100 && !dock->propertiesModel(); ++wait)
        QTest::qWait(20);
    if (!dock->propertiesModel())
        return;
    CRemoteControlDragButton *fader = h.controlArea()->controlsDock()->button(quorvel::Gui::RCT_Fader);
    for (int i = 0; i < 500; ++i)
        fader->click();
    QList<quint64> ids;
    for (const auto *item : h.remote()->canvas()->remoteScene()->itemList().items())
        ids << item->uniqueId();
    std::printf("properties table, %d faders on the view (ms)\n", int(ids.size()));
    std::printf("  %6s %12s %8s %12s %8s %14s\n", "items", "hand-over", "reads", "paint", "reads", "QTableWidget");
    CRemotePropertiesTableModel *model = dock->propertiesModel();
    for (int n : { 1, 10, 100, 500 }) {
        const QList<quint64> selection = ids.mid(0, n);
        QElapsedTimer clock;
        int reads = h.f.controller().reads;
        clock.start();
        dock->setSelectedUniqueIds(selection);
        const double handOver = clock.nsecsElapsed() / 1e6;
        const int handOverReads = h.f.controller().reads - reads;
        reads = h.f.controller().reads;
        const double paint = paintOnce(*dock);
        const int paintReads = h.f.controller().reads - reads;
        QTableWidget plain(model->rowCount(), 2);
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < 2; ++column)
                plain.setItem(row, column, new QTableWidgetItem(model->index(row, column).data().toString()));
        }
        plain.resize(dock->size());
        plain.show();
        QCoreApplication::processEvents();
        std::printf("  %6d %12.2f %8d %12.2f %8d %14.2f\n", n, handOver, handOverReads, paint, paintReads,
                    paintOnce(plain));
    }
    int widthRow = -1;
    for (int row = 0; row < model->rowCount() && widthRow < 0; ++row) {
        if (model->index(row, 0).data().toString() == QLatin1String("Width"))
            widthRow = row;
    }
    auto *undo = P7742::Controller::UndoManager::CUndoManager::getInstance();
    if (widthRow >= 0 && undo) {
        QElapsedTimer clock;
        const int reads = h.f.controller().reads;
        clock.start();
        model->setData(model->index(widthRow, 1), 50, Qt::EditRole);
        const double ms = clock.nsecsElapsed() / 1e6;
        const QUndoCommand *last = undo->count() > 0 ? undo->command(undo->count() - 1) : nullptr;
        std::printf("  \"Width\" of 500 items: %.2f ms, %d record reads, last undo step \"%s\"\n", ms,
                    h.f.controller().reads - reads, last ? qPrintable(last->text()) : "");
    }
}

} // namespace

int main(int argc, char **argv)
{
    GuiBenchApplication app(argc, argv);
    const int rounds = GuiBenchApplication::countOption("--rounds", 10);
    GuiFixture f;
    addChannels(f);
    int rows = 0;
    const Phases dock = dockRounds(f, rounds, rows);
    CChannelsDockElement reference;
    const Phases plain = widgetRounds(rounds, reference);
    std::printf("channels tab: %d rows, %d rounds (ms per round)\n", rows, rounds);
    std::printf("  %-14s %9s %9s %9s   record reads per round\n", "", "build", "show", "hide");
    std::printf("  %-14s %9.2f %9.2f %9.2f   %d\n", "channels tab", dock.build, dock.show, dock.hide, dock.reads);
    std::printf("  %-14s %9.2f %9.2f %9.2f\n", "QTableWidget", plain.build, plain.show, plain.hide);
    templateTrees(f, rounds);
    propertiesTable();
    return 0;
}

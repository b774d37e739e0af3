// The group tree model's reads, not pass/fail: a tree of 1,000 nodes (50 groups of 19
// channel nodes each) in a real project, shown through the group tree model in a tree view:
// the model's build, the first paint, the repaint time and the controller's record reads per
// repaint; against a QStandardItemModel of the same tree in a QTreeView, in the same run.
// Usage: tesk-grouptree-bench [--frames N]   (default 100)
#include "GuiFixture.h"
#include "Gui/bench/GuiBenchApplication.h"

#include "Controller/CGroupManager.h"
#include "DataModel/commonData.h"
#include "DataModel/group.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "Gui/Views/GroupManagerView/CGroupTreeModel.h"
#include "Gui/Views/GroupManagerView/CGroupTreeView.h"
#include "dataTypes/CDeviceChannelKey.h"

#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTreeView>

#include <cstdio>
#include <functional>
#include <memory>

using namespace P7742;
using namespace P7742::DataModel;

namespace {

constexpr int kGroups = 50;
constexpr int kChannelsPerGroup = 19;

// The groups and channel nodes, and the same tree as standard items.
void buildTree(GuiFixture &f, QStandardItemModel &items)
{
    CCommonData *common = f.controller().currentProject()->dataSet().commonData();
    for (int id = 1; id <= kGroups; ++id) {
        quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp %1").arg(id), quorvel::CoreLib::DeviceType::Mirra);
        info.remId = quorvel::CoreLib::DataTypes::CRemId(1, quint8(id));
        DeviceReport report;
        report.channelCount = kChannelsPerGroup;
        common->addDevice(quint16(id), info, report);
    }
    Controller::CGroupManager *groups = f.controller().groupManager();
    auto *root = new QStandardItem(QStringLiteral("Groups"));
    items.appendRow(root);
    for (int g = 1; g <= kGroups; ++g) {
        CGroupRecord group;
        group.setGroupType(GT_Group);
        group.setParentId(groups->rootGroupTreeId());
        group.setDisplayName(QStringLiteral("Group %1").arg(g));
        const quint64 groupId = groups->addGroupTreeNode(group);
        auto *groupItem = new QStandardItem(group.displayName());
        root->appendRow(groupItem);
        for (int c = 1; c <= kChannelsPerGroup; ++c) {
            CGroupRecord node;
            node.setGroupType(GT_DeviceChannel);
            node.setParentId(groupId);
            node.setDeviceChannel(quorvel::CoreLib::DataTypes::CDeviceChannelKey(quint16(g), c));
            groups->addGroupTreeNode(node);
            groupItem->appendRow(new QStandardItem(QStringLiteral("Amp %1 (1.%2/%3)").arg(g).arg(g).arg(c)));
        }
    }
}

struct Timing
{
    double buildMs = 0;
    double firstPaintMs = 0;
    double repaintMs = 0;
};

Timing measure(QTreeView &view, int frames, const std::function<void()> &build)
{
    Timing t;
    QElapsedTimer timer;
    timer.start();
    build();
    t.buildMs = timer.nsecsElapsed() / 1e6;
    view.resize(400, 800);
    view.expandAll();
    timer.restart();
    view.grab();
    t.firstPaintMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    for (int i = 0; i < frames; ++i)
        view.viewport()->grab();
    t.repaintMs = timer.nsecsElapsed() / 1e6 / frames;
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    GuiBenchApplication app(argc, argv);
    const int frames = GuiBenchApplication::countOption("--frames", 100);
    GuiFixture f;
    QStandardItemModel items;
    buildTree(f, items);

    std::unique_ptr<GUI::Views::GroupManagerView::CGroupTreeModel> model;
    GUI::Views::GroupManagerView::CGroupTreeView groupView;
    const Timing groupTree = measure(groupView, frames, [&] {
        model = std::make_unique<GUI::Views::GroupManagerView::CGroupTreeModel>();
        groupView.setModel(model.get());
    });
    const int readsBefore = f.controller().reads;
    groupView.viewport()->grab();
    const int readsPerRepaint = f.controller().reads - readsBefore;

    QTreeView plainView;
    const Timing standard = measure(plainView, frames, [&] { plainView.setModel(&items); });

    std::printf("group tree: %d nodes (%d groups, %d channel nodes), %d repaints\n", kGroups * (kChannelsPerGroup + 1),
                kGroups, kGroups * kChannelsPerGroup, frames);
    std::printf("  group tree model  build %8.2f ms  first paint %8.2f ms  repaint %8.3f ms  %d reads/repaint\n",
                groupTree.buildMs, groupTree.firstPaintMs, groupTree.repaintMs, readsPerRepaint);
    std::printf("  standard model    build %8.2f ms  first paint %8.2f ms  repaint %8.3f ms\n", standard.buildMs,
                standard.firstPaintMs, standard.repaintMs);
    return 0;
}

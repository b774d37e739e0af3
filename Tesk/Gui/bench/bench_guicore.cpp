// The GUI core's two hot roads, not pass/fail:
// - notifications: data-change notices of a view record per second through the facade, the
//   main window, the central widget with 30 remote views, two tile grids of 30 tiles and the
//   tool bar, against one signal to 30 empty slots in the same run;
// - clipboard: a copy of a group tree of 500 nodes (each node read from the project, the
//   document written) against building the same document from records held in memory.
// Usage: tesk-guicore-bench [--notices N]   (default 20000)
#include "GuiFixture.h"
#include "Gui/bench/GuiBenchApplication.h"

#include "Controller/CApplication.h"
#include "CQuorvelStyle.h"
#include "DataModel/group.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "Gui/CGroupNodeClipboardData.h"
#include "Gui/CMiniViewManager.h"
#include "Gui/GuiResources.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QDomDocument>
#include <QElapsedTimer>

#include <cstdio>

using namespace P7742;
using namespace P7742::GUI;
using DataModel::CGroupRecord;
using DataModel::CViewPropertiesRecord;

namespace {

class Emitter : public QObject
{
    Q_OBJECT

signals:
    void changed(P7742::DataType type, QVariant id, qulonglong changes, QVariant v);
};

double perSecond(int count, qint64 nanoseconds)
{
    return nanoseconds > 0 ? count * 1e9 / double(nanoseconds) : 0.0;
}

void notifications(int count)
{
    GuiFixture f;
    CMainWindow window(&f.gui());
    window.show();
    QList<quint64> views;
    for (int i = 0; i < 30; ++i)
        views << f.addView(DataModel::VT_RemoteView, QStringLiteral("View %1").arg(i), CViewPropertiesRecord::VS_InUse);
    CMiniViewManager systemGrid(&f.gui()), userGrid(&f.gui());
    for (CMiniViewManager *grid : { &systemGrid, &userGrid }) {
        for (quint64 id : views)
            grid->addMiniView(id, CMiniView::VO_Name | CMiniView::VO_Icon | CMiniView::VO_InUseToggle);
        QObject::connect(&f.gui(), &Controller::AGuiInterface::dataChanged, grid, &CMiniViewManager::onDataChanged);
    }
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i)
        emit f.gui().dataChanged(DT_View, QVariant::fromValue(views.at(i % views.size())), DataModel::VM_Name, QVariant());
    const qint64 gui = clock.nsecsElapsed();

    Emitter emitter;
    int calls = 0;
    for (int i = 0; i < 30; ++i)
        QObject::connect(&emitter, &Emitter::changed, &emitter, [&calls](DataType, QVariant, qulonglong, QVariant) { ++calls; });
    clock.restart();
    for (int i = 0; i < count; ++i)
        emit emitter.changed(DT_View, QVariant::fromValue(views.at(i % views.size())), DataModel::VM_Name, QVariant());
    const qint64 plain = clock.nsecsElapsed();
    std::printf("notifications: %d view-name notices\n", count);
    std::printf("  through the GUI core     %10.0f /s  (%.2f us each)\n", perSecond(count, gui), gui / 1e3 / count);
    std::printf("  one signal to 30 slots   %10.0f /s  (%.2f us each)\n", perSecond(count, plain), plain / 1e3 / count);
    std::printf("  ratio                    %10.1f\n", plain > 0 ? double(gui) / double(plain) : 0.0);
}

void clipboard()
{
    GuiFixture f;
    DataModel::CProjectDataSet &data = f.controller().currentProject()->dataSet();
    // A tree of 500 nodes: a root group with 20 groups of 24 children each (the rest groups).
    CGroupRecord top;
    top.setGroupType(DataModel::GT_Group);
    top.setParentId(data.rootGroupTreeId());
    top.setDisplayName(QStringLiteral("Top"));
    const quint64 topId = data.addGroupTreeNode(&top);
    int nodes = 1;
    for (int g = 0; g < 20 && nodes < 500; ++g) {
        CGroupRecord group;
        group.setGroupType(DataModel::GT_Group);
        group.setParentId(topId);
        group.setDisplayName(QStringLiteral("Group %1").arg(g));
        const quint64 groupId = data.addGroupTreeNode(&group);
        ++nodes;
        for (int c = 0; c < 24 && nodes < 500; ++c, ++nodes) {
            CGroupRecord child;
            child.setGroupType(DataModel::GT_Group);
            child.setParentId(groupId);
            child.setDisplayName(QStringLiteral("Node %1.%2").arg(g).arg(c));
            data.addGroupTreeNode(&child);
        }
    }
    CClipboardData::setClipboardAction(CClipboardData::CA_Copy);
    constexpr int rounds = 20;
    QElapsedTimer clock;
    clock.start();
    int bytes = 0;
    for (int i = 0; i < rounds; ++i) {
        CGroupNodeClipboardData payload(&f.controller());
        payload.addGroupNode(QString::number(topId));
        bytes = payload.xmlData().size();
    }
    const qint64 copy = clock.nsecsElapsed() / rounds;

    // The same tree held in memory: records read once, the document built from them.
    QList<quint64> ids{ topId };
    ids << data.listGroupTreeChildNodes(topId, true);
    QHash<quint64, std::shared_ptr<CGroupRecord>> records;
    for (quint64 id : ids) {
        auto record = std::make_shared<CGroupRecord>(0xFFFFFFFFFFFFULL);
        record->setUniqueId(QVariant::fromValue(id));
        f.controller().getRecord(record.get());
        records.insert(id, record);
    }
    clock.restart();
    for (int i = 0; i < rounds; ++i) {
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("GroupRecordList"));
        document.appendChild(root);
        std::function<void(quint64, QDomElement &)> add = [&](quint64 id, QDomElement &parent) {
            QDomElement element = records.value(id)->toXML(parent);
            for (quint64 child : data.listGroupTreeChildNodes(id, false))
                add(child, element);
        };
        add(topId, root);
        document.toByteArray(1);
    }
    const qint64 memory = clock.nsecsElapsed() / rounds;
    CClipboardData::setClipboardAction(CClipboardData::CA_None);
    std::printf("clipboard: copy of %d group nodes (%d bytes)\n", int(ids.size()), bytes);
    std::printf("  payload (reads and writes)   %8.2f ms\n", copy / 1e6);
    std::printf("  DOM from records in memory   %8.2f ms\n", memory / 1e6);
    std::printf("  ratio                        %8.1f\n", memory > 0 ? double(copy) / double(memory) : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    GuiBenchApplication app(argc, argv);
    const int notices = GuiBenchApplication::countOption("--notices", 20000);
    notifications(notices);
    clipboard();
    return 0;
}

#include "bench_guicore.moc"

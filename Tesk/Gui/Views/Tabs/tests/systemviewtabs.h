#pragma once

// The system-view tabs' suite: its small fixture world and the test class, whose cases live in
// tst_systemviewtabs.cpp (user hints and snapshots).

#include "DeviceRig.h"
#include "DeviceRoadSupport.h"
#include "GuiFixture.h"
// TabTestSupport.h needs the tab content complete.
#include "Gui/Views/ATabWidgetContent.h"
#include "TabTestSupport.h"
#include "TeskGuiTest.h"

#include "Controller/CApplication.h"
#include "Controller/CSnapshotManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/remoteControl.h"
#include "DataModel/snapshot.h"
#include "DataModel/view.h"
#include "Gui/CGuiInterface.h"
#include "Gui/Views/AViewBase.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace SystemViewTabsTest {

using P7742::Controller::AGuiInterface;
using P7742::GUI::CMessageBoxButtons;

// The snapshots and views of the fixture world: snapshots of both types, user views with a
// fader (storable), a text (not a write control) or nothing.
struct SnapshotWorld
{
    SnapshotWorld() : snapshots(P7742::Controller::CSnapshotManager::getInstance()) {}

    // A snapshot with entries stored values (announced as the manager does), conflicted when
    // asked.
    quint64 add(const QString &name, int type, int entries = 0, bool conflicted = false)
    {
        P7742::DataModel::CSnapshotRecord record;
        record.setName(name);
        record.setSnapshotType(P7742::DataModel::CSnapshotRecord::SnapshotType(type));
        record.setCreatedOnUTC(QDateTime(QDate(2026, 5, 4), QTime(3, 2, 1), Qt::UTC));
        const quint64 id = snapshots->addSnapshot(record);
        for (int i = 0; i < entries; ++i) {
            P7742::DataModel::CSnapshotEntryRecord entry;
            entry.setSnapshotUniqueId(id);
            entry.setSnapshotTargetType(P7742::DataModel::CSnapshotEntryRecord::STT_RemoteItem);
            entry.setValue(QVariant(i));
            snapshots->addSnapshotEntry(entry, true);
        }
        if (conflicted) {
            P7742::DataModel::CSnapshotRecord flags;
            flags.setFlags(P7742::DataModel::CSnapshotRecord::SF_Conflicted);
            f.controller().setRecord(QVariant::fromValue<qulonglong>(id), &flags);
        }
        return id;
    }
    P7742::DataModel::CSnapshotRecord read(quint64 id, quint64 members) const
    {
        P7742::DataModel::CSnapshotRecord record(members);
        record.setUniqueId(QVariant::fromValue<qulonglong>(id));
        if (!f.controller().getRecord(&record))
            record.setUniqueId(QVariant());
        return record;
    }
    // A user view (in use when asked) holding items of the types with the state flags.
    quint64 view(const QString &name, bool inUse, const QList<quorvel::Gui::RemoteControlType> &items,
                 quorvel::Gui::StateFlags state = {})
    {
        const quint64 id = f.addView(P7742::DataModel::VT_RemoteView, name,
                                     inUse ? P7742::DataModel::CViewPropertiesRecord::VS_InUse : 0);
        for (quorvel::Gui::RemoteControlType type : items) {
            P7742::DataModel::CRemoteControlRecord item;
            item.setUniqueId(quint64(++m_nextItem));
            item.setViewId(id);
            item.setControlType(type);
            item.setControlFlags(quorvel::Gui::CF_Enabled);
            item.setTargetType(quorvel::Gui::TT_DirectAccess);
            item.setState(state);
            if (f.controller().currentProject()->dataSet().addRemoteItem(item))
                itemsOf[id] << m_nextItem;
        }
        return id;
    }
    // Writes the item's state with its notice.
    void setItemState(quint64 itemId, quorvel::Gui::StateFlags state)
    {
        P7742::DataModel::CRemoteControlRecord item;
        item.setState(state);
        f.controller().setRecord(QVariant::fromValue<qulonglong>(itemId), &item);
    }
    GuiFixture f;
    P7742::Controller::CSnapshotManager *snapshots;
    QHash<quint64, QList<quint64>> itemsOf;

private:
    quint64 m_nextItem = 100;
};

} // namespace SystemViewTabsTest

class TestSystemViewTabs : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void userHintLine_data();
    void userHintLine();
    void snapshotNames_data();
    void snapshotNames();
    void snapshotList_data();
    void snapshotList();
    void snapshotContent_data();
    void snapshotContent();
    void snapshotTiles();
    void snapshotEdits();
};

#pragma once
// Rigs of the remote view editor suite shared by its sources: stored items of a working
// project, a plain view and a canvas over it.
#include "ProjectFixture.h"
#include "SettingsSandbox.h"

#include "Controller/AController.h"
#include "Controller/UndoManager/CAddRemoteItemCommand.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "DataModel/remoteControl.h"
#include "DataModel/view.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "Gui/Views/RemoteView/CRemoteItemView.h"
#include "Gui/Views/RemoteView/CRemoteViewContentWidget.h"
#include "Graphics/Items/graphicsSwitch.h"

#include <QSettings>
#include <QUndoCommand>

namespace RemoteViewRigs {

using P7742::DataModel::CRemoteControlRecord;
using P7742::Controller::UndoManager::CUndoManager;
using P7742::GUI::Views::RemoteView::CRemoteItemView;
using P7742::GUI::Views::RemoteView::CRemoteViewContentWidget;
using quorvel::Gui::Graphics::Items::CGraphicsSwitch;

// The state of a view in use.
constexpr int kViewInUse = P7742::DataModel::CViewPropertiesRecord::VS_InUse;

// The record of a stored item with the members asked for.
inline CRemoteControlRecord readItem(P7742::Controller::AController &c, quint64 id, quint64 members)
{
    CRemoteControlRecord record(members);
    record.setUniqueId(QVariant::fromValue<qulonglong>(id));
    if (!c.getRecord(&record))
        record.setValidMembers(0);
    return record;
}

// A stored switch of the project at rect in the view (its record made through the view, its
// item built from the record); its id.
inline quint64 addStored(CRemoteItemView &view, P7742::Controller::AController &c, const QRectF &rect, ushort joined = 0)
{
    CGraphicsSwitch source(0);
    source.setRect(QRectF(QPointF(0, 0), rect.size()));
    source.setPos(rect.topLeft());
    source.setJoinedId(joined);
    const quint64 id = view.addItemToView(&source, true);
    CRemoteControlRecord record = readItem(c, id, CRemoteControlRecord::StoredMembers);
    return id && view.addItem(&record, nullptr, nullptr) ? id : 0;
}

inline QRectF storedGeometry(P7742::Controller::AController &c, quint64 id)
{
    return readItem(c, id, P7742::DataModel::VM_Geometry).geometry();
}

// A view over a working project with its scene 800 x 600.
struct StoredRig
{
    ProjectFixture p;
    CRemoteItemView view { nullptr, true };
    explicit StoredRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver)
        : p(driver)
    {
        view.setViewId(p.remoteView);
        view.resize(400, 300);
        view.remoteScene()->setSceneRect(0, 0, 800, 600);
    }
    P7742::Controller::AController &c() { return p.controller(); }
};

// A canvas over a working project with its scene 800 x 600 and user spacings of 12 and 7.
struct CanvasRig
{
    SettingsSandbox sandbox;
    ProjectFixture p;
    CRemoteViewContentWidget canvas;
    explicit CanvasRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, int h = 12, int v = 7)
        : p(driver)
        , canvas(p.remoteView)
    {
        QSettings().setValue(QStringLiteral("UserPreferences/GraphicsSpaceHor"), h);
        QSettings().setValue(QStringLiteral("UserPreferences/GraphicsSpaceVer"), v);
        canvas.setResolution(QSize(800, 600));
    }
    P7742::Controller::AController &c() { return p.controller(); }
    CUndoManager &undo() { return *CUndoManager::getInstance(); }
    QString lastText() { return undo().command(undo().count() - 1)->text(); }
    // The items the last add command put into the project, shown on the canvas as the
    // project's notice would.
    QList<quint64> showAdded()
    {
        auto *command = dynamic_cast<const P7742::Controller::UndoManager::CAddRemoteItemCommand *>(
            undo().command(undo().count() - 1));
        QList<quint64> ids;
        for (const auto &key : command->remoteItemIds()) {
            CRemoteControlRecord record = readItem(c(), key.remoteItemId(), CRemoteControlRecord::StoredMembers);
            if (canvas.addItem(&record, nullptr, nullptr))
                ids << key.remoteItemId();
        }
        return ids;
    }
};

} // namespace RemoteViewRigs

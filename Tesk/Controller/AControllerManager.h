#pragma once

// AControllerManager: the base of every piece of controller logic with a life cycle of its
// own. The controller tells its managers, in a fixed order, that it initialised, that the
// main window shows, that a mode changed and that project data changed; a manager overrides
// the hooks it needs, the base versions do nothing.

#include "ApplicationMode.h"
#include "DataGroup.h"
#include "DataType.h"

#include <QObject>
#include <QVariant>

namespace P7742::DataModel {
class CProjectDataSet;
}

namespace P7742::Controller {

class CController;

class AControllerManager : public QObject
{
    Q_OBJECT

public:
    // No QObject parent: the controller owns its managers.
    explicit AControllerManager(CController *controller);
    ~AControllerManager() override;

    CController *controller() const { return m_controller; }

    // Every implementation answers 0; the controller does not look at it.
    virtual int onInitController();
    virtual void onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                        ApplicationOnlineOperationMode newMode);
    virtual void onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode);
    // The removal hooks get the notice's id and value by reference, valid for the call: the
    // controller holds one copy for every manager (a project's close sends one per property).
    virtual void onDataAboutToBeRemoved(DataType dataType, const QVariant &id, const QVariant &v);
    virtual void onDataAdded(DataType dataType, const QVariant &id, const QVariant &v);
    // changes: the members of the record that changed.
    virtual void onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &v);
    virtual void onDataRemoved(DataType dataType, const QVariant &id, const QVariant &v);
    // A batch of records of one type added or changed together (a pass's device properties),
    // ids in order. The base hears them one by one through onDataAdded and onDataChanged (no
    // extra value) when the manager hears such a notice at all (hearsEach); a manager that can
    // take the batch at once overrides these.
    virtual void onDataAddedList(DataType dataType, const QVariantList &ids);
    virtual void onDataChangedList(DataType dataType, const QVariantList &ids, quint64 changes);
    // Whether onDataAdded (added) or onDataChanged with these changed members may act on a
    // record of this type; a batch it answers false for is not walked id by id. The base
    // answers true; a manager that handles only some types says which.
    virtual bool hearsEach(DataType dataType, bool added, quint64 changes) const;
    virtual void onMainWindowShow();

protected:
    // The open project's data set; null without a controller or a project.
    DataModel::CProjectDataSet *projectDataSet() const;
    // The device id of a device notice's id; 0 (no device) unless it is a number from 1 to
    // 65535.
    static quint16 deviceIdOf(const QVariant &id);
    // A record id as the data model's notices and unique ids carry it.
    static QVariant idVariant(quint64 id) { return QVariant::fromValue(id); }
    // After a manager's add: a new id (not 0) is announced and marks the project modified,
    // unless this manager's signals are blocked (the project reader adds silently).
    void announceAdded(DataType dataType, quint64 id);
    // A removal from the open project's data set between its two notices, whatever the data
    // set answers; then, with markModified, the project is marked modified. The data set's
    // answer (false without a project).
    bool removeAnnounced(DataType dataType, DataGroup group, quint64 id, bool markModified = true);

private:
    CController *const m_controller;
};

} // namespace P7742::Controller

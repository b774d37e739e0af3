#pragma once

// CResourceManager: the project's pictures. Adds and removes them and keeps the project free
// of pictures that no picture item (remote-control item of type 14) shows any more: every
// change of an item's pictures and every removal of a remote item sweeps the unused ones.
// Main thread only.

#include "Controller/AControllerManager.h"

#include <QList>
#include <QPair>

namespace P7742::DataModel {
class CPictureRecord;
class CRemoteControlRecord;
}

namespace P7742::Controller {

class CResourceManager : public AControllerManager
{
    Q_OBJECT

public:
    explicit CResourceManager(CController *controller);
    ~CResourceManager() override;

    // Adds the picture to the project (modified), announces it added, then changed in every
    // member; its id, 0 when the project refuses it. rowStored: the working database holds
    // the picture's row already (a project file's table copied whole), it is not written again.
    quint64 addPicture(const DataModel::CPictureRecord *record, bool rowStored = false);
    // The id of the project's picture of that name; 0 when none.
    quint64 pictureId(const QString &name) const;
    // Removes the picture (announced) and clears it from every picture item; false without a
    // project, for an unknown id (warning) or when the project refuses the removal.
    bool removePicture(quint64 pictureId);
    // Sets the picture item's day and night picture ids that equal pictureId to 0; an item
    // with a cleared id is written back and announced.
    void removePictureFromRemoteItems(quint64 pictureId);
    // Removes every picture no picture item shows; true when at least one was removed.
    bool removeUnusedPictures();

    void onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &v) override;
    bool hearsEach(DataType dataType, bool added, quint64 changes) const override;
    void onDataRemoved(DataType dataType, const QVariant &id, const QVariant &v) override;

private:
    // The project's picture items (id, type and pictures), read once; empty without a project.
    QList<QPair<quint64, DataModel::CRemoteControlRecord>> pictureItems() const;
    // removePicture; clearItems false leaves the items alone (none shows the picture).
    bool removePicture(quint64 pictureId, bool clearItems);
};

} // namespace P7742::Controller

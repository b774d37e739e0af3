#pragma once

// CSourceManager: the project's loudspeaker sources. Adds and removes source groups and
// loudspeakers, repairs loudspeaker links and the chain of source groups when one goes,
// clears loudspeaker assignments when a channel's setup changes or a device leaves the
// project, and lists the loudspeakers and channels of a source group and the amplifier
// channels that feed none. Keeps no state: everything lives in the open project's data set
// and is read and written through the controller. One instance, made by the controller;
// main thread only.

#include "Controller/AArrayDataQueries.h"
#include "Controller/AControllerManager.h"
#include "Controller/ASingleManager.h"
#include "Controller/ALoudspeakerRecords.h"

#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CKey.h"
#include "dataTypes/CLoudspeakerKey.h"
#include "dataTypes/CSourceGroupKey.h"

#include <QDateTime>
#include <QList>

namespace quorvel::RemLib::RemoteDriver {
class CDeviceProperty;
}

namespace P7742::DataModel {
class CLoudspeakerRecord;
class CProjectDataSet;
class CSourceGroupRecord;
} // namespace P7742::DataModel

namespace P7742::Controller {

class CSourceManager : public AControllerManager,
                       public ALoudspeakerQueries,
                       public ALoudspeakerRecords,
                       public ASingleManager<CSourceManager>
{
    Q_OBJECT

public:
    using CKey = quorvel::CoreLib::DataTypes::CKey;
    using CDeviceChannelKey = quorvel::CoreLib::DataTypes::CDeviceChannelKey;
    using CLoudspeakerKey = quorvel::CoreLib::DataTypes::CLoudspeakerKey;
    using CSourceGroupKey = quorvel::CoreLib::DataTypes::CSourceGroupKey;

    explicit CSourceManager(CController *controller);
    ~CSourceManager() override;


    // The new id, 0 on failure. Announced and marking the project modified only while this
    // manager's signals are not blocked (the project reader adds silently).
    quint64 addLoudspeaker(const DataModel::CLoudspeakerRecord &record);
    // Under the record's own unique id; id 0 is refused at once (0).
    quint64 addSourceGroup(const DataModel::CSourceGroupRecord &record);

    // Removes one loudspeaker after repairing its links; the data set's answer.
    bool removeLoudspeaker(quint64 id);
    // A source-group key: its loudspeakers (true when any went); a loudspeaker key: that
    // one; another key: false.
    bool removeLoudspeakers(const CKey &key);
    // The record API's removal of group 19.
    void removeLoudspeakers(const CLoudspeakerKey &key) override;
    // Clears the driving channel of the loudspeakers on a device or a channel (false), or
    // of one loudspeaker (true when it exists).
    bool removeLoudspeakerAssignment(const CKey &key);
    // Takes the loudspeaker out of its linked set: a head hands its set to the first of its
    // followers, a follower only drops its own link.
    void removeLoudspeakerLinkToFrom(const CLoudspeakerKey &key);
    // Removes one source group after closing the gap in its chain; its loudspeakers go in
    // the removal's cascade. The data set's answer.
    bool removeSourceGroup(quint64 id);

    // A valid key: the channels that feed the group, one per linked set (sorted: by
    // position, at equal positions the larger stack index first). An invalid key: the
    // amplifier channels that feed no source group, followed by assigned channels that are
    // not amplifier channels of the project.
    QList<CDeviceChannelKey> listChannels(CSourceGroupKey key, bool sorted) const;
    QList<quint64> listSourceGroups() const;
    // On a device, on a channel or in a source group; any other key: empty.
    QList<quint64> listLoudspeakers(const CKey &key) const override;
    QList<quint64> listLoudspeakers() const;
    // The group, the groups after it in chain order, then those before it, nearest first;
    // empty for an unknown id.
    QList<quint64> listSourceGroupSiblings(quint64 id) const;
    // The source group whose remarkable-change date (UTC) is the given one; 0 when none.
    quint64 sourceGroup(const QDateTime &dateTime) const;
    // Told of every device-property change; nothing to do.
    bool devicePropertyChanged(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property);

public slots:
    void onDataAboutToBeRemoved(DataType dataType, const QVariant &id, const QVariant &v) override;
    void onDataAboutToBeRemoved(DataType dataType, QVariant id) { onDataAboutToBeRemoved(dataType, id, QVariant()); }
    void onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &v) override;
    bool hearsEach(DataType dataType, bool added, quint64 changes) const override;
    void onDataChanged(DataType dataType, const QVariant &id, quint64 changes) { onDataChanged(dataType, id, changes, QVariant()); }

private:
    // The loudspeaker with the members of the mask; false when it does not exist.
    bool readLoudspeaker(quint64 id, DataModel::CLoudspeakerRecord &record) const;
    // Whether the device exists and is in the project.
    bool deviceInProject(quint16 deviceId) const;

};

} // namespace P7742::Controller

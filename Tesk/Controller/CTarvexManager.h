#pragma once

// CTarvexManager: the project's array data. Adds and removes Tarvex slots and data records
// (in cascade when loudspeakers, source groups or slots go), writes the identifying
// properties of a data record into its channel, sends a slot's data to the amplifiers and
// rates whether what the devices hold matches the project. Keeps no state: everything lives
// in the open project's data set. One instance, made by the controller; main thread only.

#include "Controller/AArrayDataQueries.h"
#include "Controller/AControllerManager.h"
#include "Controller/ASingleManager.h"
#include "Controller/P7742Globals.h"

#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CKey.h"
#include "dataTypes/CTarvexDataKey.h"

#include <QList>

namespace P7742::DataModel {
class CProjectDataSet;
class CTarvexDataRecord;
class CTarvexSlotRecord;
} // namespace P7742::DataModel

namespace P7742::Controller {

class CTarvexManager : public AControllerManager,
                       public ATarvexDataQueries,
                       public ASingleManager<CTarvexManager>
{
    Q_OBJECT

public:
    using CKey = quorvel::CoreLib::DataTypes::CKey;
    using CDeviceChannelKey = quorvel::CoreLib::DataTypes::CDeviceChannelKey;
    using CTarvexDataKey = quorvel::CoreLib::DataTypes::CTarvexDataKey;

    // The status codes of a data record or a slot.
    enum TarvexStatus : ReturnValue {
        TS_Match = 0,               // the device holds the project's data
        TS_Mismatch = -1,           // another or no session id; a slot without its group
        TS_InternalError = -3,      // no device record or no session-id record
        TS_NoRecord = -7,           // the data record (the slot) does not exist
        TS_Restricted = -8,         // model mismatch, firmware not supported or broken off
        TS_AssignmentLost = -15,    // no loudspeaker or no valid channel
        TS_Waiting = -16,           // not connected, or the session id not read yet
        TS_Timeout = -17,           // the device is in timeout
    };

    explicit CTarvexManager(CController *controller);
    ~CTarvexManager() override;
    // Hears no record added or changed notices: a batch of them is not walked.
    bool hearsEach(DataType, bool, quint64) const override { return false; }


    // The new id, 0 on failure; announced and marking the project modified only while this
    // manager's signals are not blocked.
    quint64 addTarvexData(const DataModel::CTarvexDataRecord &record);
    quint64 addTarvexSlot(const DataModel::CTarvexSlotRecord &record);
    // One slot, its data records first; the data set's answer.
    bool removeTarvexSlot(quint64 slotId);
    // Every slot of the loudspeaker's or the group's source group: 0, -1 when a removal
    // failed, -7 for another key or an unknown loudspeaker.
    ReturnValue removeTarvexSlot(const CKey &key);
    // Every data record matching the key; the outcome of the last one (false for none).
    bool removeTarvexData(const CTarvexDataKey &key);

    ReturnValue tarvexDataStatus(quint64 dataId) const;
    // The most important status of the slot's records (0 for none).
    ReturnValue tarvexSlotStatus(quint64 slotId) const;
    // a when it ranks strictly above b, else b.
    ReturnValue tarvexStatusPriority(ReturnValue a, ReturnValue b) const;
    // Whether array data can be sent to the channel now: a connected device on an OCA
    // interface whose model object supports "Tarvex_Enable".
    bool tarvexSupportedByDevice(const CDeviceChannelKey &channel) const;
    // Writes "Tarvex_SessionId", "Tarvex_Name" and "Tarvex_Comment" of the record into its
    // channel: 0, -1 (no channel, or a hidden slot other than number 1) or -7.
    ReturnValue initializeTarvexDataProperties(quint64 dataId);
    // Sends the slot's data in list order (checkOnly: only tests that each can go): 0, -1
    // at the first record that cannot go (the earlier ones are sent), -7 for an unknown or
    // hidden slot.
    ReturnValue sendTarvexData(quint64 slotId, bool checkOnly) const;

    quint64 tarvexSlot(quint64 sourceGroupId, int slotNumber) const;
    // Appends the group's slots (every slot for id 0).
    bool listTarvexSlots(QList<quint64> &ids, quint64 sourceGroupId) const;
    QList<quint64> listTarvexSlotSiblings(quint64 slotId) const;
    // Appends the records matching the key (slot number -1: of any slot).
    bool listTarvexData(QList<quint64> &ids, const CTarvexDataKey &key, int slotNumber) const;
    QList<quint64> listTarvexData(const CTarvexDataKey &key, int slotNumber) const override;

public slots:
    void onDataAboutToBeRemoved(DataType dataType, const QVariant &id, const QVariant &v) override;
    void onDataAboutToBeRemoved(DataType dataType, QVariant id) { onDataAboutToBeRemoved(dataType, id, QVariant()); }

private:
    bool readSlot(quint64 slotId, DataModel::CTarvexSlotRecord &slot) const;
    bool readData(quint64 dataId, DataModel::CTarvexDataRecord &data) const;
    // The device-side part of a record's status: steps from the device record on.
    ReturnValue deviceStatus(const DataModel::CTarvexDataRecord &data) const;

};

} // namespace P7742::Controller

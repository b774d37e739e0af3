#pragma once

#include "DataModel/loudspeaker.h"
#include "DataModel/picture.h"
#include "DataModel/remoteControl.h"
#include "DataModel/snapshot.h"
#include "DataModel/sourceGroup.h"
#include "DataModel/tarvex.h"
#include "DataModel/view.h"

#include <QList>

// The views, items, snapshot, sources, Tarvex and pictures of the persisted project, with
// the ids the writer gives them (every record carries its id).
namespace PersistedRemote {

// The members each kind is read back with, as the project loader reads them.
constexpr unsigned long long UserViewMask = 0x70A1181;
constexpr unsigned long long SystemViewMask = 0x20A0000;
constexpr unsigned long long ItemMask = 0x1DC710D9EE1;
constexpr unsigned long long SnapshotMask = 0x81013;
constexpr unsigned long long EntryMask = 0x1C8001;
constexpr unsigned long long SourceGroupMask = 0x87051;
constexpr unsigned long long SlotMask = 0x3009053;
constexpr unsigned long long DataMask = 0x1008021;
constexpr unsigned long long LoudspeakerMask = 0x7048081;
constexpr unsigned long long PictureMask = 0x1023;

P7742::DataModel::CViewPropertiesRecord systemView();       // the device manager view (id 2)
P7742::DataModel::CRemoteViewPropertiesRecord userView();   // a user view (id 1000)
QList<P7742::DataModel::CRemoteControlRecord> items();      // 20 items on the user view
P7742::DataModel::CSnapshotRecord snapshot();
QList<P7742::DataModel::CSnapshotEntryRecord> snapshotEntries();
QList<P7742::DataModel::CSourceGroupRecord> sourceGroups(); // a chain of three
QList<P7742::DataModel::CTarvexSlotRecord> tarvexSlots();
QList<P7742::DataModel::CTarvexDataRecord> tarvexData();
QList<P7742::DataModel::CLoudspeakerRecord> loudspeakers();
QList<P7742::DataModel::CPictureRecord> pictures(); // needs a GUI application

} // namespace PersistedRemote

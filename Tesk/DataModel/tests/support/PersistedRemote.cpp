#include "PersistedRemote.h"

#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupKey.h"
#include "dataTypes/CRemoteItemKey.h"
#include "dataTypes/CSnapshotKey.h"

#include <QColor>
#include <QPixmap>

using namespace P7742::DataModel;
using namespace quorvel::CoreLib::DataTypes;
namespace Gui = quorvel::Gui;

namespace PersistedRemote {

CViewPropertiesRecord systemView()
{
    CViewPropertiesRecord r;
    r.setUniqueId(2);
    r.setViewType(VT_DeviceManagerView);
    r.setStates(CViewPropertiesRecord::VS_InUse);
    r.setNaviBarIndex(1);
    r.setHomeViewIndex(0);
    r.setDisplayName(QStringLiteral("Devices"));
    return r;
}

CRemoteViewPropertiesRecord userView()
{
    CRemoteViewPropertiesRecord r;
    r.setUniqueId(1000);
    r.setViewType(VT_RemoteView);
    r.setDisplayName(QStringLiteral("FOH"));
    r.setStates(CViewPropertiesRecord::VS_InUse | CViewPropertiesRecord::VS_Deletable);
    r.setResolution(QSize(1280, 800));
    r.setZoom(125);
    r.setHomeViewIndex(0);
    r.setNaviBarIndex(2);
    return r;
}

QList<CRemoteControlRecord> items()
{
    QList<CRemoteControlRecord> list;
    for (int i = 1; i <= 20; ++i) {
        CRemoteControlRecord r;
        r.setUniqueId(QVariant::fromValue(quint64(i)));
        r.setViewId(1000);
        r.setGeometry(QRectF(10 * i, 5 * i, 60, 30));
        r.setDisplayName(QStringLiteral("Control %1").arg(i));
        r.setControlFlags(Gui::ControlFlags(Gui::CF_Visible | Gui::CF_Enabled));
        r.setLimitMin(-10);
        r.setLimitMax(i);
        r.setMainColorIndex(i % 5);
        if (i % 3 == 0) {
            r.setControlType(Gui::RCT_Fader);
            r.setTargetType(Gui::TT_Group);
            r.setFunctionKey(CGroupKey(quint64(i)));
        } else if (i % 3 == 1) {
            r.setControlType(Gui::RCT_Switch);
            r.setTargetType(Gui::TT_DirectAccess);
            r.setFunctionKey(CDevicePropertyKey(quint16(10 + i), 1, QStringLiteral("Mute"), 0));
            r.setTargetChannelGui(1);
        } else {
            r.setControlType(Gui::RCT_Picture);
            r.setTargetType(Gui::TT_None);
            r.setPictureIdDayMode(1);
            r.setPictureIdNightMode(2);
        }
        if (i == 7)
            r.setUniqueUserName(QStringLiteral("master-mute"));
        list.append(r);
    }
    return list;
}

CSnapshotRecord snapshot()
{
    CSnapshotRecord r;
    r.setUniqueId(3);
    r.setName(QStringLiteral("Soundcheck"));
    r.setComment(QStringLiteral("before doors"));
    r.setSnapshotType(CSnapshotRecord::ST_ControlSettings);
    r.setCreatedOnUTC(QDateTime(QDate(2024, 7, 12), QTime(16, 0, 0), Qt::UTC));
    return r;
}

QList<CSnapshotEntryRecord> snapshotEntries()
{
    QList<CSnapshotEntryRecord> list;
    for (quint64 i = 1; i <= 4; ++i) {
        CSnapshotEntryRecord r;
        r.setUniqueId(QVariant::fromValue(i + 10));
        r.setSnapshotUniqueId(3);
        if (i == 4) {
            r.setSnapshotTargetType(CSnapshotEntryRecord::STT_RemoteItem);
            r.setTargetKey(CRemoteItemKey(7));
            r.setValue(QStringLiteral("on"));
        } else {
            r.setSnapshotTargetType(CSnapshotEntryRecord::STT_DeviceProperty);
            r.setTargetKey(CDevicePropertyKey(quint16(10 + i), 1, QStringLiteral("Gain"), 0));
            r.setValue(-3.5 * double(i));
        }
        list.append(r);
    }
    return list;
}

QList<CSourceGroupRecord> sourceGroups()
{
    QList<CSourceGroupRecord> list;
    const quint64 ids[] = {5, 6, 7};
    for (int i = 0; i < 3; ++i) {
        CSourceGroupRecord r;
        r.setUniqueId(QVariant::fromValue(ids[i]));
        r.setName(QStringLiteral("Hang %1").arg(i + 1));
        r.setType(CSourceGroupRecord::SGT_Array);
        r.setTarvexEnable(i == 0);
        r.setNextSourceGroupId(i < 2 ? ids[i + 1] : 0);
        r.setPreviousSourceGroupId(i > 0 ? ids[i - 1] : 0);
        r.setRemarkableChangeDateUTC(QDateTime::fromMSecsSinceEpoch(1720000000000 + i, Qt::UTC));
        list.append(r);
    }
    return list;
}

QList<CTarvexSlotRecord> tarvexSlots()
{
    QList<CTarvexSlotRecord> list;
    for (quint64 g : {5, 6, 7}) {
        CTarvexSlotRecord r;
        r.setUniqueId(QVariant::fromValue(g * 10));
        r.setSourceGroupId(g);
        r.setSlotNumber(1);
        r.setName(QStringLiteral("Slot of %1").arg(g));
        r.setComment(QStringLiteral("calculated"));
        r.setCreatedOnUTC(QDateTime(QDate(2024, 7, 10), QTime(12, 0, 0), Qt::UTC));
        r.setSessionId(QByteArray(16, char(g)));
        r.setFlags(TarvexSlotFlags(g == 7 ? TSF_ProfileMismatch : 0));
        list.append(r);
    }
    return list;
}

QList<CTarvexDataRecord> tarvexData()
{
    QList<CTarvexDataRecord> list;
    for (quint64 i = 1; i <= 3; ++i) {
        CTarvexDataRecord r;
        r.setUniqueId(QVariant::fromValue(i));
        r.setSlotId(50);
        r.setLoudspeakerId(i);
        r.setTarvexData(QByteArray(32, char('a' + i)));
        list.append(r);
    }
    return list;
}

QList<CLoudspeakerRecord> loudspeakers()
{
    QList<CLoudspeakerRecord> list;
    for (quint64 i = 1; i <= 3; ++i) {
        CLoudspeakerRecord r;
        r.setUniqueId(QVariant::fromValue(i));
        r.setSourceGroupKey(CSourceGroupKey(5));
        r.setDeviceChannelKey(CDeviceChannelKey(quint16(10 + i), 1));
        r.setPositionIndex(int(i));
        r.setPositionStackOrderIndex(0);
        r.setOrigin(QVector3D(0, 1.5f * float(i), 8));
        r.setLinkedToLoudspeaker(CLoudspeakerKey(i == 1 ? 0 : i - 1));
        list.append(r);
    }
    return list;
}

QList<CPictureRecord> pictures()
{
    QList<CPictureRecord> list;
    const QColor colors[] = {Qt::darkBlue, Qt::yellow};
    for (quint64 i = 1; i <= 2; ++i) {
        CPictureRecord r;
        r.setUniqueId(QVariant::fromValue(i));
        r.setName(i == 1 ? QStringLiteral("Logo day") : QStringLiteral("Logo night"));
        r.setComment(QStringLiteral("sponsor"));
        QPixmap pixmap(6, 4);
        pixmap.fill(colors[i - 1]);
        r.setPicture(pixmap);
        list.append(r);
    }
    return list;
}

} // namespace PersistedRemote

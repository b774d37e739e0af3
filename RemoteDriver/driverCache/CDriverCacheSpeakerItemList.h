#pragma once

#include "CDriverCacheSpeakerClassItem.h"
#include "CSpeakerDef.h"
#include "DriverTypes.h"

#include "dataTypes/CDeviceGuid.h"

#include <QList>
#include <QMap>
#include <QMultiHash>
#include <QPair>

namespace quorvel::RemLib::RemoteDriver {

// Speaker classes, speaker definitions and, per device GUID, which setups it may drive.
class DROVNA_EXPORT CDriverCacheSpeakerItemList
{
public:
    CDriverCacheSpeakerItemList() = default;
    ~CDriverCacheSpeakerItemList();
    CDriverCacheSpeakerItemList(const CDriverCacheSpeakerItemList &) = delete;
    CDriverCacheSpeakerItemList &operator=(const CDriverCacheSpeakerItemList &) = delete;

    // Takes the class item; a later item with the same class number replaces the earlier.
    void addClassItem(CDriverCacheSpeakerClassItem *item);
    const CDriverCacheSpeakerClassItem *classItem(quint8 classNumber) const
    {
        return m_classItems.value(classNumber);
    }
    // Takes the definition.
    void addSpeakerItem(CSpeakerDef *def);
    // Appends copies of every definition of the id, the one added last first.
    int speakerDef(quint16 speakerId, QList<CSpeakerDef> &defs, SpeakerDefMasks mask) const;
    // The first definition speakerDef would give, without copying; null when there is none.
    const CSpeakerDef *firstSpeakerDef(quint16 speakerId) const
    {
        return m_speakerDefs.value(speakerId, nullptr);
    }

    void addSupported(quint32 guid, quint16 speakerId);
    void addUnsupported(quint32 guid, quint16 speakerId);
    // 1 supported, 0 not supported, -1 not loaded for this GUID.
    int isSpeakerSupportedByDevice(quint16 speakerId,
                                   const CoreLib::DataTypes::CDeviceGuid &guid) const;

    // Speaker ids of the GUID by sort order; -32805 when the GUID has none.
    int listSpeakersForDevice(const CoreLib::DataTypes::CDeviceGuid &guid,
                              QList<quint16> &ids) const;
    // Appends the ids whose class suits the channel kinds and the pair's output mode.
    int listSpeakersForDevice(const CoreLib::DataTypes::CDeviceGuid &guid, QList<quint16> &ids,
                              SpeakerTypes types, OutputMode pairMode) const;
    // Appends (id, short display name) pairs.
    int listSpeakersForDevice(const CoreLib::DataTypes::CDeviceGuid &guid,
                              QList<QPair<quint16, QString>> &speakers) const;

    QList<quint16> speakerIds() const { return m_speakerDefs.keys(); }
    quint16 lowestSpeakerId() const { return m_lowestSpeakerId; }
    quint16 highestSpeakerId() const { return m_highestSpeakerId; }

    static bool sortOrderLessThan(const CSpeakerDef *a, const CSpeakerDef *b);
    void clear();

private:
    QList<const CSpeakerDef *> sortedDefs(quint32 guid) const;

    QMap<quint8, CDriverCacheSpeakerClassItem *> m_classItems;
    QMultiHash<quint16, CSpeakerDef *> m_speakerDefs;
    QMultiHash<quint32, quint16> m_supportedSpeakers;
    QMultiHash<quint32, quint16> m_unsupportedSpeakers;
    quint16 m_lowestSpeakerId = 0;
    quint16 m_highestSpeakerId = 0;
};

} // namespace quorvel::RemLib::RemoteDriver

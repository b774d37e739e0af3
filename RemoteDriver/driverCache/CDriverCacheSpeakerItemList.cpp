#include "CDriverCacheSpeakerItemList.h"

#include "CError.h"

#include <algorithm>

namespace quorvel::RemLib::RemoteDriver {

using CoreLib::DataTypes::CDeviceGuid;

namespace {

// Whether a setup of this class may sit on a channel of these kinds in this pair mode.
bool classFits(quint8 classNumber, SpeakerTypes types, OutputMode pairMode)
{
    const bool single = pairMode == OutputDualDual || pairMode == OutputMixDual;
    switch (classNumber) {
    case 0:
    case 1:
    case 10:
        return types.testFlag(SpeakerTypeTop) && single;
    case 2:
        return types.testFlag(SpeakerTypeSub) && single;
    case 9:
        return types.testFlag(SpeakerTypeTop) && pairMode == OutputDualDual;
    default:
        return types.testFlag(SpeakerTypeTwoWay) && pairMode == OutputActiveDual;
    }
}

} // namespace

CDriverCacheSpeakerItemList::~CDriverCacheSpeakerItemList()
{
    clear();
}

void CDriverCacheSpeakerItemList::addClassItem(CDriverCacheSpeakerClassItem *item)
{
    if (!item)
        return;
    delete m_classItems.value(item->m_classNumber);
    m_classItems.insert(item->m_classNumber, item);
}

void CDriverCacheSpeakerItemList::addSpeakerItem(CSpeakerDef *def)
{
    if (!def)
        return;
    m_speakerDefs.insert(def->m_speakerId, def);
    if (def->m_speakerId < m_lowestSpeakerId)
        m_lowestSpeakerId = def->m_speakerId;
    else if (def->m_speakerId > m_highestSpeakerId)
        m_highestSpeakerId = def->m_speakerId;
}

int CDriverCacheSpeakerItemList::speakerDef(quint16 speakerId, QList<CSpeakerDef> &defs,
                                            SpeakerDefMasks) const
{
    const QList<CSpeakerDef *> found = m_speakerDefs.values(speakerId);
    if (found.isEmpty())
        return RemNotFound;
    for (const CSpeakerDef *def : found)
        defs.append(*def);
    return RemNoError;
}

void CDriverCacheSpeakerItemList::addSupported(quint32 guid, quint16 speakerId)
{
    if (!m_supportedSpeakers.contains(guid, speakerId))
        m_supportedSpeakers.insert(guid, speakerId);
}

void CDriverCacheSpeakerItemList::addUnsupported(quint32 guid, quint16 speakerId)
{
    if (!m_unsupportedSpeakers.contains(guid, speakerId))
        m_unsupportedSpeakers.insert(guid, speakerId);
}

int CDriverCacheSpeakerItemList::isSpeakerSupportedByDevice(quint16 speakerId,
                                                            const CDeviceGuid &guid) const
{
    if (m_supportedSpeakers.contains(guid.value(), speakerId))
        return 1;
    if (m_unsupportedSpeakers.contains(guid.value(), speakerId))
        return 0;
    return -1;
}

QList<const CSpeakerDef *> CDriverCacheSpeakerItemList::sortedDefs(quint32 guid) const
{
    QList<const CSpeakerDef *> defs;
    const QList<quint16> ids = m_supportedSpeakers.values(guid);
    for (quint16 id : ids) {
        if (const CSpeakerDef *def = m_speakerDefs.value(id))
            defs.append(def);
    }
    std::stable_sort(defs.begin(), defs.end(), sortOrderLessThan);
    return defs;
}

int CDriverCacheSpeakerItemList::listSpeakersForDevice(const CDeviceGuid &guid,
                                                       QList<quint16> &ids) const
{
    if (!m_supportedSpeakers.contains(guid.value()))
        return RemNotFound;
    ids.clear();
    for (const CSpeakerDef *def : sortedDefs(guid.value()))
        ids.append(def->m_speakerId);
    return RemNoError;
}

int CDriverCacheSpeakerItemList::listSpeakersForDevice(const CDeviceGuid &guid, QList<quint16> &ids,
                                                       SpeakerTypes types,
                                                       OutputMode pairMode) const
{
    if (!m_supportedSpeakers.contains(guid.value()))
        return RemNotFound;
    for (const CSpeakerDef *def : sortedDefs(guid.value())) {
        if (classFits(def->m_speakerClass.m_classNumber, types, pairMode))
            ids.append(def->m_speakerId);
    }
    return RemNoError;
}

int CDriverCacheSpeakerItemList::listSpeakersForDevice(
    const CDeviceGuid &guid, QList<QPair<quint16, QString>> &speakers) const
{
    if (!m_supportedSpeakers.contains(guid.value()))
        return RemNotFound;
    for (const CSpeakerDef *def : sortedDefs(guid.value()))
        speakers.append(qMakePair(def->m_speakerId, def->m_displayNameShort));
    return RemNoError;
}

bool CDriverCacheSpeakerItemList::sortOrderLessThan(const CSpeakerDef *a, const CSpeakerDef *b)
{
    return a->m_sortOrder < b->m_sortOrder;
}

void CDriverCacheSpeakerItemList::clear()
{
    qDeleteAll(m_classItems);
    m_classItems.clear();
    qDeleteAll(m_speakerDefs);
    m_speakerDefs.clear();
    m_supportedSpeakers.clear();
    m_unsupportedSpeakers.clear();
    m_lowestSpeakerId = 0;
    m_highestSpeakerId = 0;
}

} // namespace quorvel::RemLib::RemoteDriver

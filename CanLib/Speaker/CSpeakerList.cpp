// The loudspeaker table and its two indexes.
#include "CSpeakerList.h"

#include <algorithm>

namespace quorvel::RemLib::CanLib::Speaker {

CSpeakerList::CSpeakerList(QObject *parent)
    : QObject(parent)
{ }

CSpeakerList::~CSpeakerList()
{
    clear();
}

void CSpeakerList::file(CSpeaker *speaker)
{
    m_byKey.insert(speaker->m_address.key(), speaker);
    m_byDevice.insert(speaker->m_address.deviceKey(), speaker);
}

void CSpeakerList::unfile(CSpeaker *speaker)
{
    m_byKey.remove(speaker->m_address.key());
    // The device's newest entry (a device's removal takes them newest first) goes as the
    // first of its key: an erase by value would look for the entry after it, over every
    // empty bucket a closing rig leaves behind.
    const quint32 deviceKey = speaker->m_address.deviceKey();
    const auto newest = m_byDevice.constFind(deviceKey);
    if (newest != m_byDevice.cend() && newest.value() == speaker)
        m_byDevice.take(deviceKey);
    else
        m_byDevice.remove(deviceKey, speaker);
}

int CSpeakerList::append(const CSpeaker &speaker)
{
    const quint64 key = speaker.m_address.key();
    if (m_byKey.contains(key))
        return 1;
    auto copy = std::make_unique<CSpeaker>(speaker);
    copy->setParent(nullptr);
    file(copy.release());
    emit added(key);
    return 0;
}

CSpeaker *CSpeakerList::at(qulonglong key) const
{
    return m_byKey.value(key, nullptr);
}

bool CSpeakerList::remove(qulonglong key)
{
    CSpeaker *speaker = m_byKey.value(key, nullptr);
    if (!speaker)
        return false;
    emit removing(key);
    unfile(speaker);
    emit removed(key);
    delete speaker;
    return true;
}

bool CSpeakerList::removeDevice(const CanDevice::CCanDeviceAddress &address)
{
    bool all = true;
    const QList<CSpeaker *> speakers = m_byDevice.values(address.key());
    for (CSpeaker *speaker : speakers)
        all = remove(speaker->m_address.key()) && all;
    return all;
}

bool CSpeakerList::listDeviceSpeakerSetups(uint deviceKey,
                                           QList<QPair<int, unsigned short>> &setups) const
{
    // QMultiHash::values gives the most recently inserted first.
    const QList<CSpeaker *> speakers = m_byDevice.values(deviceKey);
    for (const CSpeaker *speaker : speakers)
        setups.append(qMakePair(int(speaker->m_address.channel()), speaker->m_speakerId));
    return !speakers.isEmpty();
}

int CSpeakerList::move(quint32 oldDeviceKey, quint32 newDeviceKey)
{
    if (oldDeviceKey == newDeviceKey)
        return 0;
    // Oldest first, so the device index keeps its newest-first order after re-filing.
    QList<CSpeaker *> speakers = m_byDevice.values(oldDeviceKey);
    std::reverse(speakers.begin(), speakers.end());
    int moved = 0;
    for (CSpeaker *speaker : qAsConst(speakers)) {
        const CSpeakerAddress target = speaker->m_address.withDeviceKey(newDeviceKey);
        if (m_byKey.contains(target.key()))
            continue;
        unfile(speaker);
        speaker->m_address = target;
        file(speaker);
        ++moved;
    }
    return moved;
}

int CSpeakerList::replaceDeviceAddress(uint oldDeviceKey, uint newDeviceKey)
{
    if (m_byDevice.contains(newDeviceKey))
        return -1;
    return move(oldDeviceKey, newDeviceKey);
}

void CSpeakerList::replaceInterfaceAddress(uint deviceKey, uchar ifc)
{
    const quint32 source = (deviceKey & ~0xFF0000u) | (quint32(ifc) << 16);
    move(source, deviceKey);
}

void CSpeakerList::clear()
{
    const QList<quint64> keys = m_byKey.keys();
    for (const quint64 key : keys)
        remove(key);
}

void CSpeakerList::dump() const
{
    CoreLib::CDumpObject::dump(0);
    for (const CSpeaker *speaker : m_byKey)
        speaker->dump();
}

} // namespace quorvel::RemLib::CanLib::Speaker

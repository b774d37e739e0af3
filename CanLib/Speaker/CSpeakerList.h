#pragma once

#include "CSpeaker.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QPair>

#include <memory>

namespace quorvel::RemLib::CanLib::Speaker {

// The speakers of every device channel, indexed by speaker key and by device key. Owns its
// entries. No lock: callers hold the CAN library's mutex.
class KESSEN_EXPORT CSpeakerList : public QObject, public CoreLib::CDumpObject
{
    Q_OBJECT
public:
    explicit CSpeakerList(QObject *parent = nullptr);
    ~CSpeakerList() override;

    // 0 filed (a copy) and added emitted; 1 the key exists, nothing changes.
    int append(const CSpeaker &speaker);
    CSpeaker *at(qulonglong key) const;
    bool remove(qulonglong key);
    // AND of remove over the device's entries; true without entries.
    bool removeDevice(const CanDevice::CCanDeviceAddress &address);
    // Appends (channel, speaker id) per entry of the device, newest filed first; true when
    // something was appended.
    bool listDeviceSpeakerSetups(uint deviceKey, QList<QPair<int, unsigned short>> &setups) const;
    // -1 when the new key has entries; else the number re-filed. No signals.
    int replaceDeviceAddress(uint oldDeviceKey, uint newDeviceKey);
    void clear();
    int count() const { return m_byKey.size(); }

    using CoreLib::CDumpObject::dump;
    virtual void dump() const;

public slots:
    // Re-files the entries of deviceKey-on-interface-ifc under deviceKey; an entry whose
    // target key is taken stays where it is.
    void replaceInterfaceAddress(uint deviceKey, uchar ifc);

signals:
    void added(qulonglong key);
    void removing(qulonglong key);
    void removed(qulonglong key);

private:
    void unfile(CSpeaker *speaker);
    void file(CSpeaker *speaker);
    // Moves the entries of one device key to another; entries whose new key is taken stay.
    int move(quint32 oldDeviceKey, quint32 newDeviceKey);

    QHash<quint64, CSpeaker *> m_byKey;
    QMultiHash<quint32, CSpeaker *> m_byDevice;
};

} // namespace quorvel::RemLib::CanLib::Speaker

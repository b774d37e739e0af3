#pragma once

// CSimulationData: the loudspeakers (cabinets) of a project. Linked counts, linked-from
// lists and stack neighbours are computed on reading, never stored.

#include "DataModel/loudspeaker.h"
#include "DataModel/moduleData.h"

#include "dataTypes/CKey.h"

namespace P7742::DataModel {

class CSimulationData : public AModuleData
{
    Q_OBJECT

public:
    explicit CSimulationData(QObject *parent = nullptr);
    ~CSimulationData() override;

    // The record's own id (bit 0x1, not 0), else the next free id; 0 when taken or not written.
    quint64 addLoudspeaker(const CLoudspeakerRecord &record);
    bool loudspeakerRecord(ARecord *record) const;
    unsigned long long setLoudspeakerRecord(const QVariant &id, const ARecord *record, bool *changed);
    bool removeLoudspeaker(quint64 id);
    bool listLoudspeakers(QList<quint64> &ids) const;
    // By a device (1), device-channel (2) or source-group (12) key; other kinds add nothing.
    bool listLoudspeakers(const quorvel::CoreLib::DataTypes::CKey &key, QList<quint64> &ids) const;
    int loudspeakerCount() const { return m_loudspeakers.size(); }

private:
    // The head of id's linked set (linked-to 0); 0 when its chain breaks or repeats.
    quint64 linkHead(quint64 id) const;
    int linkedCount(quint64 id) const;

    EntryIndex<CLoudspeaker> m_loudspeakers;
};

} // namespace P7742::DataModel

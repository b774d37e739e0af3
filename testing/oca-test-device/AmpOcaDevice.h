#pragma once

#include "AmpOcaTable.h"

#include "OcaRoot.h"

#include <memory>
#include <vector>

// The objects of one simulated amplifier in the root block, built from the model's table by
// the population's makers (role and label are the driver object's name, the value its default
// within Min and Max). Takes them out of the root block again.
class AmpOcaDevice
{
public:
    explicit AmpOcaDevice(const quorvel::Testing::AmpModel &model);
    ~AmpOcaDevice();
    AmpOcaDevice(const AmpOcaDevice &) = delete;
    AmpOcaDevice &operator=(const AmpOcaDevice &) = delete;

    // Builds and adds every object; the names of those refused land in failed.
    bool build(QStringList &failed);
    const QList<AmpOcaTable::Entry> &entries() const { return m_entries; }

private:
    QList<AmpOcaTable::Entry> m_entries;
    std::vector<std::unique_ptr<OcaRoot>> m_objects;
};

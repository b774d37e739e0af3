#include "AmpOcaDevice.h"

#include "OcaBlock.h"
#include "OcaTestPopulation.h"

#include <QStringList>

#include <cstring>
#include <string>

using quorvel::Testing::AmpObject;

namespace {
// The population row of a driver object: its name, its range and its default within it.
OcaTestPopulation::Row rowOf(const OcaTestPopulation::Row &base, const AmpOcaTable::Entry &entry,
                             const std::string &name)
{
    OcaTestPopulation::Row row = base;
    row.objectNumber = entry.objectNumber;
    row.role = name.c_str();
    row.label = name.c_str();
    const AmpObject &object = *entry.object;
    if (object.isText()) {
        // A string's maximum is its length.
        row.value = 0;
        row.minimum = 0;
        row.maximum = object.length;
        return row;
    }
    if (std::strcmp(base.deviceClass, "CqvOcaFilterLx") == 0)
        return row; // the band's own ranges
    row.minimum = object.min;
    row.maximum = object.max > object.min ? object.max : object.min;
    bool ok = false;
    const double value = object.defaultValue.toDouble(&ok);
    row.value = qBound(row.minimum, ok ? value : row.minimum, row.maximum);
    if (std::strcmp(base.deviceClass, "OcaMute") == 0)
        row.value = row.value != 0 ? 1 : 2; // muted 1, unmuted 2
    if (std::strcmp(base.deviceClass, "CqvOcaWinkActuator") == 0)
        row.value = ok ? value : 0;
    return row;
}
} // namespace

AmpOcaDevice::AmpOcaDevice(const quorvel::Testing::AmpModel &model)
    : m_entries(AmpOcaTable::entries(model))
{ }

AmpOcaDevice::~AmpOcaDevice()
{
    for (const auto &object : m_objects)
        OcaBlock::GetRootBlock()->RemoveObject(object->GetObjectNumber());
}

bool AmpOcaDevice::build(QStringList &failed)
{
    for (const AmpOcaTable::Entry &entry : m_entries) {
        const OcaTestPopulation::Row *base = OcaTestPopulation::Find(entry.deviceClass);
        if (base == nullptr) {
            failed << entry.name;
            continue;
        }
        const std::string name = entry.name.toStdString();
        std::unique_ptr<OcaRoot> object =
            base->make(entry.object != nullptr ? rowOf(*base, entry, name) : *base);
        if (!object || !OcaBlock::GetRootBlock()->AddObject(*object)) {
            failed << entry.name;
            continue;
        }
        m_objects.push_back(std::move(object));
    }
    return failed.isEmpty();
}

#include "OcaTestPopulation.h"

#include "OcaBasicActuator.h"
#include "OcaBlock.h"
#include "OcaWorker.h"

#include <cstring>

namespace {
// A worker-derived object with its initial label.
template<typename Class> std::unique_ptr<OcaRoot> worker(OcaTestPopulation::Row const &row)
{
    auto object = std::make_unique<Class>(row.objectNumber, true, OcaString(row.role),
                                          OcaList<OcaPort>());
    object->SetLabel(OcaString(row.label));
    return object;
}
} // namespace

// Rows grow as the device-side classes arrive; the maker's agents take 10000 to 10003.
std::vector<OcaTestPopulation::Row> const &OcaTestPopulation::Rows()
{
    static std::vector<Row> const rows = {
        { "OcaWorker", 4096, "Worker", "Worker 1", 0, 0, &worker<OcaWorker> },
        { "OcaBasicActuator", 4097, "BasicActuator", "Actuator 1", 0, 0,
          &worker<OcaBasicActuator> },
    };
    return rows;
}

OcaTestPopulation::Row const *OcaTestPopulation::Find(char const *deviceClass)
{
    for (Row const &row : Rows()) {
        if (std::strcmp(row.deviceClass, deviceClass) == 0) {
            return &row;
        }
    }
    return nullptr;
}

OcaTestPopulation::~OcaTestPopulation()
{
    for (auto const &object : m_objects) {
        OcaBlock::GetRootBlock()->RemoveObject(object->GetObjectNumber());
    }
}

bool OcaTestPopulation::Populate()
{
    bool all = true;
    for (Row const &row : Rows()) {
        std::unique_ptr<OcaRoot> object = row.make(row);
        if (!OcaBlock::GetRootBlock()->AddObject(*object)) {
            all = false;
            continue;
        }
        m_objects.push_back(std::move(object));
    }
    return all;
}

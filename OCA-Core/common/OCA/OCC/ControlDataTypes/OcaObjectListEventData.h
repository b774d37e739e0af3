#pragma once

#include "OcaEventData.h"
#include "OcaList.h"

// An event that carries a list of object numbers.
class OcaObjectListEventData : public OcaEventDataWith<OcaObjectListEventData>
{
public:
    OcaObjectListEventData() = default;
    OcaObjectListEventData(OcaEvent const &event, OcaList<unsigned int> const &objectList)
        : OcaEventDataWith<OcaObjectListEventData>(event)
        , m_objectList(objectList)
    { }

    OcaList<unsigned int> const &GetObjectList() const { return m_objectList; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaObjectListEventData::m_objectList, "objectList"));
    }

private:
    OcaList<unsigned int> m_objectList;
};

#pragma once

#include "OcaBlob.h"
#include "OcaCompound.h"

// Library volume data: a parameter set.
class OcaLibVolData_ParamSet : public OcaCompound<OcaLibVolData_ParamSet>
{
public:
    OcaLibVolData_ParamSet() = default;
    OcaLibVolData_ParamSet(unsigned int targetBlockType, OcaBlob const &parData)
        : m_targetBlockType(targetBlockType)
        , m_parData(parData)
    { }

    unsigned int GetTargetBlockType() const { return m_targetBlockType; }
    void SetTargetBlockType(unsigned int value) { m_targetBlockType = value; }
    OcaBlob const &GetParData() const { return m_parData; }
    void SetParData(OcaBlob const &value) { m_parData = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaLibVolData_ParamSet::m_targetBlockType, "targetBlockType"),
            OcaField(&OcaLibVolData_ParamSet::m_parData, "parData"));
    }

private:
    unsigned int m_targetBlockType = GetDefaultValue<unsigned int>();
    OcaBlob m_parData;
};

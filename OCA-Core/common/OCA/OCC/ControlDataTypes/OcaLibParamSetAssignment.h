#pragma once

#include "OcaCompound.h"
#include "OcaLibVolIdentifier.h"

// A parameter set assigned to a target block.
class OcaLibParamSetAssignment : public OcaCompound<OcaLibParamSetAssignment>
{
public:
    OcaLibParamSetAssignment() = default;
    OcaLibParamSetAssignment(OcaLibVolIdentifier const &paramSetIdentifier,
                             unsigned int targetBlockONo)
        : m_paramSetIdentifier(paramSetIdentifier)
        , m_targetBlockONo(targetBlockONo)
    { }

    OcaLibVolIdentifier const &GetParamSetIdentifier() const { return m_paramSetIdentifier; }
    void SetParamSetIdentifier(OcaLibVolIdentifier const &value) { m_paramSetIdentifier = value; }
    unsigned int GetTargetBlockONo() const { return m_targetBlockONo; }
    void SetTargetBlockONo(unsigned int value) { m_targetBlockONo = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaLibParamSetAssignment::m_paramSetIdentifier, "paramSetIdentifier"),
            OcaField(&OcaLibParamSetAssignment::m_targetBlockONo, "pardata"));
    }

private:
    OcaLibVolIdentifier m_paramSetIdentifier;
    unsigned int m_targetBlockONo = GetDefaultValue<unsigned int>();
};

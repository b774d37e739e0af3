#pragma once

#include "OcaCompound.h"
#include "OcaLibParamSetAssignment.h"
#include "OcaList.h"

// Library volume data: a patch of parameter set assignments.
class OcaLibVolData_Patch : public OcaCompound<OcaLibVolData_Patch>
{
public:
    OcaLibVolData_Patch() = default;
    OcaLibVolData_Patch(OcaList<OcaLibParamSetAssignment> const &assignments)
        : m_assignments(assignments)
    { }

    OcaList<OcaLibParamSetAssignment> const &GetAssignments() const { return m_assignments; }
    void SetAssignments(OcaList<OcaLibParamSetAssignment> const &value) { m_assignments = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaLibVolData_Patch::m_assignments, "assignments"));
    }

private:
    OcaList<OcaLibParamSetAssignment> m_assignments;
};

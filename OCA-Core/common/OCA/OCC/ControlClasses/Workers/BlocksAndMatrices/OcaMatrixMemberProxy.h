#pragma once

#include "OcaClassIdentification.h"
#include "OcaWorker.h"

class OcaMatrix;

// The object a controller addresses to reach the members of a matrix: it presents their class,
// answers the root class's methods (class, role, lock) and the worker's reads (enabled, ports,
// label, owner, latency, path) for itself and hands every other command to its matrix.
class ASTREL_EXPORT OcaMatrixMemberProxy : public OcaWorker
{
public:
    OcaMatrixMemberProxy(unsigned int objectNumber, OcaString const &role,
                         OcaClassIdentification const &classIdentification);
    ~OcaMatrixMemberProxy() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

private:
    friend class OcaMatrix;
    // The linked matrix, under this object's mutex.
    void SetMatrix(OcaMatrix *matrix);
    OcaMatrix *GetMatrix() const;

    OcaClassIdentification const m_classIdentification;
    OcaMatrix *m_matrix = nullptr;
};

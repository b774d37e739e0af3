#include "OcaMatrixMemberProxy.h"

#include "OcaMatrix.h"
#include "OcfLog.h"

namespace {
// The worker's getters: GetEnabled, GetPorts, GetPortName, GetLabel, GetOwner, GetLatency and
// GetPath, by method index on the worker's level.
bool IsWorkerRead(OcaMethodID const &methodID)
{
    if (methodID.GetDefLevel() != OcaWorker::CLASS_ID.GetLevel()) {
        return false;
    }
    switch (methodID.GetIndex()) {
    case 1:
    case 5:
    case 6:
    case 8:
    case 10:
    case 11:
    case 13:
        return true;
    default:
        return false;
    }
}
} // namespace

OcaMatrixMemberProxy::OcaMatrixMemberProxy(unsigned int objectNumber, OcaString const &role,
                                           OcaClassIdentification const &classIdentification)
    : OcaWorker(objectNumber, true, role, OcaList<OcaPort>())
    , m_classIdentification(classIdentification)
{ }

OcaMatrixMemberProxy::~OcaMatrixMemberProxy()
{
    if (OcaMatrix *matrix = GetMatrix()) {
        matrix->DetachProxy(this);
    }
}

OcaStatus OcaMatrixMemberProxy::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                        unsigned short sessionID, OcaMethodID const &methodID,
                                        OcaMessageParameters const &parameters,
                                        OcaMessageResponse *response)
{
    OcaMatrix *matrix = GetMatrix();
    if (matrix == nullptr) {
        OCA_LOG_WARNING("Execute called when no matrix associated on proxy object %u",
                        GetObjectNumber());
        return OCASTATUS_INVALID_REQUEST;
    }
    // The root class's methods and the worker's reads are about the addressed object itself:
    // its class, role and lock, its enabled state, ports, label, owner, latency and path. The
    // proxy answers them for itself (under its own lock only), so that any controller can walk
    // the device without a selection and whoever holds the matrix; every other method, the
    // worker's writes included, is the matrix's, run on the selected members, and refused
    // while another session holds the proxy's lock.
    if (methodID.GetDefLevel() == OcaRoot::CLASS_ID.GetLevel()) {
        return OcaRoot::Execute(reader, writer, sessionID, methodID, parameters, response);
    }
    if (IsWorkerRead(methodID)) {
        return OcaWorker::Execute(reader, writer, sessionID, methodID, parameters, response);
    }
    if (IsLocked(sessionID)) {
        return OCASTATUS_LOCKED;
    }
    return matrix->ExecuteOnMembers(reader, writer, sessionID, methodID, parameters, response);
}

OcaClassID const &OcaMatrixMemberProxy::GetClassID() const
{
    return m_classIdentification.GetClassID();
}

unsigned short OcaMatrixMemberProxy::GetClassVersion() const
{
    return m_classIdentification.GetClassVersion();
}

void OcaMatrixMemberProxy::SetMatrix(OcaMatrix *matrix)
{
    MutexGuard guard(*this);
    m_matrix = matrix;
}

OcaMatrix *OcaMatrixMemberProxy::GetMatrix() const
{
    MutexGuard guard(*this);
    return m_matrix;
}

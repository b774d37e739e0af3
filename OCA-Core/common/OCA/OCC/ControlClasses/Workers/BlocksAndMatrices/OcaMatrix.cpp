#include "OcaMatrix.h"

#include "OcaBlock.h"
#include "OcaMatrixMemberProxy.h"
#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfHostInterface.h"
#include "OcfLog.h"

#include <algorithm>

std::vector<unsigned int> OcaMatrix::m_allMatrixObjects;

namespace {
// The largest grid: a bigger one would not fit any message.
constexpr unsigned long MAX_CELLS = 65536;

// Holds the application mutex for a scope when asked to.
class ApplicationMutexGuard
{
public:
    explicit ApplicationMutexGuard(bool take)
    {
        OcfHostInterface *host = OcfHostInterface::GetInstance();
        if (take && host != nullptr && host->TakeApplicationMutex()) {
            m_host = host;
        }
    }
    ~ApplicationMutexGuard()
    {
        if (m_host != nullptr) {
            m_host->ReleaseApplicationMutex();
        }
    }
    ApplicationMutexGuard(ApplicationMutexGuard const &) = delete;
    ApplicationMutexGuard &operator=(ApplicationMutexGuard const &) = delete;

private:
    OcfHostInterface *m_host = nullptr;
};

OcaStatus SetCurrentXYMethod(OcaMatrix &self, OcaMethodCall const &call)
{
    unsigned short x = 0;
    unsigned short y = 0;
    if (!OcaReadInputs(call, x, y)) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    OcaStatus const status = self.SetCurrentXY(call.sessionID, x, y);
    return status != OCASTATUS_OK ? status : OcaWriteOutputs(call);
}

OcaMethodHandler<OcaMatrix> const matrixMethods[] = {
    &OcaMethodEntry<&OcaMatrix::GetCurrentXY>,
    &SetCurrentXYMethod,
    &OcaMethodEntry<&OcaMatrix::GetSize>,
    &OcaMethodEntry<&OcaMatrix::SetSize>,
    &OcaMethodEntry<&OcaMatrix::GetMembers>,
    &OcaMethodEntry<&OcaMatrix::SetMembers>,
    &OcaMethodEntry<&OcaMatrix::GetMember>,
    &OcaMethodEntry<&OcaMatrix::SetMember>,
    &OcaMethodEntry<&OcaMatrix::GetProxy>,
    &OcaMethodEntry<&OcaMatrix::SetProxy>,
    &OcaMethodEntry<&OcaMatrix::GetPortsPerRow>,
    &OcaMethodEntry<&OcaMatrix::SetPortsPerRow>,
    &OcaMethodEntry<&OcaMatrix::GetPortsPerColumn>,
    &OcaMethodEntry<&OcaMatrix::SetPortsPerColumn>,
};

bool ValidCoordinate(unsigned short value, unsigned short size)
{
    return value < size || value == OcaMatrix::ALL;
}

// The port of a mode at a position (from 0) among the worker's ports of that mode.
bool NthPort(OcaList<OcaPort> const &ports, OcaPortMode mode, unsigned int n, OcaPort &port)
{
    for (OcaPort const &candidate : ports.GetItems()) {
        if (candidate.GetID().GetMode() == mode) {
            if (n == 0) {
                port = candidate;
                return true;
            }
            --n;
        }
    }
    return false;
}
} // namespace

OcaMatrix::OcaMatrix(unsigned int objectNumber, OcaString const &role, unsigned short minXSize,
                     unsigned short maxXSize, unsigned short minYSize, unsigned short maxYSize,
                     unsigned char portsPerColumn, unsigned char portsPerRow)
    : OcaWorker(objectNumber, true, role, OcaList<OcaPort>())
    , m_minXSize(minXSize)
    , m_maxXSize(maxXSize)
    , m_minYSize(minYSize)
    , m_maxYSize(maxYSize)
    , m_xSize(minXSize)
    , m_ySize(minYSize)
    , m_memberGrid(static_cast<std::size_t>(minXSize) * minYSize, 0u)
    , m_portsPerRow(portsPerRow)
    , m_portsPerColumn(portsPerColumn)
{
    CreateInitialPorts();
}

OcaMatrix::OcaMatrix(unsigned int objectNumber, OcaString const &role,
                     OcaList2D<unsigned int> const &members, unsigned int proxy,
                     unsigned char portsPerColumn, unsigned char portsPerRow)
    : OcaWorker(objectNumber, true, role, OcaList<OcaPort>())
    , m_minXSize(members.GetNrCols())
    , m_maxXSize(members.GetNrCols())
    , m_minYSize(members.GetNrRows())
    , m_maxYSize(members.GetNrRows())
    , m_xSize(members.GetNrCols())
    , m_ySize(members.GetNrRows())
    , m_memberGrid(static_cast<std::size_t>(members.GetNrCols()) * members.GetNrRows(), 0u)
    , m_proxy(proxy)
    , m_portsPerRow(portsPerRow)
    , m_portsPerColumn(portsPerColumn)
{
    AddMatrixObject(proxy, true);
    OcaStatus const status = SetMembers(members);
    if (status != OCASTATUS_OK) {
        OCA_LOG_ERROR("Unable to set the members for matrix with ONo %u: rc = %u", objectNumber,
                      static_cast<unsigned int>(status));
    }
    CreateInitialPorts();
    MutexGuard guard(*this);
    m_configurable = false;
}

OcaMatrix::~OcaMatrix()
{
    std::vector<unsigned int> numbers;
    OcaMatrixMemberProxy *proxy = nullptr;
    {
        MutexGuard guard(*this);
        numbers.push_back(m_proxy);
        numbers.insert(numbers.end(), m_memberGrid.begin(), m_memberGrid.end());
        proxy = m_memberProxy;
        m_memberProxy = nullptr;
    }
    for (unsigned int const number : numbers) {
        RemoveMatrixObject(number, true);
    }
    if (proxy != nullptr) {
        proxy->SetMatrix(nullptr);
    }
    MutexGuard guard(*this);
    m_rowPorts.clear();
    m_columnPorts.clear();
    m_memberGrid.clear();
}

void OcaMatrix::CreateInitialPorts()
{
    unsigned short x = 0;
    unsigned short y = 0;
    unsigned char perColumn = 0;
    unsigned char perRow = 0;
    {
        MutexGuard guard(*this);
        x = m_xSize;
        y = m_ySize;
        perColumn = m_portsPerColumn;
        perRow = m_portsPerRow;
    }
    if (UpdatePorts(0, x, 0, y, 0, perColumn, 0, perRow) != OCASTATUS_OK) {
        OCA_LOG_WARNING("Unable to create all initial ports for matrix with ONo %u",
                        GetObjectNumber());
    }
}

OcaStatus OcaMatrix::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                             unsigned short sessionID, OcaMethodID const &methodID,
                             OcaMessageParameters const &parameters, OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaMatrix, OcaWorker>(*this, call, OcaMakeMethodTable(matrixMethods));
}

OcaClassID const &OcaMatrix::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaMatrix::GetClassVersion() const
{
    return OcaWorker::GetClassVersion();
}

OcaStatus OcaMatrix::AddPortValue(OcaPortID const &)
{
    return m_updatingPorts ? OCASTATUS_OK : OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaMatrix::DeletePortValue(OcaPortID const &)
{
    return m_updatingPorts ? OCASTATUS_OK : OCASTATUS_NOT_IMPLEMENTED;
}

unsigned int &OcaMatrix::Cell(unsigned short x, unsigned short y)
{
    return m_memberGrid[static_cast<std::size_t>(y) * m_xSize + x];
}

OcaList2D<unsigned int> OcaMatrix::Grid() const
{
    return OcaList2D<unsigned int>(m_xSize, m_ySize, m_memberGrid.data());
}

void OcaMatrix::ReportGrid(OcaPropertyChangeType changeType)
{
    OcaList2D<unsigned int> grid;
    {
        MutexGuard guard(*this);
        grid = Grid();
    }
    ReportPropertyChanged(OcaPropertyID(3, 5), grid, changeType);
}

OcaStatus OcaMatrix::GetCurrentXY(unsigned short &x, unsigned short &y) const
{
    MutexGuard guard(*this);
    x = m_x;
    y = m_y;
    return OCASTATUS_OK;
}

OcaStatus OcaMatrix::GetSize(unsigned short &xSize, unsigned short &ySize,
                             unsigned short &minXSize, unsigned short &maxXSize,
                             unsigned short &minYSize, unsigned short &maxYSize) const
{
    MutexGuard guard(*this);
    xSize = m_xSize;
    ySize = m_ySize;
    minXSize = m_minXSize;
    maxXSize = m_maxXSize;
    minYSize = m_minYSize;
    maxYSize = m_maxYSize;
    return OCASTATUS_OK;
}

OcaStatus OcaMatrix::GetMembers(OcaList2D<unsigned int> &members) const
{
    MutexGuard guard(*this);
    members = Grid();
    return OCASTATUS_OK;
}

OcaStatus OcaMatrix::GetMember(unsigned short x, unsigned short y, unsigned int &member) const
{
    MutexGuard guard(*this);
    if (x >= m_xSize || y >= m_ySize) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    member = m_memberGrid[static_cast<std::size_t>(y) * m_xSize + x];
    return OCASTATUS_OK;
}

OcaStatus OcaMatrix::GetProxy(unsigned int &proxy) const
{
    return ReadMember(m_proxy, proxy);
}

OcaStatus OcaMatrix::GetPortsPerRow(unsigned char &ports) const
{
    return ReadMember(m_portsPerRow, ports);
}

OcaStatus OcaMatrix::GetPortsPerColumn(unsigned char &ports) const
{
    return ReadMember(m_portsPerColumn, ports);
}

void OcaMatrix::AddMatrixObject(unsigned int objectNumber, bool takeApplicationMutex)
{
    if (objectNumber == 0) {
        return;
    }
    ApplicationMutexGuard guard(takeApplicationMutex);
    m_allMatrixObjects.push_back(objectNumber);
}

void OcaMatrix::RemoveMatrixObject(unsigned int objectNumber, bool takeApplicationMutex)
{
    if (objectNumber == 0) {
        return;
    }
    ApplicationMutexGuard guard(takeApplicationMutex);
    auto const found = std::find(m_allMatrixObjects.begin(), m_allMatrixObjects.end(), objectNumber);
    if (found != m_allMatrixObjects.end()) {
        m_allMatrixObjects.erase(found);
    }
}

OcaWorker *OcaMatrix::GetWorkerObject(unsigned int objectNumber)
{
    return dynamic_cast<OcaWorker *>(OcaBlock::GetRootBlock()->GetObject(objectNumber));
}

bool OcaMatrix::CheckObject(unsigned int candidate, unsigned int replaced,
                            bool takeApplicationMutex)
{
    if (candidate == 0) {
        return true;
    }
    bool registered = false;
    {
        ApplicationMutexGuard guard(takeApplicationMutex);
        registered = std::find(m_allMatrixObjects.begin(), m_allMatrixObjects.end(), candidate) !=
                     m_allMatrixObjects.end();
    }
    unsigned int proxy = 0;
    std::vector<unsigned int> cells;
    {
        MutexGuard guard(*this);
        proxy = m_proxy;
        cells = m_memberGrid;
    }
    OcaWorker const *reference = nullptr;
    if (proxy != replaced) {
        reference = GetWorkerObject(proxy);
    }
    for (auto cell = cells.begin(); reference == nullptr && cell != cells.end(); ++cell) {
        if (*cell != 0 && *cell != replaced) {
            reference = GetWorkerObject(*cell);
        }
    }
    if (registered) {
        return false;
    }
    if (reference == nullptr) {
        return true;
    }
    OcaWorker const *object = GetWorkerObject(candidate);
    return object != nullptr && object->GetClassID() == reference->GetClassID();
}

OcaStatus OcaMatrix::SetCurrentXY(unsigned short sessionID, unsigned short x, unsigned short y)
{
    {
        MutexGuard guard(*this);
        if (!ValidCoordinate(x, m_xSize) || !ValidCoordinate(y, m_ySize)) {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
    }
    if (!HasLock()) {
        OcaStatus const status = Lock(sessionID);
        if (status != OCASTATUS_OK) {
            OCA_LOG_WARNING("Matrix with ONo %u is unable to perform object lock",
                            GetObjectNumber());
            return status;
        }
        MutexGuard guard(*this);
        m_lockedForProxyCall = true;
    } else if (IsLocked(sessionID)) {
        return OCASTATUS_LOCKED;
    }
    {
        MutexGuard guard(*this);
        m_x = x;
        m_y = y;
        m_proxyCallArmed = true;
    }
    ReportPropertyChanged(OcaPropertyID(3, 1), x, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    ReportPropertyChanged(OcaPropertyID(3, 2), y, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

OcaStatus OcaMatrix::ExecuteOnMembers(IOcaReader const &reader, IOcaWriter const &writer,
                                      unsigned short sessionID, OcaMethodID const &methodID,
                                      OcaMessageParameters const &parameters,
                                      OcaMessageResponse *response)
{
    // Without a selection of the calling session a read is still answered, by the members
    // the current X and Y select. A write needs the calling session's lock on the matrix,
    // which SetCurrentXY takes when nobody holds it: while nobody holds the matrix (a one-shot
    // lock already used included) or another session holds it, the write is locked out (3).
    if (!HasLock() || IsLocked(sessionID)) {
        return ReadCurrentMember(reader, writer, sessionID, methodID, parameters, response,
                                 OCASTATUS_LOCKED);
    }
    std::vector<unsigned int> selected;
    bool armed = false;
    {
        MutexGuard guard(*this);
        armed = m_proxyCallArmed;
        if (armed && !SelectedMembers(selected)) {
            return OCASTATUS_INVALID_REQUEST;
        }
    }
    if (!armed) {
        return ReadCurrentMember(reader, writer, sessionID, methodID, parameters, response,
                                 OCASTATUS_INVALID_REQUEST);
    }
    // Column order for a whole column is rows from 0, which the row-major walk gives too.
    OcaStatus status = OCASTATUS_OK;
    for (unsigned int const number : selected) {
        OcaWorker *member = GetWorkerObject(number);
        if (member == nullptr) {
            OCA_LOG_ERROR("Object %u not found", number);
            status = OCASTATUS_DEVICE_ERROR;
            break;
        }
        status = member->Execute(reader, writer, sessionID, methodID, parameters, response);
        if (status != OCASTATUS_OK) {
            OCA_LOG_WARNING("Executing method on object %u failed (rc = %d)", number,
                            static_cast<int>(status));
            break;
        }
    }
    bool lockedForCall = false;
    {
        MutexGuard guard(*this);
        lockedForCall = m_lockedForProxyCall;
    }
    if (lockedForCall) {
        OcaStatus const unlocked = Unlock(sessionID);
        if (unlocked != OCASTATUS_OK) {
            OCA_LOG_WARNING("Matrix with ONo %u is unable to perform object unlock",
                            GetObjectNumber());
            status = unlocked;
        } else {
            MutexGuard guard(*this);
            m_lockedForProxyCall = false;
        }
    }
    MutexGuard guard(*this);
    m_proxyCallArmed = false;
    return status;
}

bool OcaMatrix::SelectedMembers(std::vector<unsigned int> &selected) const
{
    if (!ValidCoordinate(m_x, m_xSize) || !ValidCoordinate(m_y, m_ySize)) {
        return false;
    }
    for (unsigned short y = 0; y < m_ySize; ++y) {
        for (unsigned short x = 0; x < m_xSize; ++x) {
            unsigned int const member = m_memberGrid[std::size_t(y) * m_xSize + x];
            if (member != 0 && (m_x == ALL || m_x == x) && (m_y == ALL || m_y == y)) {
                selected.push_back(member);
            }
        }
    }
    return true;
}

OcaStatus OcaMatrix::ReadCurrentMember(IOcaReader const &reader, IOcaWriter const &writer,
                                       unsigned short sessionID, OcaMethodID const &methodID,
                                       OcaMessageParameters const &parameters,
                                       OcaMessageResponse *response, OcaStatus refusal)
{
    std::vector<unsigned int> selected;
    {
        MutexGuard guard(*this);
        if (!SelectedMembers(selected) || selected.empty()) {
            return refusal;
        }
    }
    // The last member of the current selection answers, as in a fan-out of a getter.
    OcaWorker *member = GetWorkerObject(selected.back());
    if (member == nullptr) {
        return refusal;
    }
    OcaReadOnlyScope readOnly;
    OcaStatus const status =
        member->Execute(reader, writer, sessionID, methodID, parameters, response);
    return readOnly.WriteRefused() ? refusal : status;
}

OcaStatus OcaMatrix::SetMembers(OcaList2D<unsigned int> const &members)
{
    std::lock_guard<std::mutex> change(m_changeMutex);
    std::vector<unsigned int> saved;
    unsigned char perRow = 0;
    unsigned char perColumn = 0;
    unsigned short xSize = 0;
    {
        MutexGuard guard(*this);
        if (!m_configurable) {
            return OCASTATUS_NOT_IMPLEMENTED;
        }
        if (members.GetNrCols() != m_xSize || members.GetNrRows() != m_ySize) {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        saved = m_memberGrid;
        perRow = m_portsPerRow;
        perColumn = m_portsPerColumn;
        xSize = m_xSize;
    }
    ApplicationMutexGuard application(true);
    std::vector<unsigned int> const savedRegistry = m_allMatrixObjects;
    for (unsigned int const number : saved) {
        RemoveMatrixObject(number, false);
    }
    {
        MutexGuard guard(*this);
        std::fill(m_memberGrid.begin(), m_memberGrid.end(), 0u);
    }
    OcaStatus status = OCASTATUS_OK;
    std::vector<unsigned int> const &wanted = members.GetItems();
    for (std::size_t i = 0; i < wanted.size() && status == OCASTATUS_OK; ++i) {
        if (wanted[i] == 0) {
            continue;
        }
        if (!CheckObject(wanted[i], 0, false)) {
            status = OCASTATUS_INVALID_REQUEST;
            break;
        }
        {
            MutexGuard guard(*this);
            m_memberGrid[i] = wanted[i];
        }
        AddMatrixObject(wanted[i], false);
    }
    for (std::size_t i = 0; i < wanted.size() && status == OCASTATUS_OK; ++i) {
        if (saved[i] == wanted[i]) {
            continue;
        }
        auto const x = static_cast<unsigned short>(i % xSize);
        auto const y = static_cast<unsigned short>(i / xSize);
        status = RemoveSignalPaths(saved[i]);
        if (status == OCASTATUS_OK) {
            status = AddSignalPaths(wanted[i], x, y, 0, perRow, 0, perColumn);
        }
    }
    if (status != OCASTATUS_OK) {
        {
            MutexGuard guard(*this);
            m_memberGrid = saved;
        }
        m_allMatrixObjects = savedRegistry;
        return status;
    }
    ReportGrid(OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

OcaStatus OcaMatrix::SetMember(unsigned short x, unsigned short y, unsigned int member)
{
    std::lock_guard<std::mutex> change(m_changeMutex);
    unsigned int old = 0;
    unsigned char perRow = 0;
    unsigned char perColumn = 0;
    {
        MutexGuard guard(*this);
        if (!m_configurable) {
            return OCASTATUS_NOT_IMPLEMENTED;
        }
        if (x >= m_xSize || y >= m_ySize) {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        old = Cell(x, y);
        perRow = m_portsPerRow;
        perColumn = m_portsPerColumn;
    }
    if (member == old) {
        return OCASTATUS_OK;
    }
    if (!CheckObject(member, old, true)) {
        return OCASTATUS_INVALID_REQUEST;
    }
    RemoveMatrixObject(old, true);
    OcaStatus status = RemoveSignalPaths(old);
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Unable to remove signal paths for object %u", old);
        // Still in the grid, so still taken.
        AddMatrixObject(old, true);
        return status;
    }
    {
        MutexGuard guard(*this);
        Cell(x, y) = member;
    }
    AddMatrixObject(member, true);
    status = AddSignalPaths(member, x, y, 0, perRow, 0, perColumn);
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Unable to add signal paths for object %u", member);
        return status;
    }
    ReportGrid(OCAPROPERTYCHANGETYPE_ITEM_CHANGED);
    return OCASTATUS_OK;
}

OcaStatus OcaMatrix::SetProxy(unsigned int proxy)
{
    std::lock_guard<std::mutex> change(m_changeMutex);
    unsigned int old = 0;
    {
        MutexGuard guard(*this);
        if (!m_configurable) {
            return OCASTATUS_NOT_IMPLEMENTED;
        }
        old = m_proxy;
    }
    if (proxy == old) {
        return OCASTATUS_OK;
    }
    if (!CheckObject(proxy, old, true)) {
        return OCASTATUS_INVALID_REQUEST;
    }
    RemoveMatrixObject(old, true);
    OcaMatrixMemberProxy *linked = nullptr;
    {
        MutexGuard guard(*this);
        m_proxy = proxy;
        linked = m_memberProxy;
        m_memberProxy = nullptr;
    }
    AddMatrixObject(proxy, true);
    if (linked != nullptr) {
        linked->SetMatrix(nullptr);
    }
    LinkProxy(dynamic_cast<OcaMatrixMemberProxy *>(GetWorkerObject(proxy)));
    ReportPropertyChanged(OcaPropertyID(3, 6), proxy, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

void OcaMatrix::LinkProxy(OcaMatrixMemberProxy *proxy)
{
    if (proxy == nullptr) {
        return;
    }
    {
        MutexGuard guard(*this);
        m_memberProxy = proxy;
    }
    proxy->SetMatrix(this);
}

void OcaMatrix::DetachProxy(OcaMatrixMemberProxy const *proxy)
{
    MutexGuard guard(*this);
    if (m_memberProxy == proxy) {
        m_memberProxy = nullptr;
    }
}

OcaStatus OcaMatrix::SetSize(unsigned short xSize, unsigned short ySize)
{
    std::lock_guard<std::mutex> change(m_changeMutex);
    unsigned short oldX = 0;
    unsigned short oldY = 0;
    unsigned char perRow = 0;
    unsigned char perColumn = 0;
    {
        MutexGuard guard(*this);
        if (m_minXSize == m_maxXSize && m_minYSize == m_maxYSize) {
            return OCASTATUS_NOT_IMPLEMENTED;
        }
        if (xSize < m_minXSize || xSize > m_maxXSize || ySize < m_minYSize ||
            ySize > m_maxYSize ||
            static_cast<unsigned long>(xSize) * ySize > MAX_CELLS) {
            return OCASTATUS_PARAMETER_OUT_OF_RANGE;
        }
        oldX = m_xSize;
        oldY = m_ySize;
        perRow = m_portsPerRow;
        perColumn = m_portsPerColumn;
    }
    ApplicationMutexGuard application(true);
    std::size_t const registered = m_allMatrixObjects.size();
    ResizeMembers(oldX, xSize, oldY, ySize);
    OcaStatus const status =
        UpdatePorts(oldX, xSize, oldY, ySize, perColumn, perColumn, perRow, perRow);
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Unable to update the ports on matrix with ONo %u", GetObjectNumber());
        return status;
    }
    ReportPropertyChanged(OcaPropertyID(3, 3), xSize, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    ReportPropertyChanged(OcaPropertyID(3, 4), ySize, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    if (m_allMatrixObjects.size() != registered) {
        ReportGrid(OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    }
    return OCASTATUS_OK;
}

void OcaMatrix::ResizeMembers(unsigned short oldX, unsigned short newX, unsigned short oldY,
                              unsigned short newY)
{
    if (oldX == newX && oldY == newY) {
        return;
    }
    std::vector<unsigned int> old;
    {
        MutexGuard guard(*this);
        old = m_memberGrid;
    }
    auto const at = [&](unsigned short x, unsigned short y) {
        return old[static_cast<std::size_t>(y) * oldX + x];
    };
    std::vector<unsigned int> grid(static_cast<std::size_t>(newX) * newY, 0u);
    unsigned short const keptX = std::min(oldX, newX);
    unsigned short const keptY = std::min(oldY, newY);
    for (unsigned short y = 0; y < keptY; ++y) {
        for (unsigned short x = 0; x < keptX; ++x) {
            grid[static_cast<std::size_t>(y) * newX + x] = at(x, y);
        }
    }
    std::vector<unsigned int> dropped;
    for (unsigned short y = newY; y < oldY; ++y) {
        for (unsigned short x = 0; x < keptX; ++x) {
            dropped.push_back(at(x, y));
        }
    }
    for (unsigned short x = newX; x < oldX; ++x) {
        for (unsigned short y = 0; y < oldY; ++y) {
            dropped.push_back(at(x, y));
        }
    }
    for (unsigned int const number : dropped) {
        if (number == 0) {
            continue;
        }
        OcaStatus const status = RemoveSignalPaths(number);
        if (status != OCASTATUS_OK) {
            OCA_LOG_WARNING("Unable to remove signal paths for removed object %u (rc = %d)",
                            number, static_cast<int>(status));
        }
        RemoveMatrixObject(number, false);
    }
    MutexGuard guard(*this);
    m_memberGrid = std::move(grid);
    m_xSize = newX;
    m_ySize = newY;
}

OcaStatus OcaMatrix::UpdatePorts(unsigned short oldX, unsigned short newX, unsigned short oldY,
                                 unsigned short newY, unsigned char oldPerColumn,
                                 unsigned char newPerColumn, unsigned char oldPerRow,
                                 unsigned char newPerRow)
{
    MutexGuard guard(*this);
    m_updatingPorts = true;
    OcaStatus status =
        UpdateAxisPorts(m_columnPorts, OCAPORTMODE_OUTPUT, oldX, newX, oldPerColumn, newPerColumn);
    if (status == OCASTATUS_OK) {
        status = UpdateAxisPorts(m_rowPorts, OCAPORTMODE_INPUT, oldY, newY, oldPerRow, newPerRow);
    }
    m_updatingPorts = false;
    return status;
}

OcaStatus OcaMatrix::UpdateAxisPorts(PortLists &lists, OcaPortMode mode, unsigned short oldCount,
                                     unsigned short newCount, unsigned char oldPer,
                                     unsigned char newPer)
{
    // The caller holds the object mutex; the worker's port operations release it around
    // their events, and the owner block drops the paths of a deleted port.
    if (newCount <= oldCount || oldPer != newPer) {
        for (auto entry = lists.rbegin(); entry != lists.rend();) {
            unsigned short const index = entry->first;
            std::vector<OcaPortID> &ports = entry->second;
            if (index < newCount) {
                for (unsigned int i = static_cast<unsigned int>(ports.size()); i < newPer; ++i) {
                    OcaPortID portID;
                    OcaStatus const status = InternalAddPort(OcaString(), mode, portID);
                    if (status != OCASTATUS_OK) {
                        return status;
                    }
                    ports.push_back(portID);
                }
                while (ports.size() > newPer) {
                    OcaStatus const status = InternalDeletePort(ports.back());
                    if (status != OCASTATUS_OK) {
                        return status;
                    }
                    ports.pop_back();
                }
                ++entry;
                continue;
            }
            OcaStatus failed = OCASTATUS_OK;
            for (OcaPortID const &portID : ports) {
                OcaStatus const status = InternalDeletePort(portID);
                if (status != OCASTATUS_OK && failed == OCASTATUS_OK) {
                    failed = status;
                }
            }
            entry = decltype(entry)(lists.erase(std::next(entry).base()));
            if (failed != OCASTATUS_OK) {
                return failed;
            }
        }
    }
    for (unsigned int index = oldCount; index < newCount; ++index) {
        std::vector<OcaPortID> &ports = lists[static_cast<unsigned short>(index)];
        for (unsigned int i = 0; i < newPer; ++i) {
            OcaPortID portID;
            OcaStatus const status = InternalAddPort(OcaString(), mode, portID);
            if (status != OCASTATUS_OK) {
                return status;
            }
            ports.push_back(portID);
        }
    }
    return OCASTATUS_OK;
}

OcaStatus OcaMatrix::SetPortsPerRow(unsigned char ports)
{
    return SetPortsPer(true, ports);
}

OcaStatus OcaMatrix::SetPortsPerColumn(unsigned char ports)
{
    return SetPortsPer(false, ports);
}

OcaStatus OcaMatrix::SetPortsPer(bool rows, unsigned char ports)
{
    std::lock_guard<std::mutex> change(m_changeMutex);
    unsigned short xSize = 0;
    unsigned short ySize = 0;
    unsigned char perRow = 0;
    unsigned char perColumn = 0;
    {
        MutexGuard guard(*this);
        if (!m_configurable) {
            return OCASTATUS_NOT_IMPLEMENTED;
        }
        xSize = m_xSize;
        ySize = m_ySize;
        perRow = m_portsPerRow;
        perColumn = m_portsPerColumn;
    }
    unsigned char const old = rows ? perRow : perColumn;
    if (ports == old) {
        return OCASTATUS_OK;
    }
    OcaStatus status = rows ? UpdatePorts(xSize, xSize, ySize, ySize, perColumn, perColumn,
                                          perRow, ports)
                            : UpdatePorts(xSize, xSize, ySize, ySize, perColumn, ports, perRow,
                                          perRow);
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Unable to update the ports for matrix with ONo %u", GetObjectNumber());
        return status;
    }
    status = rows ? UpdateSignalPaths(0, 0, old, ports) : UpdateSignalPaths(old, ports, 0, 0);
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Unable to update the signal paths for matrix with ONo %u",
                        GetObjectNumber());
        return status;
    }
    {
        MutexGuard guard(*this);
        (rows ? m_portsPerRow : m_portsPerColumn) = ports;
    }
    ReportPropertyChanged(OcaPropertyID(3, rows ? 7 : 8), ports,
                          OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

OcaStatus OcaMatrix::AddPathsOfAllCells(unsigned char firstInput, unsigned char endInput,
                                        unsigned char firstOutput, unsigned char endOutput,
                                        unsigned int &failed)
{
    std::vector<unsigned int> cells;
    unsigned short xSize = 0;
    {
        MutexGuard guard(*this);
        cells = m_memberGrid;
        xSize = m_xSize;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == 0) {
            continue;
        }
        OcaStatus const status =
            AddSignalPaths(cells[i], static_cast<unsigned short>(i % xSize),
                           static_cast<unsigned short>(i / xSize), firstInput, endInput,
                           firstOutput, endOutput);
        if (status != OCASTATUS_OK) {
            failed = cells[i];
            return status;
        }
    }
    return OCASTATUS_OK;
}

OcaStatus OcaMatrix::UpdateSignalPaths(unsigned char firstOutput, unsigned char endOutput,
                                       unsigned char firstInput, unsigned char endInput)
{
    unsigned int failed = 0;
    OcaStatus const status =
        AddPathsOfAllCells(firstInput, endInput, firstOutput, endOutput, failed);
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Unable to add signal paths for object %u (rc = %u)", failed,
                        static_cast<unsigned int>(status));
    }
    return status;
}

void OcaMatrix::SetOwner(OcaBlock *owner)
{
    OcaWorker::SetOwner(owner);
    if (owner == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> change(m_changeMutex);
    unsigned char perRow = 0;
    unsigned char perColumn = 0;
    {
        MutexGuard guard(*this);
        perRow = m_portsPerRow;
        perColumn = m_portsPerColumn;
    }
    unsigned int failed = 0;
    OcaStatus const status = AddPathsOfAllCells(0, perRow, 0, perColumn, failed);
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Unable to add signal paths for matrix %u in new owner %u (rc = %d)",
                        GetObjectNumber(), owner->GetObjectNumber(), static_cast<int>(status));
    }
}

OcaStatus OcaMatrix::AddSignalPaths(unsigned int member, unsigned short x, unsigned short y,
                                    unsigned char firstInput, unsigned char endInput,
                                    unsigned char firstOutput, unsigned char endOutput)
{
    OcaBlock *owner = nullptr;
    {
        MutexGuard guard(*this);
        owner = InternalGetOwner();
    }
    OcaWorker const *worker = member != 0 && owner != nullptr ? GetWorkerObject(member) : nullptr;
    if (worker == nullptr) {
        return OCASTATUS_OK;
    }
    OcaList<OcaPort> memberPorts;
    OcaStatus status = worker->GetPorts(memberPorts);
    if (status != OCASTATUS_OK) {
        OCA_LOG_ERROR("Unable to retrieve ports of object %u (rc = %d)", member,
                      static_cast<int>(status));
        return status;
    }
    // The matrix's own port of a column or row, when both it and the member's port exist.
    auto const ownPort = [&](PortLists const &lists, unsigned short index, unsigned int i,
                             OcaPort &port) {
        MutexGuard guard(*this);
        auto const found = lists.find(index);
        return found != lists.end() && i < found->second.size() &&
               InternalGetPort(found->second[i], port);
    };
    for (unsigned int i = firstOutput; i < endOutput; ++i) {
        OcaPort source;
        OcaPort sink;
        if (NthPort(memberPorts, OCAPORTMODE_OUTPUT, i, source) &&
            ownPort(m_columnPorts, x, i, sink)) {
            status = AddMemberPath(*owner, source, sink);
            if (status != OCASTATUS_OK) {
                return status;
            }
        }
    }
    for (unsigned int i = firstInput; i < endInput; ++i) {
        OcaPort source;
        OcaPort sink;
        if (ownPort(m_rowPorts, y, i, source) &&
            NthPort(memberPorts, OCAPORTMODE_INPUT, i, sink)) {
            status = AddMemberPath(*owner, source, sink);
            if (status != OCASTATUS_OK) {
                return status;
            }
        }
    }
    return OCASTATUS_OK;
}

OcaStatus OcaMatrix::AddMemberPath(OcaBlock &owner, OcaPort const &source, OcaPort const &sink)
{
    OcaSignalPath const path(source, sink);
    unsigned short pathID = 0;
    OcaStatus const status = owner.AddSignalPath(path, true, pathID);
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Unable to add signal path %s to block %u", path.ToString().GetValue(),
                        owner.GetObjectNumber());
    }
    return status;
}

OcaStatus OcaMatrix::RemoveSignalPaths(unsigned int member)
{
    if (member == 0) {
        return OCASTATUS_OK;
    }
    OcaBlock *owner = nullptr;
    {
        MutexGuard guard(*this);
        owner = InternalGetOwner();
    }
    if (owner == nullptr || GetWorkerObject(member) == nullptr) {
        return OCASTATUS_INVALID_REQUEST;
    }
    OcaBlock::SignalPaths paths;
    OcaStatus status = owner->GetSignalPaths(paths);
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Unable to retrieve signal paths from block %u", owner->GetObjectNumber());
        return status;
    }
    for (auto const &entry : paths.GetEntries()) {
        OcaSignalPath const &path = entry.second;
        if (path.GetSourcePort().GetOwner() != member && path.GetSinkPort().GetOwner() != member) {
            continue;
        }
        status = owner->DeleteSignalPath(entry.first, true);
        if (status != OCASTATUS_OK) {
            OCA_LOG_WARNING("Unable to delete signal path %s from block %u",
                            path.ToString().GetValue(), owner->GetObjectNumber());
        }
    }
    return status;
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaMatrix, X, 3, 1, OCABASEDATATYPE_UINT16, 0, 0, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaMatrix, Y, 3, 2, OCABASEDATATYPE_UINT16, 0, 0, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaMatrix, XSize, 3, 3, OCABASEDATATYPE_UINT16, 0, 0, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaMatrix, YSize, 3, 4, OCABASEDATATYPE_UINT16, 0, 0, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaMatrix, Members, 3, 5, OCABASEDATATYPE_NONE, 3, 5, 3, 6)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaMatrix, Proxy, 3, 6, OCABASEDATATYPE_UINT32, 3, 9, 3, 10)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaMatrix, PortsPerRow, 3, 7, OCABASEDATATYPE_UINT8, 3, 11, 3, 12)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaMatrix, PortsPerColumn, 3, 8, OCABASEDATATYPE_UINT8, 3, 13, 3,
                               14)

#pragma once

#include "OcaList2D.h"
#include "OcaWorker.h"

#include <map>
#include <mutex>
#include <vector>

class OcaMatrixMemberProxy;

// Arranges workers in a grid of columns and rows. A controller selects cells with
// SetCurrentXY and sends a command to the proxy object, which the matrix runs on every member
// of the selection. The matrix has input ports per row and output ports per column and keeps
// the signal paths between them and its members in its owner block.
class ASTREL_EXPORT OcaMatrix : public OcaWorker
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 1, 5 } };
    // The coordinate that selects every column or row.
    static constexpr unsigned short ALL = 0xFFFF;

    // A configurable matrix, sized at its minimum.
    OcaMatrix(unsigned int objectNumber, OcaString const &role, unsigned short minXSize,
              unsigned short maxXSize, unsigned short minYSize, unsigned short maxYSize,
              unsigned char portsPerColumn, unsigned char portsPerRow);
    // A matrix of fixed size and membership.
    OcaMatrix(unsigned int objectNumber, OcaString const &role,
              OcaList2D<unsigned int> const &members, unsigned int proxy,
              unsigned char portsPerColumn, unsigned char portsPerRow);
    ~OcaMatrix() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;
    void SetOwner(OcaBlock *owner) override;
    OcaStatus AddPortValue(OcaPortID const &portID) override;
    OcaStatus DeletePortValue(OcaPortID const &portID) override;

    OcaStatus GetCurrentXY(unsigned short &x, unsigned short &y) const;
    OcaStatus SetCurrentXY(unsigned short sessionID, unsigned short x, unsigned short y);
    OcaStatus GetSize(unsigned short &xSize, unsigned short &ySize, unsigned short &minXSize,
                      unsigned short &maxXSize, unsigned short &minYSize,
                      unsigned short &maxYSize) const;
    OcaStatus SetSize(unsigned short xSize, unsigned short ySize);
    OcaStatus GetMembers(OcaList2D<unsigned int> &members) const;
    OcaStatus SetMembers(OcaList2D<unsigned int> const &members);
    OcaStatus GetMember(unsigned short x, unsigned short y, unsigned int &member) const;
    OcaStatus SetMember(unsigned short x, unsigned short y, unsigned int member);
    OcaStatus GetProxy(unsigned int &proxy) const;
    OcaStatus SetProxy(unsigned int proxy);
    OcaStatus GetPortsPerRow(unsigned char &ports) const;
    OcaStatus SetPortsPerRow(unsigned char ports);
    OcaStatus GetPortsPerColumn(unsigned char &ports) const;
    OcaStatus SetPortsPerColumn(unsigned char ports);

    // Runs a command sent to the proxy on every member of the selection. Without a selection
    // the calling session may use (no lock of its own, or nothing selected), a read of the
    // members' class is answered by the last member the current X and Y select, consuming
    // nothing; any other command is refused: 8 while no session holds the matrix, 3 while
    // another one does, 9 while the caller holds it with nothing selected.
    OcaStatus ExecuteOnMembers(IOcaReader const &reader, IOcaWriter const &writer,
                               unsigned short sessionID, OcaMethodID const &methodID,
                               OcaMessageParameters const &parameters,
                               OcaMessageResponse *response);

    // The registry of every number that is a member or the proxy of some matrix.
    static void AddMatrixObject(unsigned int objectNumber, bool takeApplicationMutex);
    static void RemoveMatrixObject(unsigned int objectNumber, bool takeApplicationMutex);
    static OcaWorker *GetWorkerObject(unsigned int objectNumber);

    static OcaPropertyDescriptor const &GetXPropertyDescriptor();
    static OcaPropertyDescriptor const &GetYPropertyDescriptor();
    static OcaPropertyDescriptor const &GetXSizePropertyDescriptor();
    static OcaPropertyDescriptor const &GetYSizePropertyDescriptor();
    static OcaPropertyDescriptor const &GetMembersPropertyDescriptor();
    static OcaPropertyDescriptor const &GetProxyPropertyDescriptor();
    static OcaPropertyDescriptor const &GetPortsPerRowPropertyDescriptor();
    static OcaPropertyDescriptor const &GetPortsPerColumnPropertyDescriptor();

private:
    friend class OcaMatrixMemberProxy;
    using PortLists = std::map<unsigned short, std::vector<OcaPortID>>;

    // The grid and its cell numbers; the caller holds the object mutex.
    unsigned int &Cell(unsigned short x, unsigned short y);
    OcaList2D<unsigned int> Grid() const;
    // The members the current X and Y select, in fan-out order; false when they are out of
    // the grid. The caller holds the object mutex.
    bool SelectedMembers(std::vector<unsigned int> &selected) const;
    // A read on the members the current X and Y select, run in a read-only scope; refusal
    // when there is no member or the command is no read.
    OcaStatus ReadCurrentMember(IOcaReader const &reader, IOcaWriter const &writer,
                                unsigned short sessionID, OcaMethodID const &methodID,
                                OcaMessageParameters const &parameters,
                                OcaMessageResponse *response, OcaStatus refusal);
    void ReportGrid(OcaPropertyChangeType changeType);

    bool CheckObject(unsigned int candidate, unsigned int replaced, bool takeApplicationMutex);
    OcaStatus AddSignalPaths(unsigned int member, unsigned short x, unsigned short y,
                             unsigned char firstInput, unsigned char endInput,
                             unsigned char firstOutput, unsigned char endOutput);
    OcaStatus AddMemberPath(OcaBlock &owner, OcaPort const &source, OcaPort const &sink);
    OcaStatus RemoveSignalPaths(unsigned int member);
    OcaStatus UpdatePorts(unsigned short oldX, unsigned short newX, unsigned short oldY,
                          unsigned short newY, unsigned char oldPerColumn,
                          unsigned char newPerColumn, unsigned char oldPerRow,
                          unsigned char newPerRow);
    OcaStatus UpdateAxisPorts(PortLists &lists, OcaPortMode mode, unsigned short oldCount,
                              unsigned short newCount, unsigned char oldPer, unsigned char newPer);
    // AddSignalPaths for every non-empty cell; stops at the first failure, naming its member.
    OcaStatus AddPathsOfAllCells(unsigned char firstInput, unsigned char endInput,
                                 unsigned char firstOutput, unsigned char endOutput,
                                 unsigned int &failed);
    OcaStatus UpdateSignalPaths(unsigned char firstOutput, unsigned char endOutput,
                                unsigned char firstInput, unsigned char endInput);
    void ResizeMembers(unsigned short oldX, unsigned short newX, unsigned short oldY,
                       unsigned short newY);
    void CreateInitialPorts();
    OcaStatus SetPortsPer(bool rows, unsigned char ports);
    void LinkProxy(OcaMatrixMemberProxy *proxy);
    void DetachProxy(OcaMatrixMemberProxy const *proxy);

    static std::vector<unsigned int> m_allMatrixObjects;

    bool m_configurable = true;
    unsigned short m_minXSize;
    unsigned short m_maxXSize;
    unsigned short m_minYSize;
    unsigned short m_maxYSize;
    unsigned short m_x = 0;
    unsigned short m_y = 0;
    bool m_proxyCallArmed = false;
    bool m_lockedForProxyCall = false;
    unsigned short m_xSize = 0;
    unsigned short m_ySize = 0;
    std::vector<unsigned int> m_memberGrid;
    unsigned int m_proxy = 0;
    OcaMatrixMemberProxy *m_memberProxy = nullptr;
    unsigned char m_portsPerRow;
    unsigned char m_portsPerColumn;
    PortLists m_rowPorts;
    PortLists m_columnPorts;
    bool m_updatingPorts = false;
    // One structural change at a time; taken before any other lock, never held by calls
    // that reach the matrix from outside.
    std::mutex m_changeMutex;
};

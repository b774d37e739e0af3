// Transmission parameters and the pacing table.
#include "CCanInterfaceParams.h"

namespace quorvel::Carnit {

namespace {
constexpr quint64 kCountLimit = quint64(1) << 31;
} // namespace

CCanInterfaceParams::CCanInterfaceParams() = default;

CCanInterfaceParams::CCanInterfaceParams(CanMasterId master, int baud, TxMode mode,
                                         unsigned int framesPerWindow, unsigned int window)
    : baudRate(baud)
    , masterId(master)
    , txMode(mode)
{
    takeCounts(framesPerWindow, window);
}

CCanInterfaceParams::CCanInterfaceParams(const CCanInterfaceParams &other)
{
    *this = other;
}

CCanInterfaceParams &CCanInterfaceParams::operator=(const CCanInterfaceParams &other)
{
    baudRate = other.baudRate;
    masterId = other.masterId;
    txMode = other.txMode;
    takeCounts(other.maxFramesPerWindow, other.windowMs);
    return *this;
}

void CCanInterfaceParams::takeCounts(quint64 frames, quint64 window)
{
    if (frames < kCountLimit && window < kCountLimit) {
        maxFramesPerWindow = quint32(frames);
        windowMs = quint32(window);
    }
}

bool CCanInterfaceParams::validMasterBaud(int baud, CanMasterId master)
{
    return baud == 100 && (master == CanMaster0 || master == CanMaster1);
}

bool CCanInterfaceParams::setBaudRate(int baud)
{
    if (baud != 100)
        return false;
    baudRate = baud;
    return true;
}

bool CCanInterfaceParams::setMasterId(CanMasterId master)
{
    if (master != CanMaster0 && master != CanMaster1)
        return false;
    masterId = master;
    return true;
}

void CCanInterfaceParams::setTxMode(TxMode mode, int frames, int window)
{
    txMode = mode;
    if (frames >= 0 && window >= 0) {
        maxFramesPerWindow = quint32(frames);
        windowMs = quint32(window);
    }
}

bool CCanInterfaceParams::set(int baud, CanMasterId master)
{
    if (baud == baudRate && master == masterId)
        return true;
    if (!validMasterBaud(baud, master))
        return false;
    baudRate = baud;
    masterId = master;
    return true;
}

bool CCanInterfaceParams::set(const CCanInterfaceParams &other)
{
    if ((other.masterId != masterId || other.baudRate != baudRate)
        && !validMasterBaud(other.baudRate, other.masterId))
        return false;
    baudRate = other.baudRate;
    masterId = other.masterId;
    setTxMode(other.txMode, int(other.maxFramesPerWindow), int(other.windowMs));
    return true;
}

void CCanInterfaceParams::setMaxTxInterfaces(int n)
{
    struct Row { quint32 frames; quint32 window; TxMode mode; };
    static const Row rows[] = {{5, 31, TxAuto}, {5, 31, TxFixed}, {3, 32, TxFixed},
                               {2, 35, TxFixed}};
    const Row &row = rows[n <= 1 ? 0 : n >= 4 ? 3 : n - 1];
    maxFramesPerWindow = row.frames;
    windowMs = row.window;
    txMode = row.mode;
}

bool CCanInterfaceParams::operator==(const CCanInterfaceParams &o) const
{
    if (baudRate != o.baudRate || masterId != o.masterId || txMode != o.txMode)
        return false;
    return txMode != TxFixed
        || (maxFramesPerWindow == o.maxFramesPerWindow && windowMs == o.windowMs);
}

} // namespace quorvel::Carnit

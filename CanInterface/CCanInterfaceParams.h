#pragma once

#include "CarnitTypes.h"

namespace quorvel::Carnit {

// Transmission parameters of an interface wrapper: bit rate (only 100 kbit/s), bus master
// number, and the pacing of frames in windows (fixed or adjusted automatically).
class CARNIT_EXPORT CCanInterfaceParams
{
public:
    enum TxMode : quint32 { TxFixed = 0, TxAuto = 1 };

    CCanInterfaceParams();
    // Counts of 2^31 or more are not taken: the defaults 5 frames per 31 ms stay.
    CCanInterfaceParams(CanMasterId masterId, int baudRate, TxMode mode,
                        unsigned int framesPerWindow, unsigned int windowMs);
    CCanInterfaceParams(const CCanInterfaceParams &other);
    CCanInterfaceParams &operator=(const CCanInterfaceParams &other);

    bool setBaudRate(int baudRate);
    bool setMasterId(CanMasterId masterId);
    // Counts are taken only when both are non-negative.
    void setTxMode(TxMode mode, int frames, int windowMs);
    // True when both equal the current values; else accepted only for (100, 0 or 1).
    bool set(int baudRate, CanMasterId masterId);
    bool set(const CCanInterfaceParams &other);
    // Pacing for n interfaces sending at the same time.
    void setMaxTxInterfaces(int n);

    // Baud rate, master id and mode equal; in fixed mode also both counts.
    bool operator==(const CCanInterfaceParams &other) const;
    bool operator!=(const CCanInterfaceParams &other) const { return !(*this == other); }

    static bool validMasterBaud(int baudRate, CanMasterId masterId);

    int baudRate = 100;
    CanMasterId masterId = CanMaster0;
    quint32 maxFramesPerWindow = 5;
    quint32 windowMs = 31;
    TxMode txMode = TxAuto;

private:
    void takeCounts(quint64 frames, quint64 windowMs);
};

} // namespace quorvel::Carnit

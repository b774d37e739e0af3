#pragma once

#include "BoxProtocolTypes.h"
#include "CBoxVariant.h"
#include "CCanMessage.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

namespace quorvel::Carnit {

class ATimer;
class IBoxProtocolHost;

// The box protocol of both interface boxes: framer and sender, byte-wise deframer, parser
// of the box's replies, start sequences, the receive ring and the bus-load accounting.
// One object per interface, parameterised by the box variant; it lives in the interface's
// thread. read() may run on another thread: the ring is guarded by its own mutex and the
// bit counters are atomics.
class CBoxProtocol
{
public:
    static constexpr int RingSize = 10000;

    // Settings the protocol reads from its interface when it needs them.
    struct Params
    {
        unsigned int baudKbit = 100;
        unsigned int busloadIntervalMs = 800;  // poll (Ethernet) or calculation (USB) time
        quint16 measureIntervalMs = 1000;      // sent with 0xA4 (Ethernet)
        bool sendRequests = true;              // false: UDP to the broadcast address
        EInterfaceConType conType = InterfaceConTypeUSB;
    };

    CBoxProtocol(const CBoxVariant &variant, IBoxProtocolHost &host);
    ~CBoxProtocol();
    CBoxProtocol(const CBoxProtocol &) = delete;
    CBoxProtocol &operator=(const CBoxProtocol &) = delete;

    const CBoxVariant &variant() const { return m_variant; }
    void setParams(const Params &params) { m_params = params; }
    const Params &params() const { return m_params; }

    // --- sending ---
    // Builds one frame into out (room for RmMaxFrameLength bytes); its length or -1.
    int txRmFramer(const RmByteMsg_t &msg, const CCanMessage *frame, quint8 *out) const;
    // Frames and writes one message: 0 or a code.
    int txRmSend(const RmByteMsg_t &msg, const CCanMessage *frame = nullptr);
    int RM_CommandNoParam(quint8 command);
    int RM_CommandOneParam(quint8 command, quint8 value);
    // Sends a CAN frame (0x00): spy, send, count its bits when sent.
    int sendCanFrame(const CCanMessage &frame);
    int RM_SetCanBaudrate(unsigned int kbit);
    int RM_SetBusloadMeasurementInterval(quint16 ms);
    int RM_SetChannelId(bool on);
    // Start sequences: Ethernet box (no result) and USB box (0 or the first failure).
    void initEthernet(ERmInitResetCAN resetCan);
    int initUsb();

    // Baud-rate code bytes of this box for a rate: count (1, 3 or 4) or -1.
    int RM_convertBaudrateToMsg(unsigned int kbit, EInterfaceConType conType, quint8 *out) const;
    // Rate of received code bytes, 0 when they decode to none (USB box).
    static unsigned int RM_convertMsgToBaudrate(const quint8 *bytes, int count,
                                                EInterfaceConType conType);

    // --- receiving ---
    void InitRxRmDeframer();
    // Forgets replies awaited and the bus-load mode (at open).
    void clearReplyState();
    void rxRmDeframer(const quint8 *bytes, qint64 count);
    // Acts on the message the deframer completed.
    void RM_ParseRxMsg();

    // --- receive ring ---
    void createRing();
    void deleteRing();
    bool hasRing() const;
    // 0 with the oldest frame, 4 when none is stored (or no ring).
    int read(CCanMessage &message);
    int storedFrames() const;
    // Frames dropped because the ring was full.
    quint64 ringOverruns() const { return m_ringOverruns.load(std::memory_order_relaxed); }

    // --- bus load ---
    void resetBusloadProcessing();
    void stopBusload();
    void onBusloadTimeout();
    unsigned int busload() const { return m_busload.load(std::memory_order_relaxed); }
    bool boxMeasuresBusload() const { return m_boxMeasuresBusload; }
    bool busloadTimerActive() const;
    void addTxBits(quint64 bits) { m_txBits.fetch_add(bits, std::memory_order_relaxed); }

    // USB box: error reporting switch and the reset rule while a report runs.
    void setErrorReporting(bool on) { m_errorReporting = on; }
    bool errorReporting() const { return m_errorReporting; }
    void onInterfaceReset();

    // Field decoders.
    static quint16 read11BitCanId(const quint8 *bytes);
    static quint64 readRmTimeStamp(const quint8 *bytes);
    static quint32 read29BitCanId(const quint8 *bytes);

    // Deframer states.
    enum ERxState : quint32 { RX_WAIT_START = 0, RX_LENGTH = 1, RX_COMMAND = 2, RX_DATA = 3,
                              RX_CHECKSUM = 4, RX_END = 5 };

private:
    friend struct CBoxVariant; // its parser rows name the handlers below

    // Parser rows.
    void parseCanFrame();
    void parseCanTimeFrame();
    void parseEthDeviceIdText();
    void parseUsbDeviceId();
    void parseEthFirmwareVersion();
    void parseUsbFirmwareVersion();
    void parseErrorStatus();
    void parseMacAddress();
    void parseBusload();
    void parseUsbChannelId();
    void parseUsbBaudRate();
    void parseUsbActivePassive();
    void parseUsbFeedback();
    void parseUsbTimestamp();
    void parseBusloadInterval();

    struct CanMsgQueue_t;

    void storeCanFrame(int dataLength);
    void startBusloadTimer();
    void raise(int error);

    const CBoxVariant &m_variant;
    IBoxProtocolHost &m_host;
    Params m_params;

    RmByteMsg_t m_rxMsg;
    CCanMessage m_spyFrame; // the frame last stored, for the spy call (parser thread only)
    quint32 m_rxIndex = 0;
    quint32 m_rxState = RX_WAIT_START;
    quint8 m_rxChecksum = 0;

    std::unique_ptr<CanMsgQueue_t> m_canMsgQueue;
    // Guards the ring (parser and read); a standard mutex, so ThreadSanitizer sees it.
    mutable std::recursive_mutex m_canMsgQueueMutex;
    std::atomic<quint64> m_ringOverruns{0};

    std::atomic<quint64> m_txBits{0};
    std::atomic<quint64> m_rxBits{0};
    std::atomic<quint32> m_busload{0};
    std::unique_ptr<ATimer> m_busloadTimer;
    bool m_busloadTimerConnected = false;
    bool m_boxMeasuresBusload = false;
    bool m_awaitDeviceIdText = false;
    bool m_errorReporting = true;
    bool m_errorReportBusy = false;
};

} // namespace quorvel::Carnit

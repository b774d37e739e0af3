#pragma once

#include "strund_global.h"
#include "comPort/CSerialPort.h"
#include "deviceService/EMcuCpuType.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

namespace quorvel::CoreLib::DeviceService {

// The command protocol of a loader program running on the controller. Exchanges run in
// the service thread; the cancel flag is set from another thread.
class STRUND_EXPORT CLoaderCom : public QObject
{
    Q_OBJECT
public:
    enum EMemType : qint32 {
        MemFlash = 0,
        MemDirect = 1,
        MemEeprom = 2,
        MemExternalEeprom = 3,
        MemEraseChip = 4,
        MemEraseSector = 5,
        MemErasePsd = 6,
        MemCommandU = 7,
    };

    explicit CLoaderCom(SleepFunction sleep, QObject *parent = nullptr);

    virtual bool getLoaderVersion(ComPort::CSerialPort &port, QString &version) = 0;
    virtual bool getLoaderVersionAtStartup(ComPort::CSerialPort &port) = 0;
    virtual bool writeToLoader(ComPort::CSerialPort &port, EMemType type, unsigned int address,
                               unsigned char *data, unsigned int count) = 0;
    virtual bool readFromLoader(ComPort::CSerialPort &port, EMemType type, unsigned int address,
                                unsigned char *data, unsigned int count) = 0;
    virtual unsigned int maxWriteBlockSize() const = 0;
    virtual unsigned int maxReadBlockSize() const = 0;
    virtual void serialPortConfig(ComPort::CSerialPort::SConfig &config) const = 0;
    virtual QString fileName(EMcuCpuType type) const = 0;

    void setCancelFlag(bool cancel) { m_cancel = cancel; }
    bool cancelFlag() const { return m_cancel; }

protected:
    using FrameCall = std::function<bool(unsigned int address, unsigned char *data,
                                         unsigned short count)>;
    // Cuts a transfer into frames of at most maxSize bytes with rising addresses (data may
    // be null); stops at the first failing frame.
    // Text of a loader error, by the HC08 loader's code (the Fujitsu codes are their
    // negatives); `raw` is the byte as received, shown for an unknown code.
    static QString errorCodeText(int hc08Code, bool hasEepromRead, char raw);
    static bool inFrames(unsigned int address, unsigned char *data, unsigned int count,
                         unsigned int maxSize, const FrameCall &frame);

    SleepFunction m_sleep;
    std::atomic<bool> m_cancel {false};
};

} // namespace quorvel::CoreLib::DeviceService

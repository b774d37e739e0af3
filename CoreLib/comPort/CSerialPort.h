#pragma once

#include "strund_global.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace quorvel::CoreLib::ComPort {

class ASerialPortBackend;

// A polled serial port: non-blocking device, own receive buffer filled every 20 ms (or
// whenever the owner calls onPollTimerTimeout()), reconnection after an unplugged adapter,
// RS-232 modem lines. Every operation returns 0 (or a count) on success and -1 on failure.
// Belongs to the thread that created it; not locked.
class STRUND_EXPORT CSerialPort : public QObject
{
    Q_OBJECT
public:
    enum ERS232ControlLineState : qint32 { Off = 0, On = 1, Handshake = 2 };
    enum ERS232LogicValue : qint32 { Space = 0, Mark = 1 };
    enum EParity : qint32 { ParityNone = 0, ParityOdd = 1, ParityEven = 2 };
    enum EStopBits : qint32 { OneStopBit = 0, TwoStopBits = 2 };

    struct SConfig
    {
        qint32 baudrate = 9600;
        EParity parity = ParityNone;
        qint32 dataBits = 8;
        EStopBits stopBits = OneStopBit;
        ERS232ControlLineState rts = Off;
        ERS232ControlLineState dtr = Off;
        bool ctsFlow = false;
        bool dsrFlow = false;
        bool localMode = true;
    };

    explicit CSerialPort(QObject *parent = nullptr);
    ~CSerialPort() override;

    // Refused (-1, nothing changed) while open or with an invalid configuration. Opens
    // through the backend registered for the path, else termios.
    int open(const QString &portName, const SConfig &config);
    int close();
    static bool isConfigValid(const SConfig &config);
    // Applies to the open device; the copy kept for reconnection stays the open one.
    int setConfig(const SConfig &config);

    // Takes up to maxCount buffered bytes; never touches the device.
    int read(uchar *data, uint maxCount);
    // Bytes written (possibly short after 801 try-agains) or -1.
    int write(const uchar *data, uint count);
    int clearRxBuffer();
    int readPoll();
    int waitAllTxFinished();
    int bytesAvailable() const;
    bool isOpened() const;
    QString portName() const { return m_portName; }

    int setRts(ERS232ControlLineState state);
    int setDtr(ERS232ControlLineState state);
    int setRtsValue(ERS232LogicValue value);
    int setDtrValue(ERS232LogicValue value);
    int ctsStatus(ERS232ControlLineState &state);
    int dsrStatus(ERS232ControlLineState &state);
    int riStatus(ERS232ControlLineState &state);
    int dcdStatus(ERS232ControlLineState &state);
    int ctsValue(ERS232LogicValue &value);
    int dsrValue(ERS232LogicValue &value);
    int riValue(ERS232LogicValue &value);
    int dcdValue(ERS232LogicValue &value);

    static ERS232ControlLineState convertLogicValueToFunctionalState(ERS232LogicValue value);
    static ERS232LogicValue convertFunctionalStateToLogicValue(ERS232ControlLineState state);
    static bool isNonStandardBaudrate(uint rate);

    int tryReconnection();

public slots:
    void onPollTimerTimeout();

signals:
    void readyRead();
    void connected();
    void disconnected();

private:
    enum class StatusLine { Cts, Dsr, Ri, Dcd };

    int openOsSpecific(int &fd, const SConfig &config);
    int closeOsSpecific(int fd);
    int setConfigOsSpecific(int fd, const SConfig &config);
    int writeOsSpecific(int fd, const uchar *data, uint count);
    int readOsSpecific(int fd, bool &vanished);
    int setRtsOsSpecific(int fd, ERS232ControlLineState state);
    int setDtrOsSpecific(int fd, ERS232ControlLineState state);
    int statusOsSpecific(int fd, StatusLine line, ERS232ControlLineState &state);
    int lineStatus(StatusLine line, ERS232ControlLineState &state);
    int lineValue(StatusLine line, ERS232LogicValue &value);
    bool isUsable() const;
    void releaseDescriptor();

    int m_fd = -1;
    SConfig m_config;
    bool m_disconnected = true;
    bool m_reconnect = false; // opened and not closed since: a vanished device is reopened
    QByteArray m_rxBuffer;
    QTimer m_pollTimer;
    QByteArray m_readChunk;
    QString m_portName;
    // Backend of the open descriptor; chosen again at every open and reconnection.
    std::shared_ptr<ASerialPortBackend> m_backend;
};

} // namespace quorvel::CoreLib::ComPort

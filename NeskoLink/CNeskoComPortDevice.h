#pragma once

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <mutex>

namespace quorvel::Carnit {

// Owns the serial device of the USB box: opens it raw at 115200 baud, polls it for input
// on its own thread, hands the bytes over, writes for the caller, notices a lost device
// and reopens the same name. Bytes in, bytes out; knows nothing of the box protocol.
// Signals are emitted with m_mutex held, so receivers must be queued.
class CNeskoComPortDevice : public QThread
{
    Q_OBJECT
public:
    static constexpr int ReadBufferSize = 5000;
    static constexpr unsigned long PollMs = 20;
    static constexpr unsigned long RetryMs = 800;
    static constexpr int StopStepMs = 50;
    static constexpr int StopSteps = 30;

    CNeskoComPortDevice();
    ~CNeskoComPortDevice() override;

    int open(const QString &portName);
    int close();
    int write(const unsigned char *bytes, unsigned int length);
    int read(QByteArray &bytes);
    int bytesAvailable();
    void clearRxBuffer();

    bool isDisconnected() const { return m_disconnected.load(); }
    QString portName() const { return m_portName; }
    // Test hook: runs in the thread at the start of each loop pass, before the lock.
    void setPollHook(std::function<void()> hook);

signals:
    void readyRead();
    void connected();
    void disconnected();

protected:
    void run() override;

private:
    void readPoll();
    int openOsSpecific(int &fd);
    void closeFd();

    int m_fd = -1;
    std::atomic<bool> m_disconnected{true};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<unsigned long> m_pollIntervalMs{PollMs}; // also set by clearRxBuffer's poll
    std::mutex m_mutex; // a standard mutex, so ThreadSanitizer sees it
    QByteArray m_rxBuffer;
    char m_readBuf[ReadBufferSize];
    QString m_portName;
    std::mutex m_hookMutex;
    std::function<void()> m_pollHook;
};

} // namespace quorvel::Carnit

#pragma once

#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QThread>

#include <memory>
#include <vector>

namespace quorvel::CoreLib::TFTP {
class CTftpServer;
}

namespace quorvel::TovanUpdate {

// Runs one TFTP server of the core library per local address, all on one worker thread with its
// own event loop, and passes the servers' signals on under the same names. Every server serves
// the working folder read-only, in secure mode (a requested name is cut to its last part), and
// answers only senders in the subnet of its address's netmask.
//
// The setters, getters, start() and quit() belong to the owner's thread; the setters do nothing
// while the thread runs. Receivers on the owner's thread get every signal there, in the order
// the worker produced it. The owner lets the thread finish before destroying it.
class CTftpThread : public QThread
{
    Q_OBJECT

public:
    explicit CTftpThread(QObject *parent = nullptr);
    ~CTftpThread() override;

    // Address texts, each once.
    void setTftpServerAddrList(const QList<QString> &addresses);
    // The netmask of each address's interface entry, by address text; an address without one
    // answers only itself.
    void setTftpServerNetmasks(const QHash<QString, QString> &netmasks);
    void setTftpServerWorkingDir(const QDir &dir);
    // The port every server listens on (69).
    void setTftpServerPort(quint16 port);

    QList<QString> tftServerAddrList() const { return m_addresses; }
    QDir tftpServerWorkingDir() const { return m_workingDir; }

signals:
    void loggingInfo(const QString &logText);
    void progressInfo(const QString &ipAddress, int progress);
    void getRequestFromClient(const QString &ipAddrClient, const QString &fileName);
    void putRequestFromClient(const QString &ipAddrClient, const QString &fileName);
    void getRequestFromClientFinished(const QString &ipAddrClient, const QString &fileName,
                                      bool success);
    void putRequestFromClientFinished(const QString &ipAddrClient, const QString &fileName,
                                      bool success);

protected:
    void run() override;

private:
    struct Server
    {
        QString address;
        std::unique_ptr<CoreLib::TFTP::CTftpServer> server;
    };

    void startServer(const QString &address);
    void stopTftpServers();

    // Read by the worker only while it runs.
    QList<QString> m_addresses;
    QHash<QString, QString> m_netmasks;
    QDir m_workingDir { QString() };
    quint16 m_port = 69;
    // The worker's own, in the order the servers were started.
    std::vector<Server> m_servers;
};

} // namespace quorvel::TovanUpdate

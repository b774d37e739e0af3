// Ownership of a server transfer's socket and file.
#include "CTftpClientConnection.h"

namespace quorvel {
namespace CoreLib {
namespace TFTP {

void TftpFileRelease::operator()(QFile *file) const
{
    if (!file)
        return;
    file->close();
    file->deleteLater();
}

CTftpClientConnection::CTftpClientConnection(QObject *parent)
    : QObject(parent)
{
}

CTftpClientConnection::CTftpClientConnection(QUdpSocket *socket_, const QHostAddress &clientAddress_,
                                             quint16 clientPort_, quint32 requestType_,
                                             const QString &mode_, QFile *file_, QObject *parent)
    : QObject(parent),
      socket(socket_),
      clientAddress(clientAddress_),
      clientPort(clientPort_),
      requestType(requestType_),
      mode(mode_),
      file(file_)
{
}

CTftpClientConnection::~CTftpClientConnection()
{
    closeAndDeleteSocket();
    closeAndFreeFileObject();
}

void CTftpClientConnection::closeAndDeleteSocket()
{
    socket.reset();
}

void CTftpClientConnection::closeAndFreeFileObject()
{
    file.reset();
}

void CTftpClientConnection::setSocket(QUdpSocket *newSocket)
{
    socket.reset(newSocket);
}

void CTftpClientConnection::setFile(QFile *newFile)
{
    file.reset(newFile);
}

} // namespace TFTP
} // namespace CoreLib
} // namespace quorvel

// File and information downloads of one web-update item.
#include "webUpdate/CDownloadProperty.h"

#include "webUpdate/CWebUpdateManager.h"
#include "webUpdate/WebRedirect.h"
#include "zip/CQZip.h"

#include <QFile>
#include <QNetworkReply>

namespace quorvel {
namespace CoreLib {
namespace WebUpdate {

namespace {

// Downloaded or read bytes up to the first NUL, as UTF-8.
QString textOf(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

QString fileNameOf(const QNetworkReply *reply)
{
    const QString url = reply->url().toString();
    return url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
}

bool endsWith(const QString &name, const char *ending)
{
    return name.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}

} // namespace

CDownloadProperty::CDownloadProperty(QObject *parent)
    : QObject(parent)
{
}

CDownloadProperty::CDownloadProperty(const QString &name, const QString &version,
                                     const QString &fileUrl, const QString &infoUrl,
                                     FileLocation location, QObject *parent)
    : QObject(parent)
    , CFileProperty(name, version, fileUrl, infoUrl, location, QString())
{
}

CDownloadProperty::CDownloadProperty(const QString &name, const QString &version,
                                     const QString &fileUrl, const QString &infoUrl,
                                     FileLocation location, const QString &destPath,
                                     CWebUpdateManager *webUpdateManager, QObject *parent)
    : QObject(parent)
    , CFileProperty(name, version, fileUrl, infoUrl, location, QString())
    , m_destPath(destPath)
    , m_webUpdateManager(webUpdateManager)
{
}

CDownloadProperty::CDownloadProperty(const QString &destPath, CWebUpdateManager *webUpdateManager,
                                     QObject *parent)
    : QObject(parent)
    , m_destPath(destPath)
    , m_webUpdateManager(webUpdateManager)
{
}

CDownloadProperty::CDownloadProperty(const CDownloadProperty &other)
    : QObject(other.parent())
    , CFileProperty(other)
    , m_destPath(other.m_destPath)
    , m_webUpdateManager(other.m_webUpdateManager)
{
}

CDownloadProperty &CDownloadProperty::operator=(const CDownloadProperty &other)
{
    CFileProperty::operator=(other);
    m_destPath = other.m_destPath;
    m_webUpdateManager = other.m_webUpdateManager;
    return *this;
}

CDownloadProperty::~CDownloadProperty()
{
    for (const QString &file : qAsConst(m_tempFiles)) {
        QFile::remove(file);
    }
}

void CDownloadProperty::clear()
{
    clearFilePropertie();
    m_destPath.clear();
    m_webUpdateManager = nullptr;
}

QString CDownloadProperty::verifyOrTempPath(const QString &path)
{
    FileSystem::LinuxPrivateFolder::State state = FileSystem::LinuxPrivateFolder::State::Private;
    const QString folder = CWebUpdateManager::verifyOrTempPath(path, &state);
    reportFolder(folder, state);
    return folder;
}

bool CDownloadProperty::prepareDestPath()
{
    FileSystem::LinuxPrivateFolder::State state = FileSystem::LinuxPrivateFolder::State::Private;
    m_destPath = CWebUpdateManager::verifyOrTempPath(m_destPath, &state);
    return reportFolder(m_destPath, state);
}

bool CDownloadProperty::reportFolder(const QString &folder, FileSystem::LinuxPrivateFolder::State state)
{
    using FileSystem::LinuxPrivateFolder;
    switch (state) {
    case LinuxPrivateFolder::State::Private:
        return true;
    case LinuxPrivateFolder::State::Missing:
        // The write that follows fails and says so as well.
        emit errorMsgDownloadProperty(
            tr("Could not create %1 as temporary folder for downloads!").arg(folder));
        return true;
    case LinuxPrivateFolder::State::NotAFolder:
    case LinuxPrivateFolder::State::ForeignOwner:
    case LinuxPrivateFolder::State::OpenToOthers:
        break;
    }
    emit errorMsgDownloadProperty(
        tr("The download folder %1 is refused: %2.").arg(folder, LinuxPrivateFolder::reason(state)));
    return false;
}

void CDownloadProperty::on_downloadFile()
{
    if (!m_webUpdateManager) {
        return;
    }
    if (m_location == LocationLocal) {
        emit fileDownloadFinished();
    } else if (m_location == LocationWeb && !m_fileUrl.isEmpty()) {
        startFileDownload(0);
    }
}

void CDownloadProperty::startFileDownload(int redirectHops)
{
    m_fileCancelRequested = false;
    m_fileBytesTotal = 0;
    QNetworkReply *reply = m_webUpdateManager->download(m_fileUrl);
    m_fileReply = reply;
    WebRedirect::setHops(reply, redirectHops);
    connect(reply, &QNetworkReply::downloadProgress, this,
            &CDownloadProperty::on_downloadProgressFile, Qt::DirectConnection);
    connect(reply, &QNetworkReply::finished, this, &CDownloadProperty::on_downloadFileFinished);
}

void CDownloadProperty::on_downloadFileCancel()
{
    m_fileCancelRequested = true;
    // A reply whose server stalls reports no more progress, so the cancel cannot wait for
    // the next report: the reply is aborted here. Its finished handler sees the flag.
    QNetworkReply *reply = m_fileReply;
    if (!reply || reply->isFinished())
        return;
    disconnect(reply, &QNetworkReply::downloadProgress, this, nullptr);
    m_fileReply.clear();
    reply->abort();
    emit downloadProgressFileReset();
}

void CDownloadProperty::on_downloadInfoCancel()
{
    m_infoCancelRequested = true;
}

void CDownloadProperty::on_downloadProgressFile(qlonglong received, qlonglong total)
{
    handleProgress(received, total, m_fileCancelRequested, m_fileBytesTotal,
                   &CDownloadProperty::downloadProgressFileTotal,
                   &CDownloadProperty::downloadProgressFileReceived,
                   &CDownloadProperty::downloadProgressFileReset);
}

void CDownloadProperty::on_downloadProgressInfo(qlonglong received, qlonglong total)
{
    handleProgress(received, total, m_infoCancelRequested, m_infoBytesTotal,
                   &CDownloadProperty::downloadProgressInfoTotal,
                   &CDownloadProperty::downloadProgressInfoReceived,
                   &CDownloadProperty::downloadProgressInfoReset);
}

void CDownloadProperty::handleProgress(qlonglong received, qlonglong total, bool &cancelRequested,
                                       qint32 &bytesTotal,
                                       void (CDownloadProperty::*totalSignal)(int),
                                       void (CDownloadProperty::*receivedSignal)(int),
                                       void (CDownloadProperty::*resetSignal)())
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (cancelRequested && reply) {
        // The abort finishes the reply at once; its handler still sees the flag. The
        // abort may report progress once more, which must not cancel twice.
        disconnect(reply, &QNetworkReply::downloadProgress, this, nullptr);
        reply->abort();
        emit(this->*resetSignal)();
        cancelRequested = false;
        reply->deleteLater();
        return;
    }
    if (qint64(bytesTotal) != total) {
        bytesTotal = qint32(total);
        emit(this->*totalSignal)(bytesTotal);
    }
    emit(this->*receivedSignal)(int(received));
}

bool CDownloadProperty::acceptReply(QNetworkReply *reply, bool cancelRequested, QString &url,
                                    void (CDownloadProperty::*restart)(int))
{
    if (reply->error() != QNetworkReply::NoError) {
        if (!(reply->error() == QNetworkReply::OperationCanceledError && cancelRequested)) {
            emit errorMsgDownloadProperty(
                tr("HTTP request failed with error: %1 ").arg(reply->errorString()));
        }
        return false;
    }
    if (cancelRequested) {
        return false;
    }
    QUrl target;
    switch (WebRedirect::evaluate(reply, &target)) {
    case WebRedirect::Check::Follow:
        url = target.toString();
        if (m_webUpdateManager) {
            (this->*restart)(WebRedirect::hops(reply) + 1);
        }
        return false;
    case WebRedirect::Check::TooMany:
        emit errorMsgDownloadProperty(
            tr("HTTP request failed with error: %1 ").arg(tr("Too many redirects")));
        return false;
    case WebRedirect::Check::HttpsToHttp:
        emit errorMsgDownloadProperty(tr("HTTP request failed with error: %1 ")
                                          .arg(tr("Redirect from https to http refused")));
        return false;
    case WebRedirect::Check::None:
        break;
    }
    return true;
}

bool CDownloadProperty::writeFile(const QString &name, const QByteArray &data)
{
    using FileSystem::LinuxPrivateFolder;
    const QString path = m_destPath + name;
    switch (LinuxPrivateFolder::writeFile(m_destPath, name, data)) {
    case LinuxPrivateFolder::Write::Written:
        return true;
    case LinuxPrivateFolder::Write::LinkInPlace:
        emit errorMsgDownloadProperty(tr("Could not write %1: a symbolic link is in its place!").arg(path));
        return false;
    case LinuxPrivateFolder::Write::NotOpened:
    case LinuxPrivateFolder::Write::NotWritten:
        break;
    }
    emit errorMsgDownloadProperty(tr("Could not write %1!").arg(path));
    return false;
}

void CDownloadProperty::on_downloadFileFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        return;
    }
    if (!acceptReply(reply, m_fileCancelRequested, m_fileUrl,
                     &CDownloadProperty::startFileDownload)) {
        reply->deleteLater();
        return;
    }
    const QByteArray body = reply->readAll();
    const QString fileName = fileNameOf(reply);
    reply->deleteLater();
    if (!prepareDestPath() || !writeFile(fileName, body)) {
        return;
    }
    const QString target = m_destPath + fileName;
    if (endsWith(fileName, ".zip")) {
        int result = 0;
        {
            Zip::CQZip zip(this, target, m_destPath, QString());
            result = zip.unzip(QString());
        }
        QFile::remove(target);
        if (result != 0) {
            emit errorMsgDownloadProperty(tr("Could not unpack %1!").arg(fileName));
            return;
        }
    }
    emit fileDownloadFinished();
}

void CDownloadProperty::on_showInfo()
{
    if (m_location == LocationLocal) {
        showLocalInfo();
        return;
    }
    if (m_location != LocationWeb || !m_webUpdateManager) {
        return;
    }
    if (m_infoUrl.isEmpty()) {
        emit errorMsgDownloadProperty(tr("No information available!"));
        return;
    }
    startInfoDownload(0);
}

void CDownloadProperty::showLocalInfo()
{
    if (m_infoUrl.isEmpty()) {
        emit errorMsgDownloadProperty(tr("No information available!"));
        return;
    }
    const bool html = endsWith(m_infoUrl, ".html");
    if (html || endsWith(m_infoUrl, ".txt")) {
        QFile file(m_infoUrl);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            emit errorMsgDownloadProperty(tr("Information can not be opened!"));
            return;
        }
        const QString text = textOf(file.readAll());
        if (html) {
            emit infoHtml(text);
        } else {
            emit infoTxt(text);
        }
    } else if (endsWith(m_infoUrl, ".pdf")) {
        emit infoPdf(m_infoUrl);
    }
}

void CDownloadProperty::startInfoDownload(int redirectHops)
{
    m_infoCancelRequested = false;
    m_infoBytesTotal = 0;
    QNetworkReply *reply = m_webUpdateManager->download(m_infoUrl);
    WebRedirect::setHops(reply, redirectHops);
    connect(reply, &QNetworkReply::downloadProgress, this,
            &CDownloadProperty::on_downloadProgressInfo);
    connect(reply, &QNetworkReply::finished, this, &CDownloadProperty::on_downloadInfoFinished);
}

void CDownloadProperty::on_downloadInfoFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        return;
    }
    if (!acceptReply(reply, m_infoCancelRequested, m_infoUrl,
                     &CDownloadProperty::startInfoDownload)) {
        reply->deleteLater();
        return;
    }
    const QByteArray body = reply->readAll();
    const QString fileName = fileNameOf(reply);
    reply->deleteLater();
    if (endsWith(fileName, ".html")) {
        emit infoHtml(textOf(body));
    } else if (endsWith(fileName, ".pdf")) {
        if (prepareDestPath() && writeFile(fileName, body)) {
            const QString path = m_destPath + fileName;
            m_tempFiles << path;
            emit infoPdf(path);
        }
    } else if (endsWith(fileName, ".txt")) {
        emit infoTxt(textOf(body));
    }
}

} // namespace WebUpdate
} // namespace CoreLib
} // namespace quorvel

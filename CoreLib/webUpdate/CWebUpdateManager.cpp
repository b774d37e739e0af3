// The web search for the update description and the GETs of the web update.
#include "webUpdate/CWebUpdateManager.h"

#include "webUpdate/WebRedirect.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>

namespace quorvel {
namespace CoreLib {
namespace WebUpdate {

const QString CWebUpdateManager::defaultTempDir = QStringLiteral("WebUpdate");
const QString CWebUpdateManager::WebSearchTitle = QCoreApplication::translate(
    "quorvel::CoreLib::WebUpdate::CWebUpdateManager", "Check for updates");

CWebUpdateManager::CWebUpdateManager(QObject *parent)
    : QObject(parent)
    , m_networkAccessManager(new QNetworkAccessManager(this))
{
}

CWebUpdateManager::CWebUpdateManager(const QString &destPath, const QString &searchUrl,
                                     quint16 port, QObject *parent)
    : CWebUpdateManager(parent)
{
    m_destPath = destPath;
    m_searchUrl = searchUrl;
    m_port = port;
}

CWebUpdateManager::CWebUpdateManager(const QString &application, const QString &destPath,
                                     const QString &searchUrl, quint16 port, QObject *parent)
    : CWebUpdateManager(destPath, searchUrl, port, parent)
{
    m_application = application;
}

CWebUpdateManager::~CWebUpdateManager()
{
    if (!m_updateFilePath.isEmpty()) {
        QFile::remove(m_updateFilePath);
    }
}

void CWebUpdateManager::setSearchUrl(const QString &searchUrl, quint16 port)
{
    m_searchUrl = searchUrl;
    m_port = port;
}

bool CWebUpdateManager::webSearch()
{
    return webSearch(m_searchUrl);
}

bool CWebUpdateManager::webSearch(const QString &url)
{
    return startSearch(url, 0);
}

bool CWebUpdateManager::startSearch(const QString &url, int redirectHops)
{
    if (m_port == 0 || url.isEmpty()) {
        emit errorMessageWebSearch(
            tr("%1 failed: No URL or wrong port to search for updates.").arg(WebSearchTitle));
        return false;
    }
    QNetworkReply *reply = download(url);
    WebRedirect::setHops(reply, redirectHops);
    connect(reply, &QNetworkReply::finished, this, &CWebUpdateManager::on_webSearchFinished);
    return true;
}

QNetworkReply *CWebUpdateManager::download(const QString &url)
{
    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    // Redirects are followed by the callers, hop by hop.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    if (m_sendIdentification) {
        request.setRawHeader("Product", m_application.toUtf8());
        request.setRawHeader("Version", m_applicationVersion.toUtf8());
        request.setRawHeader("Platform", m_platform.toUtf8());
    }
    return m_networkAccessManager->get(request);
}

void CWebUpdateManager::on_webSearchFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        return;
    }
    m_version.clear();
    if (reply->error() != QNetworkReply::NoError) {
        emit errorMessageWebSearch(tr("%1 failed: %2 ").arg(WebSearchTitle, reply->errorString()));
        reply->deleteLater();
        return;
    }
    QUrl target;
    switch (WebRedirect::evaluate(reply, &target)) {
    case WebRedirect::Check::Follow:
        startSearch(target.toString(), WebRedirect::hops(reply) + 1);
        reply->deleteLater();
        return;
    case WebRedirect::Check::TooMany:
        emit errorMessageWebSearch(tr("%1 failed: Too many redirects.").arg(WebSearchTitle));
        reply->deleteLater();
        return;
    case WebRedirect::Check::HttpsToHttp:
        emit errorMessageWebSearch(
            tr("%1 failed: Redirect from https to http refused.").arg(WebSearchTitle));
        reply->deleteLater();
        return;
    case WebRedirect::Check::None:
        break;
    }

    const QByteArray body = reply->readAll();
    QDomDocument document;
    QString parseError;
    const bool parsed = document.setContent(body, false, &parseError);
    const QDomElement root = document.firstChildElement(QStringLiteral("qvWebUpdate"));
    if (!parsed) {
        emit errorMessageWebSearch(
            tr("%1 failed:\nUpdate file error: %2 ").arg(WebSearchTitle, parseError));
    } else if (root.isNull()) {
        emit errorMessageWebSearch(tr("%1 failed: Wrong update file.").arg(WebSearchTitle));
    } else if (root.attribute(QStringLiteral("application")) != m_application) {
        emit errorMessageWebSearch(
            tr("%1 failed: Update file not intended for this application.").arg(WebSearchTitle));
    } else if ((m_version = root.attribute(QStringLiteral("version"))) != QLatin1String("1.0")) {
        emit errorMessageWebSearch(tr("%1 failed: Wrong update file version.").arg(WebSearchTitle));
    } else {
        m_lastWebSearch = QDateTime::currentDateTime();
        const QString url = reply->url().toString();
        saveDescription(body, url.mid(url.lastIndexOf(QLatin1Char('/')) + 1));
        m_date = QDate::fromString(root.attribute(QStringLiteral("date")),
                                   QStringLiteral("dd.MM.yyyy"));
        m_notice = root.firstChildElement(QStringLiteral("notice")).text();
    }
    reply->deleteLater();
    emit webSearchFinished();
}

void CWebUpdateManager::saveDescription(const QByteArray &body, const QString &fileName)
{
    using FileSystem::LinuxPrivateFolder;
    LinuxPrivateFolder::State state = LinuxPrivateFolder::State::Private;
    m_destPath = verifyOrTempPath(m_destPath, &state);
    const QString target = m_destPath + fileName;
    // A folder that cannot be made fails at the open below; one that is not the user's alone
    // is never written to.
    if (state != LinuxPrivateFolder::State::Private && state != LinuxPrivateFolder::State::Missing) {
        emit errorMessageWebSearch(tr("%1 failed: The download folder %2 is refused: %3.")
                                       .arg(WebSearchTitle, m_destPath, LinuxPrivateFolder::reason(state)));
        return;
    }
    switch (LinuxPrivateFolder::writeFile(m_destPath, fileName, body)) {
    case LinuxPrivateFolder::Write::Written:
        m_updateFilePath = target;
        break;
    case LinuxPrivateFolder::Write::LinkInPlace:
        emit errorMessageWebSearch(tr("%1 failed: Could not open update file: %2: a symbolic link is in its place.")
                                       .arg(WebSearchTitle, target));
        break;
    case LinuxPrivateFolder::Write::NotOpened:
        emit errorMessageWebSearch(
            tr("%1 failed: Could not open update file: %2").arg(WebSearchTitle, target));
        break;
    case LinuxPrivateFolder::Write::NotWritten:
        emit errorMessageWebSearch(
            tr("%1 failed: Could not write to update file: %2").arg(WebSearchTitle, target));
        break;
    }
}

void CWebUpdateManager::on_downloadProgress(qlonglong received, qlonglong total)
{
    emit downloadProgressReceived(int(received));
    emit downloadProgressTotal(int(total));
}

QDomElement CWebUpdateManager::webSearchElemente(const QString &name) const
{
    QFile file(m_updateFilePath);
    if (m_updateFilePath.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return QDomElement();
    }
    QDomDocument document;
    const bool parsed = document.setContent(&file, false);
    file.close();
    if (!parsed) {
        return QDomElement();
    }
    const QDomElement root = document.firstChildElement(QStringLiteral("qvWebUpdate"));
    for (QDomElement section = root.firstChildElement(QStringLiteral("section"));
         !section.isNull(); section = section.nextSiblingElement(QStringLiteral("section"))) {
        if (section.attribute(QStringLiteral("name")) == name) {
            return section;
        }
    }
    return QDomElement();
}

void CWebUpdateManager::setDefaultDestPath()
{
    const QString organisation = QCoreApplication::organizationDomain().section(QLatin1Char('.'), 0, 0);
    m_destPath = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QLatin1Char('/')
                 + organisation + QLatin1Char('/') + QCoreApplication::applicationName() + QLatin1Char('/')
                 + defaultTempDir + QLatin1Char('/');
}

QString CWebUpdateManager::verifyOrTempPath(const QString &path, FileSystem::LinuxPrivateFolder::State *state)
{
    const QString folder = path.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                                                + QStringLiteral("/quorvel/qvWebUpdate/")
                                          : path;
    const FileSystem::LinuxPrivateFolder::State found = FileSystem::LinuxPrivateFolder::ensure(folder);
    if (state)
        *state = found;
    return folder;
}

} // namespace WebUpdate
} // namespace CoreLib
} // namespace quorvel

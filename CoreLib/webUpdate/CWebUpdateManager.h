#pragma once

#include "fileSystem/LinuxPrivateFolder.h"
#include "strund_global.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDomElement>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace quorvel {
namespace CoreLib {
namespace WebUpdate {

// Fetches the update description ("qvWebUpdate", version "1.0", for this application),
// saves it into the download folder and hands out its sections. Performs every GET of
// the web update so that all requests carry the same identification headers. Redirects
// are followed here (at most 10 hops, never from https to http).
// The download folders lie in the user's cache and are private to the user
// (FileSystem::LinuxPrivateFolder): a folder that another user owns or others can write to
// is refused, and no file is written through a symbolic link.
class STRUND_EXPORT CWebUpdateManager : public QObject
{
    Q_OBJECT
public:
    static const QString defaultTempDir;
    static const QString WebSearchTitle;

    explicit CWebUpdateManager(QObject *parent = nullptr);
    CWebUpdateManager(const QString &destPath, const QString &searchUrl, quint16 port,
                      QObject *parent = nullptr);
    CWebUpdateManager(const QString &application, const QString &destPath,
                      const QString &searchUrl, quint16 port, QObject *parent = nullptr);
    // Deletes the saved description.
    ~CWebUpdateManager() override;

    QString searchUrl() const { return m_searchUrl; }
    quint16 port() const { return m_port; }
    void setSearchUrl(const QString &searchUrl, quint16 port);
    QString destPath() const { return m_destPath; }
    void setDestPath(const QString &destPath) { m_destPath = destPath; }
    QString updateFilePath() const { return m_updateFilePath; }
    void setUpdateFilePath(const QString &path) { m_updateFilePath = path; }
    QDate date() const { return m_date; }
    void setDate(const QDate &date) { m_date = date; }
    QString version() const { return m_version; }
    void setVersion(const QString &version) { m_version = version; }
    QString notice() const { return m_notice; }
    void setNotice(const QString &notice) { m_notice = notice; }
    QString application() const { return m_application; }
    void setApplication(const QString &application) { m_application = application; }
    QString applicationVersion() const { return m_applicationVersion; }
    void setApplicationVersion(const QString &version) { m_applicationVersion = version; }
    QString platform() const { return m_platform; }
    void setPlatform(const QString &platform) { m_platform = platform; }
    bool sendIdentification() const { return m_sendIdentification; }
    void setSendIdentification(bool send) { m_sendIdentification = send; }
    QDateTime lastWebSearch() const { return m_lastWebSearch; }
    void setLastWebSearch(const QDateTime &when) { m_lastWebSearch = when; }
    QNetworkAccessManager *networkAccessManager() const { return m_networkAccessManager; }

    bool webSearch();
    // Starts one search; false (with errorMessageWebSearch) for port 0 or an empty URL.
    bool webSearch(const QString &url);
    // One GET; the reply belongs to the network access manager.
    QNetworkReply *download(const QString &url);
    // The first "section" of the saved description named `name`; null when none.
    QDomElement webSearchElemente(const QString &name) const;
    // The default download folder: the user's cache folder + "/<organisation domain up to its
    // first ".">/<application name>/WebUpdate/"; not created here.
    void setDefaultDestPath();
    // The folder to use for `path` (the cache's "quorvel/qvWebUpdate/" when empty), created
    // (mode 0700) when missing and checked as private; state, when given, tells what the
    // check found.
    static QString verifyOrTempPath(const QString &path,
                                    FileSystem::LinuxPrivateFolder::State *state = nullptr);

signals:
    void webSearchFinished();
    void downloadProgressReceived(int bytesReceived);
    void downloadProgressTotal(int bytesTotal);
    void info(QByteArray data);
    void infoHtml(QString data);
    void errorMessageWebSearch(QString msg);

public slots:
    void on_webSearchFinished();
    void on_downloadProgress(qlonglong received, qlonglong total);

private:
    bool startSearch(const QString &url, int redirectHops);
    void saveDescription(const QByteArray &body, const QString &fileName);

    QString m_searchUrl;
    quint16 m_port = 65535;
    QNetworkAccessManager *m_networkAccessManager; // child of this object
    QString m_destPath;
    QString m_updateFilePath;
    QDate m_date;
    QString m_version;
    QString m_notice;
    QString m_application;
    QString m_applicationVersion;
    QString m_platform;
    bool m_sendIdentification = false;
    QDateTime m_lastWebSearch;
};

} // namespace WebUpdate
} // namespace CoreLib
} // namespace quorvel

#pragma once

#include "fileSystem/LinuxPrivateFolder.h"
#include "strund_global.h"
#include "webUpdate/CFileProperty.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QNetworkReply;

namespace quorvel {
namespace CoreLib {
namespace WebUpdate {

class CWebUpdateManager;

// One downloadable item with its download machinery: downloads the file through the
// manager into the download folder (unpacking a ".zip" there), and shows the information
// document as HTML, text or a saved PDF. fileDownloadFinished means the complete file or
// the unpacked content is in place. The download folder must be private to the user, as
// the manager's (CWebUpdateManager::verifyOrTempPath); files are never written through a
// symbolic link.
class STRUND_EXPORT CDownloadProperty : public QObject, public CFileProperty
{
    Q_OBJECT
public:
    explicit CDownloadProperty(QObject *parent = nullptr);
    CDownloadProperty(const QString &name, const QString &version, const QString &fileUrl,
                      const QString &infoUrl, FileLocation location, QObject *parent = nullptr);
    CDownloadProperty(const QString &name, const QString &version, const QString &fileUrl,
                      const QString &infoUrl, FileLocation location, const QString &destPath,
                      CWebUpdateManager *webUpdateManager, QObject *parent = nullptr);
    CDownloadProperty(const QString &destPath, CWebUpdateManager *webUpdateManager,
                      QObject *parent = nullptr);
    // Same Qt parent; item, folder and manager copied; no counters or saved files.
    CDownloadProperty(const CDownloadProperty &other);
    CDownloadProperty &operator=(const CDownloadProperty &other);
    // Deletes the PDF documents saved for display.
    ~CDownloadProperty() override;

    QString destPath() const { return m_destPath; }
    void setDestPath(const QString &destPath) { m_destPath = destPath; }
    CWebUpdateManager *webUpdateManager() const { return m_webUpdateManager; }
    void setWebUpdateManager(CWebUpdateManager *manager) { m_webUpdateManager = manager; }
    void clear();
    // The manager's folder for path; a folder that cannot be made, or is refused as not
    // private, is reported through errorMsgDownloadProperty.
    QString verifyOrTempPath(const QString &path);

signals:
    void downloadFileCancel();
    void downloadProgressFileReceived(int bytesReceived);
    void downloadProgressFileTotal(int bytesTotal);
    void downloadProgressFileReset();
    void fileDownloadFinished();
    void downloadInfoCancel();
    void downloadProgressInfoReceived(int bytesReceived);
    void downloadProgressInfoTotal(int bytesTotal);
    void downloadProgressInfoReset();
    void infoHtml(QString data);
    void infoPdf(QString fileName);
    void infoTxt(QString data);
    void errorMsgDownloadProperty(QString errorMsg);

public slots:
    void on_downloadFile();
    // Ends a running file download at once: one reset report, no error message.
    void on_downloadFileCancel();
    void on_showInfo();
    void on_downloadInfoCancel();

private slots:
    void on_downloadProgressFile(qlonglong received, qlonglong total);
    void on_downloadFileFinished();
    void on_downloadProgressInfo(qlonglong received, qlonglong total);
    void on_downloadInfoFinished();

private:
    void startFileDownload(int redirectHops);
    void startInfoDownload(int redirectHops);
    void showLocalInfo();
    // Progress of either download: cancel, or report the total when it changed.
    void handleProgress(qlonglong received, qlonglong total, bool &cancelRequested,
                        qint32 &bytesTotal, void (CDownloadProperty::*totalSignal)(int),
                        void (CDownloadProperty::*receivedSignal)(int),
                        void (CDownloadProperty::*resetSignal)());
    // The common start of a finished handler: errors, cancel and redirects (the target
    // goes into url and the download restarts). True when the body is to be read.
    bool acceptReply(QNetworkReply *reply, bool cancelRequested, QString &url,
                     void (CDownloadProperty::*restart)(int));
    // m_destPath made ready for a file: false (reported) when it is refused.
    bool prepareDestPath();
    // Reports a folder that cannot be made or is refused; false for a refused one.
    bool reportFolder(const QString &folder, FileSystem::LinuxPrivateFolder::State state);
    bool writeFile(const QString &name, const QByteArray &data);

    QString m_destPath;
    CWebUpdateManager *m_webUpdateManager = nullptr; // not owned
    qint32 m_fileBytesTotal = 0;
    qint32 m_infoBytesTotal = 0;
    bool m_infoCancelRequested = false;
    bool m_fileCancelRequested = false;
    QStringList m_tempFiles;
    QPointer<QNetworkReply> m_fileReply; // the running file download
};

} // namespace WebUpdate
} // namespace CoreLib
} // namespace quorvel

#pragma once

// CWebUpdate: the hub of the update search. Owns the description client, the application
// update and the firmware list; keeps the settings group "WebUpdate", decides when the
// automatic search is due, starts searches in one of five modes (each wires the client's
// result to its own handlers), offers a newer application, drives its download with the
// controller's progress dialog and relays results and errors to the GUI facade.

#include "Controller/AWebUpdateSettings.h"
#include "LoadingState.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

namespace quorvel::CoreLib::WebUpdate {
class CWebUpdateManager;
}

namespace P7742::Controller {
class CController;
}

namespace P7742::Controller::WebUpdate {

class CAppUpdateManager;
class CFirmwareUpdateManager;

class CWebUpdate : public QObject, public AWebUpdateSettings
{
    Q_OBJECT

public:
    using WebUpdateMode = WebUpdate::WebUpdateMode;
    using WebSearchMode = WebUpdate::WebSearchMode;
    using CWebUpdateManager = quorvel::CoreLib::WebUpdate::CWebUpdateManager;
    // The wall clock that dates the schedule.
    using Clock = std::function<QDateTime()>;

    static const QString keyWebUpdateMode;
    static const QString keyTempDir;
    static const QString keyWebSearchUrl;
    static const QString keyWebSearchPort;
    static const QString keyLastWebSearch;
    static const QString keyDaysBetweenWebSearch;
    static const QString keyLocalFirmwarePath;
    static const QString keyRecommendedDays;
    static const QString dateTimeFormat;       // "dd.MM.yyyy-HH:mm:ss"
    static const QString defaultLastWebSearch; // "13.02.1972-14:02:31"
    // The maker's earlier web address; a stored search URL that starts with it is replaced.
    static const QString legacyWebAddress;
    static constexpr int defaultDaysBetweenWebSearch = 30;

    // The controller gives the GUI facade, the progress handler and the project question;
    // null in tests of the hub alone.
    explicit CWebUpdate(CController *controller, QObject *parent = nullptr);
    ~CWebUpdate() override;

    static QString settingsGroupName();
    static void setSettingsGroupName(const QString &name);
    static QString initialWebSearchUrl();
    static quint16 initialWebSearchPort();
    static void setInitialWebWebSearchUrl(const QString &url, quint16 port);

    void setClock(Clock clock);

    // --- AWebUpdateSettings ---
    void init() override;
    void saveSettings() override;
    bool webSearchRequired() const override;
    void webSearch(WebSearchMode mode) override;
    WebUpdateMode webUpdateMode() const override { return m_webUpdateMode; }
    void setWebUpdateMode(WebUpdateMode mode) override;
    int daysBetweenWebSearch() const override { return m_daysBetweenWebSearch; }
    void setDaysBetweenWebSearch(int days) override;
    QString localFirmwarePath() const override;
    void localFirmwareSearch() override;
    QList<quorvel::CoreLib::WebUpdate::CDownloadProperty *> firmwareList() const override;
    QString updateFileUrl() const override;
    void setRemLibCurrentVersion(const QString &version) override;

    void saveSettings(const QString &key, const QVariant &value);
    void loadSettings();
    void setLocalFirmwarePath(const QString &path) override;
    void setUpdateFileUrl(const QString &url, quint16 port);
    QString appNotice() const;

    CWebUpdateManager *webUpdateManager() const { return m_manager; }
    CAppUpdateManager *appUpdateManager() const { return m_appUpdate; }
    CFirmwareUpdateManager *firmwareUpdateManager() const { return m_firmware; }

public slots:
    void onWebSearchAll();
    void onFirmwareWebSearch(P7742::GUI::FirmwareType fwType);
    void dialogPrivacyNetworkSettings();
    void on_appShowReleaseNotes();

signals:
    void appNewVersionAvailable(bool newVersion);
    void appReleaseNotesPdf(QString fileName);
    void appReleaseNotesHtml(QString data);
    void appReleaseNotesTxt(QString data);
    void webSearchFinished();
    void webSearchError(QString msg);
    void firmwareListChanged();
    void remLibNewVersionAvailable();

private slots:
    void on_firmwareListChanged();
    void on_appDialogNewVersionAvailable(bool newVersion);
    void on_appDialogNewVersionAvailableAlsoNoNewVersion(bool newVersion);
    void on_appUpdateDlgNowClicked();
    void on_appUpdateRelNotesClicked();
    void on_appInfoPdf(QString fileName);
    void on_appInfoHtml(QString data);
    void on_appInfoTxt(QString data);
    void on_appUpdateManagerErrorMsg(const QString &message);
    void on_progressFinished();
    void setProgressMaxValue(int value);
    void setProgressValue(int value);

private:
    void appUpdateDownload();
    void finishProgress();
    void bindAppUpdate();
    QDateTime now() const;

    CController *m_controller; // not owned
    CWebUpdateManager *m_manager;       // child
    CAppUpdateManager *m_appUpdate;     // child
    CFirmwareUpdateManager *m_firmware; // child
    WebUpdateMode m_webUpdateMode = WebUpdateNotDefined;
    int m_daysBetweenWebSearch = defaultDaysBetweenWebSearch;
    bool m_downloadCancelled = false;
    Clock m_clock;
};

} // namespace P7742::Controller::WebUpdate

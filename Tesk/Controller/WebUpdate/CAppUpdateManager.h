#pragma once

// CAppUpdateManager: the application's own update. Reads the application's section of the
// web-update description, compares the offered version with the running one, downloads the
// disk image with its detached signature into a private folder and installs it: checks the
// signature, extracts the image, runs the copy script it contains, starts the installer the
// script copied out and asks the application to quit. Keeps the settings group "AppUpdate".

#include "webUpdate/CDownloadProperty.h"

#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

namespace P7742::Controller {
class AGuiInterface;
class CProgressHandler;
} // namespace P7742::Controller

namespace P7742::Controller::WebUpdate {

class AAppUpdateSystem;

class CAppUpdateManager : public quorvel::CoreLib::WebUpdate::CDownloadProperty
{
    Q_OBJECT

public:
    using CWebUpdateManager = quorvel::CoreLib::WebUpdate::CWebUpdateManager;

    // The app-update state, one for the process.
    enum AppUpdateState : int {
        AU_NotLoaded = -1,
        AU_Nothing = 0,
        AU_ReadyToInstall = 2,
        AU_CleanUp = 3,
    };

    static const QString installerFolderName; // "Installer"
    static const QString settingsGroup;       // "AppUpdate"
    static const QString keyDoUpdate;
    static const QString keyNewVersionAvailable;
    static const QString keyInstallerPath;
    static const QString keyPathSaveAppByUser;
    // The file name of the downloaded disk image, stored when its download completes.
    static const QString keyDiskImageFile;
    // The description's section of this application (a build setting).
    static const QString appSectionName;
    static const QString copyScriptName;     // ".quorvelInstallCopy.sh"
    static const QString installerProgram;   // inside the installer folder
    static const QString signatureSuffix;    // ".sig"
    // The waits for the disk-image tool and the copy script.
    static constexpr int attachTimeoutMs = 30000;
    static constexpr int copyScriptTimeoutMs = 50000;
    static constexpr int detachTimeoutMs = 30000;
    static constexpr int repeatQuitMs = 1500;

    explicit CAppUpdateManager(QObject *parent = nullptr);
    CAppUpdateManager(CWebUpdateManager *manager, QObject *parent = nullptr);
    CAppUpdateManager(const QString &destPath, CWebUpdateManager *manager, QObject *parent = nullptr);
    ~CAppUpdateManager() override;

    // The facade for messages and the progress handler; not owned, may be null.
    void setGuiInterface(AGuiInterface *gui);
    void setProgressHandler(CProgressHandler *progress);
    // Replaces the system calls (LinuxAppUpdateSystem without one).
    void setSystem(std::unique_ptr<AAppUpdateSystem> system);

    void setAppCurrentVersion(const QString &version) { m_currentVersion = version; }
    QString appCurrentVersion() const { return m_currentVersion; }
    bool newVersionAvailableFlag() const { return m_newVersionAvailable; }
    static int appUpdateMode() { return s_appUpdateState; }
    // For tests and the start of a run: the state as if nothing were loaded.
    static void setAppUpdateMode(int state) { s_appUpdateState = state; }

    void loadSettings();
    void saveSettings();
    // The private download folder: the base folder + "/Installer/".
    void setDefaultDestPath();
    bool checkForNewVersion();
    // True when web is newer than current; warnings for texts that cannot be compared.
    static bool isWebVersionNewer(const QString &current, const QString &web);
    bool processAppUpdate(bool ask);
    // True when the installer was not started, false when it was.
    bool startAppUpdate(bool ask);
    void cleanUpDownload();
    QString installerFile() const;
    bool saveDownloadedNewAppFile();
    bool mountMacDmg(const QString &diskImage, const QString &mountPoint);
    bool unmountMacDmg(const QString &mountPoint);
    bool executeMacUpdateInstallCopyScript(const QString &script, const QString &mountPoint,
                                           const QString &newApp, const QString &installer);
    bool isAppRunningOnReadOnlyFileSystem() const;
    // The downloaded disk image's path in the download folder (empty before a download
    // completed or was loaded from the settings).
    QString diskImagePath() const;
    QString diskImageFile() const { return m_diskImageFile; }
    // The image's file name as a completed download stores it.
    void setDiskImageFile(const QString &fileName) { m_diskImageFile = fileName; }

public slots:
    void on_webSearchFinished();
    // Checks the private download folder, then downloads the disk image and its signature.
    void startDownload();
    // Ends a running download of the image or its signature at once.
    void cancelDownload();

signals:
    void newVersionAvailable(bool newVersion);
    void readyForUpdate();

private slots:
    void on_updateDownloadFinished();
    void on_signatureDownloadFinished();
    void on_repeatQuitTimerTimeout();

private:
    void init();
    // Status text and value of the running step.
    void step(const QString &status, int value);
    void warn(const QString &text);
    // Copies the image and its signature to copy (in the run folder) and verifies the copy;
    // false with the message when any of it fails (an empty copy: no run folder).
    bool checkSignature(const QString &diskImage, const QString &copy);
    // False when the installer could not be started (then no quit is asked).
    bool startInstaller(const QString &installerProgramPath, const QString &newApp);

    QString m_currentVersion;
    QString m_diskImageFile;
    bool m_newVersionAvailable = false;
    QTimer m_repeatQuitTimer;
    std::unique_ptr<quorvel::CoreLib::WebUpdate::CDownloadProperty> m_signature;
    std::unique_ptr<AAppUpdateSystem> m_system;
    QPointer<AGuiInterface> m_gui;
    QPointer<CProgressHandler> m_progress;

    static int s_appUpdateState;
};

} // namespace P7742::Controller::WebUpdate

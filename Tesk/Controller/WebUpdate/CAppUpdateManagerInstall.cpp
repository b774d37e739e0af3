// The application update: acting on the stored state, the installation steps, extraction of
// the disk image, the copy script, saving the image elsewhere and the clean-up.
#include "Controller/WebUpdate/CAppUpdateManager.h"

#include "CAppSettings.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CProgressHandler.h"
#include "Controller/WebUpdate/AAppUpdateSystem.h"
#include "Controller/WebUpdate/CUpdateSignature.h"
#include "fileSystem/LinuxPrivateFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace P7742::Controller::WebUpdate {

using quorvel::CoreLib::FileSystem::LinuxPrivateFolder;
using FolderState = LinuxPrivateFolder::State;

namespace {

// Visible entries of a folder (hidden ones, "." and ".." not counted).
bool hasVisibleEntries(const QString &folder)
{
    return !QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

// Removes a run folder with all it holds when the installation ends, unless kept for the
// installer that was started from it.
class RunFolderGuard
{
public:
    explicit RunFolderGuard(QString path) : m_path(std::move(path)) {}
    RunFolderGuard(const RunFolderGuard &) = delete;
    RunFolderGuard &operator=(const RunFolderGuard &) = delete;
    ~RunFolderGuard()
    {
        if (!m_path.isEmpty())
            QDir(m_path).removeRecursively();
    }
    void keep() { m_path.clear(); }

private:
    QString m_path;
};

void removeImage(const QString &diskImage, const QString &signatureSuffix)
{
    QFile::remove(diskImage);
    QFile::remove(diskImage + signatureSuffix);
}

} // namespace

bool CAppUpdateManager::processAppUpdate(bool ask)
{
    if (s_appUpdateState == AU_NotLoaded)
        loadSettings();
    switch (s_appUpdateState) {
    case AU_CleanUp:
        cleanUpDownload();
        return true;
    case AU_ReadyToInstall: {
        const bool answer = startAppUpdate(ask);
        if (m_progress && m_progress->progressState() != CProgressHandler::PS_Idle)
            m_progress->progressFinish(true);
        return answer;
    }
    default:
        return true;
    }
}

void CAppUpdateManager::step(const QString &status, int value)
{
    if (!m_progress)
        return;
    m_progress->setStatusText(status);
    m_progress->setCurrentValue(value);
    m_progress->progressUpdate();
}

void CAppUpdateManager::warn(const QString &text)
{
    if (!m_gui)
        return;
    GUI::CMessageBoxButtons::StandardButtons buttons = GUI::CMessageBoxButtons::Ok;
    emit m_gui->displayMessage(text, tr("Update"), buttons, AGuiInterface::MT_Warning);
}

bool CAppUpdateManager::checkSignature(const QString &diskImage, const QString &copy)
{
    const bool verified = !copy.isEmpty() && QFile::copy(diskImage, copy) && QFile::copy(diskImage + signatureSuffix, copy + signatureSuffix)
                          && CUpdateSignature::verify(copy, copy + signatureSuffix, CUpdateSignature::publicKey());
    if (!verified)
        warn(tr("The downloaded disk image could not be verified. The update was not installed."));
    return verified;
}

bool CAppUpdateManager::startAppUpdate(bool ask)
{
    // Code from the network runs only in the GUI and only after the user's confirmation
    // ("Now" in the offer, or Yes here).
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return true;
    const QString appName = QCoreApplication::applicationName();
    if (ask && !m_system->askYesNo(tr("%1 update").arg(appName), tr("Do you really want to update?\n")))
        return true;
    s_appUpdateState = AU_Nothing;
    saveSettings();

    if (m_progress) {
        m_progress->setAbortButtonState(BS_Hidden);
        m_progress->setCurrentValue(0);
        m_progress->setMaxValue(100);
        m_progress->setMinValue(0);
        m_progress->setModal(true);
        m_progress->setTitle(tr("Preparing update..."));
        m_progress->progressStart();
    }

    step(tr("Checking if downloaded disk image file exists."), 0);
    const QString diskImage = diskImagePath();
    const QFileInfo imageInfo(diskImage);
    // The base and the download folder are checked before they are used.
    if (diskImage.isEmpty() || LinuxPrivateFolder::ensure(LinuxPrivateFolder::basePath()) != FolderState::Private
        || LinuxPrivateFolder::ensure(destPath()) != FolderState::Private || imageInfo.isSymLink()
        || !imageInfo.isFile()) {
        warn(tr("Failed to find disk image file for update."));
        return true;
    }
    step(tr("Checking for read-only file system."), 5);
    if (isAppRunningOnReadOnlyFileSystem()) {
        GUI::CMessageBoxButtons::StandardButtons buttons = GUI::CMessageBoxButtons::Yes | GUI::CMessageBoxButtons::No;
        if (m_gui)
            emit m_gui->displayMessage(tr("Cannot update the application. It is running on a read-only file "
                                          "system.\nDo you want to save the downloaded application image of the new %1 "
                                          "version elsewhere?")
                                           .arg(appName),
                                       tr("Update"), buttons, AGuiInterface::MT_Warning);
        if (buttons == GUI::CMessageBoxButtons::Yes)
            saveDownloadedNewAppFile();
        return true;
    }

    // One copy of the image, in a run folder only this user can reach, is verified and
    // extracted: the file checked is the file extracted. The run folder goes at every end.
    step(tr("Checking the signature of the downloaded disk image."), 7);
    const QString runFolder = LinuxPrivateFolder::makeUnique(LinuxPrivateFolder::basePath(), QStringLiteral("run-"));
    RunFolderGuard runGuard(runFolder);
    const QString image = runFolder.isEmpty() ? QString() : runFolder + QLatin1Char('/') + m_diskImageFile;
    if (!checkSignature(diskImage, image)) {
        removeImage(diskImage, signatureSuffix);
        return true;
    }

    step(tr("Mounting the downloaded disk image."), 10);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString mountPoint = runFolder + QStringLiteral("/%1_update_%2").arg(appName, pid);
    if (!mountMacDmg(image, mountPoint)) {
        // An image that cannot be extracted never will be: it goes, with its signature.
        removeImage(diskImage, signatureSuffix);
        warn(tr("Failed to mount the downloaded disk image file."));
        return true;
    }

    step(tr("Copy the installer and the new application from the disk image."), 20);
    const QString installerFolder = runFolder + QStringLiteral("/quorvel_%1_%2/").arg(appName, pid);
    const QString newApp = destPath() + QStringLiteral("quorvelNewApp");
    const QString installer = installerFolder + QStringLiteral("quorvelInstaller");
    const QString script = mountPoint + QLatin1Char('/') + copyScriptName;
    const bool copied = LinuxPrivateFolder::ensure(installerFolder) == FolderState::Private
                        && executeMacUpdateInstallCopyScript(script, mountPoint, newApp, installer);
    if (!copied)
        warn(tr("Failed to copy new application from downloaded disk image file."));

    step(tr("Checking the installer."), 70);
    const QString program = installer + QLatin1Char('/') + installerProgram;
    const bool installerThere = QFileInfo(program).isFile();
    if (!installerThere)
        warn(tr("Cannot find copy of the installer."));

    step(tr("Unmounting the downloaded disk image."), 80);
    unmountMacDmg(mountPoint);
    step(tr("Removing the disk image file."), 90);
    if (!copied || !installerThere) {
        removeImage(diskImage, signatureSuffix);
        return true;
    }
    if (!startInstaller(program, newApp)) {
        // Nothing was installed: the image stays and the next start offers it again.
        s_appUpdateState = AU_ReadyToInstall;
        saveSettings();
        warn(tr("The installer could not be started. The downloaded update was kept and will be offered "
                "again at the next start."));
        return true;
    }
    // The installer runs from the run folder: it stays for it.
    runGuard.keep();
    removeImage(diskImage, signatureSuffix);
    return false;
}

bool CAppUpdateManager::startInstaller(const QString &installerProgramPath, const QString &newApp)
{
    step(tr("Starting the installer."), 95);
    // On Linux the application folder (the program and its Plugins/) is what the installer
    // replaces: argument 2 is the folder that holds it, argument 4 its name.
    const QString appFolder = QDir::cleanPath(QCoreApplication::applicationDirPath());
    const QStringList arguments = { QString::number(QCoreApplication::applicationPid()),
                                    QDir::cleanPath(appFolder + QStringLiteral("/..")), QDir::cleanPath(newApp),
                                    appFolder.section(QLatin1Char('/'), -1) };
    if (!m_system->startDetached(installerProgramPath, arguments))
        return false;
    m_system->quit();
    m_repeatQuitTimer.setSingleShot(false);
    m_repeatQuitTimer.setInterval(repeatQuitMs);
    m_repeatQuitTimer.start();
    step(tr("Installer started, application will close automatically."), 98);
    return true;
}

bool CAppUpdateManager::mountMacDmg(const QString &diskImage, const QString &mountPoint)
{
    const QFileInfo info(mountPoint);
    if (info.exists()) {
        if (hasVisibleEntries(mountPoint))
            return false;
    } else if (!QDir().mkpath(mountPoint)) {
        return false;
    }
    return m_system->attach(diskImage, mountPoint, attachTimeoutMs);
}

bool CAppUpdateManager::unmountMacDmg(const QString &mountPoint)
{
    if (!m_system->detach(mountPoint, true, detachTimeoutMs))
        return false;
    if (!QFileInfo::exists(mountPoint))
        return true;
    return QDir().rmdir(mountPoint);
}

bool CAppUpdateManager::executeMacUpdateInstallCopyScript(const QString &script, const QString &mountPoint,
                                                          const QString &newApp, const QString &installer)
{
    if (!QFileInfo::exists(script))
        return false;
    return m_system->run(script, { mountPoint, newApp, installer }, copyScriptTimeoutMs);
}

bool CAppUpdateManager::isAppRunningOnReadOnlyFileSystem() const
{
    return m_system->isReadOnly(QCoreApplication::applicationDirPath());
}

bool CAppUpdateManager::saveDownloadedNewAppFile()
{
    const QString fileName = m_diskImageFile;
    if (fileName.isEmpty())
        return false;
    CAppSettings settings;
    settings.beginGroup(settingsGroup);
    QString folder = settings.value(keyPathSaveAppByUser).toString();
    if (folder.isEmpty())
        folder = QDir::home().absolutePath();
    // The image keeps its own suffix (a squashfs image's, when the server gave it none).
    QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty())
        suffix = QStringLiteral("squashfs");
    QString chosen = m_system->saveFileName(tr("Save downloaded application"), folder + QLatin1Char('/') + fileName,
                                            tr("Squashfs image files (*.%1)").arg(suffix));
    if (chosen.isEmpty())
        return false;
    CApplication::forceFileNameExtension(chosen, QLatin1Char('.') + suffix, Qt::CaseSensitive);
    if (!QFile::copy(destPath() + fileName, chosen))
        return false;
    settings.setValue(keyPathSaveAppByUser, QFileInfo(chosen).absolutePath());
    return true;
}

void CAppUpdateManager::cleanUpDownload()
{
    if (s_appUpdateState != AU_CleanUp)
        return;
    QDir folder(destPath());
    const QStringList files = folder.entryList(QDir::Files | QDir::System);
    for (const QString &file : files)
        folder.remove(file);
    s_appUpdateState = AU_Nothing;
    saveSettings();
}

QString CAppUpdateManager::installerFile() const
{
    const QDir folder(destPath());
    if (!folder.exists())
        return QString();
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Readable);
    return files.size() == 1 ? files.first().absoluteFilePath() : QString();
}

} // namespace P7742::Controller::WebUpdate

// The application update: settings, version comparison, the search result and the download
// of the disk image with its signature.
#include "Controller/WebUpdate/CAppUpdateManager.h"

#include "CAppSettings.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CProgressHandler.h"
#include "Controller/WebUpdate/AAppUpdateSystem.h"
#include "Controller/platform/LinuxAppUpdateSystem.h"
#include "fileSystem/LinuxPrivateFolder.h"
#include "webUpdate/CWebUpdateManager.h"

#include <QDir>
#include <QDomElement>

#ifndef TESK_APP_UPDATE_SECTION
#define TESK_APP_UPDATE_SECTION "applicationMac_Intel"
#endif

namespace P7742::Controller::WebUpdate {

using quorvel::CoreLib::FileSystem::LinuxPrivateFolder;
using quorvel::CoreLib::WebUpdate::CDownloadProperty;
using quorvel::CoreLib::WebUpdate::LocationWeb;
using FolderState = LinuxPrivateFolder::State;

const QString CAppUpdateManager::installerFolderName = QStringLiteral("Installer");
const QString CAppUpdateManager::settingsGroup = QStringLiteral("AppUpdate");
const QString CAppUpdateManager::keyDoUpdate = QStringLiteral("DoUpdate");
const QString CAppUpdateManager::keyNewVersionAvailable = QStringLiteral("NewVersionAvailable");
const QString CAppUpdateManager::keyInstallerPath = QStringLiteral("InstallerPath");
const QString CAppUpdateManager::keyPathSaveAppByUser = QStringLiteral("PathSaveAppByUser");
const QString CAppUpdateManager::keyDiskImageFile = QStringLiteral("DiskImageFile");
const QString CAppUpdateManager::appSectionName = QStringLiteral(TESK_APP_UPDATE_SECTION);
const QString CAppUpdateManager::copyScriptName = QStringLiteral(".quorvelInstallCopy.sh");
const QString CAppUpdateManager::installerProgram = QStringLiteral("Velmora.app/Contents/MacOS/Velmora");
const QString CAppUpdateManager::signatureSuffix = QStringLiteral(".sig");

int CAppUpdateManager::s_appUpdateState = CAppUpdateManager::AU_NotLoaded;

CAppUpdateManager::CAppUpdateManager(QObject *parent)
    : CDownloadProperty(parent)
{
    init();
}

CAppUpdateManager::CAppUpdateManager(CWebUpdateManager *manager, QObject *parent)
    : CDownloadProperty(QString(), manager, parent)
{
    init();
}

CAppUpdateManager::CAppUpdateManager(const QString &destPath, CWebUpdateManager *manager, QObject *parent)
    : CDownloadProperty(destPath, manager, parent)
{
    init();
}

CAppUpdateManager::~CAppUpdateManager() = default;

void CAppUpdateManager::init()
{
    m_system = std::make_unique<LinuxAppUpdateSystem>();
    m_signature = std::make_unique<CDownloadProperty>();
    connect(this, &CDownloadProperty::fileDownloadFinished, this, &CAppUpdateManager::on_updateDownloadFinished);
    // The signature's download ends like the image's: its errors and its reset are ours.
    connect(m_signature.get(), &CDownloadProperty::fileDownloadFinished, this,
            &CAppUpdateManager::on_signatureDownloadFinished);
    connect(m_signature.get(), &CDownloadProperty::errorMsgDownloadProperty, this,
            &CDownloadProperty::errorMsgDownloadProperty);
    connect(m_signature.get(), &CDownloadProperty::downloadProgressFileReset, this,
            &CDownloadProperty::downloadProgressFileReset);
    connect(&m_repeatQuitTimer, &QTimer::timeout, this, &CAppUpdateManager::on_repeatQuitTimerTimeout);
}

void CAppUpdateManager::setGuiInterface(AGuiInterface *gui)
{
    m_gui = gui;
}

void CAppUpdateManager::setProgressHandler(CProgressHandler *progress)
{
    m_progress = progress;
}

void CAppUpdateManager::setSystem(std::unique_ptr<AAppUpdateSystem> system)
{
    if (system)
        m_system = std::move(system);
}

void CAppUpdateManager::loadSettings()
{
    CAppSettings settings;
    settings.beginGroup(settingsGroup);
    s_appUpdateState = settings.value(keyDoUpdate, int(AU_Nothing)).toInt();
    m_newVersionAvailable = settings.value(keyNewVersionAvailable, false).toBool();
    // Only a plain file name: the image is always looked for in the download folder.
    m_diskImageFile = settings.value(keyDiskImageFile).toString().section(QLatin1Char('/'), -1);
    setDefaultDestPath();
    if (settings.contains(keyInstallerPath)) {
        const QString stored = settings.value(keyInstallerPath).toString();
        if (stored != destPath())
            qWarning("CAppUpdateManager tempDir changed from %s to %s", qPrintable(stored), qPrintable(destPath()));
    }
}

void CAppUpdateManager::saveSettings()
{
    CAppSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(keyDoUpdate, s_appUpdateState);
    settings.setValue(keyNewVersionAvailable, m_newVersionAvailable);
    settings.setValue(keyInstallerPath, destPath());
    settings.setValue(keyDiskImageFile, m_diskImageFile);
}

void CAppUpdateManager::setDefaultDestPath()
{
    setDestPath(LinuxPrivateFolder::basePath() + QLatin1Char('/') + installerFolderName + QLatin1Char('/'));
}

bool CAppUpdateManager::isWebVersionNewer(const QString &current, const QString &web)
{
    const QStringList currentParts = current.split(QLatin1Char('.'));
    const QStringList webParts = web.split(QLatin1Char('.'));
    if (currentParts.size() != webParts.size()) {
        qWarning("No matching number of version parts (major/minor/bug-fix ...) for current version and web version");
        return false;
    }
    for (int i = 0; i < currentParts.size(); ++i) {
        bool ok = false;
        const uint currentNumber = currentParts.at(i).toUInt(&ok, 10);
        if (!ok) {
            qWarning("Failed to convert '%s' from current version to an uint", qPrintable(currentParts.at(i)));
            return false;
        }
        const uint webNumber = webParts.at(i).toUInt(&ok, 10);
        if (!ok) {
            qWarning("Failed to convert '%s' from web version to an uint", qPrintable(webParts.at(i)));
            return false;
        }
        if (currentNumber != webNumber)
            return currentNumber < webNumber;
    }
    return false;
}

bool CAppUpdateManager::checkForNewVersion()
{
    if (m_currentVersion.isEmpty() || m_version.isEmpty() || !isWebVersionNewer(m_currentVersion, m_version))
        return false;
    m_newVersionAvailable = true;
    return true;
}

void CAppUpdateManager::on_webSearchFinished()
{
    CWebUpdateManager *manager = webUpdateManager();
    if (!manager)
        return;
    const QDomElement section = manager->webSearchElemente(appSectionName);
    m_name = section.attribute(QStringLiteral("name"));
    m_version = section.firstChildElement(QStringLiteral("version")).text();
    m_fileUrl = section.firstChildElement(QStringLiteral("fileUrl")).text();
    m_infoUrl = section.firstChildElement(QStringLiteral("infoUrl")).text();
    m_notice = section.firstChildElement(QStringLiteral("notice")).text();
    m_location = LocationWeb;
    emit newVersionAvailable(checkForNewVersion());
}

QString CAppUpdateManager::diskImagePath() const
{
    if (m_diskImageFile.isEmpty())
        return QString();
    return destPath() + m_diskImageFile;
}

void CAppUpdateManager::startDownload()
{
    setDefaultDestPath();
    // The landed download would create a missing folder with default modes: the private
    // base and the download folder are made and checked first.
    if (LinuxPrivateFolder::ensure(LinuxPrivateFolder::basePath()) != FolderState::Private
        || LinuxPrivateFolder::ensure(destPath()) != FolderState::Private) {
        emit errorMsgDownloadProperty(tr("Could not create %1 as temporary folder for downloads!").arg(destPath()));
        return;
    }
    m_signature->clearFilePropertie();
    m_signature->m_name = m_name;
    m_signature->m_version = m_version;
    m_signature->m_location = m_location;
    m_signature->m_fileUrl = m_fileUrl.isEmpty() ? QString() : m_fileUrl + signatureSuffix;
    m_signature->setDestPath(destPath());
    m_signature->setWebUpdateManager(webUpdateManager());
    on_downloadFile();
}

void CAppUpdateManager::cancelDownload()
{
    on_downloadFileCancel();
    m_signature->on_downloadFileCancel();
}

void CAppUpdateManager::on_updateDownloadFinished()
{
    // The image is in place; the state changes once its signature is too.
    m_signature->on_downloadFile();
}

void CAppUpdateManager::on_signatureDownloadFinished()
{
    // The download saved the image under the last segment of its final address (a redirect
    // updates m_fileUrl); the name is stored so that a later start finds it.
    m_diskImageFile = m_fileUrl.section(QLatin1Char('/'), -1);
    s_appUpdateState = AU_ReadyToInstall;
    saveSettings();
    emit readyForUpdate();
}

void CAppUpdateManager::on_repeatQuitTimerTimeout()
{
    m_system->quit();
}

} // namespace P7742::Controller::WebUpdate

// The web update hub: construction, the settings group "WebUpdate", the schedule and the
// wiring of the five search modes.
#include "Controller/WebUpdate/CWebUpdate.h"

#include "CAppSettings.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CController.h"
#include "Controller/WebUpdate/CAppUpdateManager.h"
#include "Controller/WebUpdate/CFirmwareUpdateManager.h"
#include "qvSystemInfo.h"
#include "webUpdate/CWebUpdateManager.h"

#include <QCoreApplication>

#ifndef TESK_UPDATE_HOST
#define TESK_UPDATE_HOST "update.invalid"
#endif
#ifndef TESK_LEGACY_WEB_HOST
#define TESK_LEGACY_WEB_HOST "www.invalid"
#endif

namespace P7742::Controller::WebUpdate {

using quorvel::CoreLib::WebUpdate::CDownloadProperty;

const QString CWebUpdate::keyWebUpdateMode = QStringLiteral("WebUpdateMode");
const QString CWebUpdate::keyTempDir = QStringLiteral("TempDir");
const QString CWebUpdate::keyWebSearchUrl = QStringLiteral("WebSearchUrl");
const QString CWebUpdate::keyWebSearchPort = QStringLiteral("WebSearchPort");
const QString CWebUpdate::keyLastWebSearch = QStringLiteral("LastWebSearch");
const QString CWebUpdate::keyDaysBetweenWebSearch = QStringLiteral("DaysBetweenWebSearch");
const QString CWebUpdate::keyLocalFirmwarePath = QStringLiteral("LocalFirmwarePath");
const QString CWebUpdate::keyRecommendedDays = QStringLiteral("RecommendedDaysBetweenFirmwareWebSearch");
const QString CWebUpdate::dateTimeFormat = QStringLiteral("dd.MM.yyyy-HH:mm:ss");
const QString CWebUpdate::defaultLastWebSearch = QStringLiteral("13.02.1972-14:02:31");
const QString CWebUpdate::legacyWebAddress = QStringLiteral("http://" TESK_LEGACY_WEB_HOST "/");

namespace {

// The class-wide group name and default search address; replacements count for later loads
// and saves.
struct HubDefaults
{
    QString group = QStringLiteral("WebUpdate");
    QString url = QStringLiteral("http://" TESK_UPDATE_HOST "/net_update/Tesk_V2_WebUpdate.xml");
    quint16 port = 80;
};

HubDefaults &defaults()
{
    static HubDefaults values;
    return values;
}

} // namespace

QString CWebUpdate::settingsGroupName()
{
    return defaults().group;
}

void CWebUpdate::setSettingsGroupName(const QString &name)
{
    defaults().group = name;
}

QString CWebUpdate::initialWebSearchUrl()
{
    return defaults().url;
}

quint16 CWebUpdate::initialWebSearchPort()
{
    return defaults().port;
}

void CWebUpdate::setInitialWebWebSearchUrl(const QString &url, quint16 port)
{
    defaults().url = url;
    defaults().port = port;
}

CWebUpdate::CWebUpdate(CController *controller, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_manager(new CWebUpdateManager(this))
    , m_appUpdate(new CAppUpdateManager(m_manager, this))
    , m_firmware(new CFirmwareUpdateManager(this))
{
    m_firmware->setWebUpdateManager(m_manager);
    m_manager->setApplication(QCoreApplication::applicationName());
    m_manager->setApplicationVersion(QCoreApplication::applicationVersion());
    m_manager->setPlatform(quorvel::SystemInfo::platformName());
    m_manager->setSendIdentification(true);
    m_appUpdate->setAppCurrentVersion(QCoreApplication::applicationVersion());

    connect(m_firmware, &CFirmwareUpdateManager::firmwareListChanged, this, &CWebUpdate::on_firmwareListChanged);
    connect(m_appUpdate, &CAppUpdateManager::newVersionAvailable, this, &CWebUpdate::on_appDialogNewVersionAvailable);
    connect(this, &CWebUpdate::appNewVersionAvailable, this,
            &CWebUpdate::on_appDialogNewVersionAvailableAlsoNoNewVersion);
    connect(m_appUpdate, &CDownloadProperty::infoPdf, this, &CWebUpdate::on_appInfoPdf);
    connect(m_appUpdate, &CDownloadProperty::infoHtml, this, &CWebUpdate::on_appInfoHtml);
    connect(m_appUpdate, &CDownloadProperty::infoTxt, this, &CWebUpdate::on_appInfoTxt);
    connect(m_manager, &CWebUpdateManager::webSearchFinished, this, &CWebUpdate::webSearchFinished);
    connect(m_appUpdate, &CDownloadProperty::errorMsgDownloadProperty, this, &CWebUpdate::on_appUpdateManagerErrorMsg);
}

CWebUpdate::~CWebUpdate() = default;

void CWebUpdate::setClock(Clock clock)
{
    m_clock = std::move(clock);
    m_firmware->setClock(m_clock);
}

void CWebUpdate::bindAppUpdate()
{
    // The facade and the progress handler come after the hub: they are looked up on use.
    m_appUpdate->setGuiInterface(m_controller ? m_controller->gui() : nullptr);
    m_appUpdate->setProgressHandler(m_controller ? m_controller->progressHandler() : nullptr);
}

QDateTime CWebUpdate::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void CWebUpdate::init()
{
    loadSettings();
    if (m_webUpdateMode == WebUpdateNotDefined)
        dialogPrivacyNetworkSettings();
}

void CWebUpdate::dialogPrivacyNetworkSettings()
{
    if (AGuiInterface *gui = m_controller ? m_controller->gui() : nullptr)
        emit gui->wuPrivateNetworkSettings(m_webUpdateMode, m_daysBetweenWebSearch);
}

void CWebUpdate::loadSettings()
{
    m_manager->setDefaultDestPath();
    CAppSettings settings;
    settings.beginGroup(settingsGroupName());
    if (settings.contains(keyTempDir)) {
        const QString stored = settings.value(keyTempDir).toString();
        if (stored != m_manager->destPath())
            qWarning("CWebUpdate tempDir changed from %s to %s", qPrintable(stored), qPrintable(m_manager->destPath()));
    }
    if (settings.contains(keyWebSearchUrl) && settings.value(keyWebSearchUrl).toString().startsWith(legacyWebAddress))
        settings.setValue(keyWebSearchUrl, initialWebSearchUrl());
    m_manager->setSearchUrl(settings.value(keyWebSearchUrl, initialWebSearchUrl()).toString(),
                            quint16(settings.value(keyWebSearchPort, int(initialWebSearchPort())).toInt()));
    m_manager->setLastWebSearch(
        QDateTime::fromString(settings.value(keyLastWebSearch, defaultLastWebSearch).toString(), dateTimeFormat));
    m_webUpdateMode = WebUpdateMode(settings.value(keyWebUpdateMode, int(WebUpdateNotDefined)).toInt());
    m_daysBetweenWebSearch = settings.value(keyDaysBetweenWebSearch, defaultDaysBetweenWebSearch).toInt();
    if (settings.contains(keyLocalFirmwarePath))
        m_firmware->setLocalFirmwarePath(settings.value(keyLocalFirmwarePath).toString());
    else
        m_firmware->setDefaultLocalFirmwarePath();
    m_firmware->setDaysBetweenWebSearch(settings.value(keyRecommendedDays, defaultDaysBetweenWebSearch).toInt());
    settings.endGroup();
    bindAppUpdate();
    m_appUpdate->loadSettings();
    m_appUpdate->processAppUpdate(true);
}

void CWebUpdate::saveSettings()
{
    {
        CAppSettings settings;
        settings.beginGroup(settingsGroupName());
        settings.setValue(keyWebUpdateMode, int(m_webUpdateMode));
        settings.setValue(keyTempDir, m_manager->destPath());
        settings.setValue(keyWebSearchUrl, m_manager->searchUrl());
        settings.setValue(keyWebSearchPort, int(m_manager->port()));
        settings.setValue(keyLastWebSearch, m_manager->lastWebSearch().toString(dateTimeFormat));
        settings.setValue(keyDaysBetweenWebSearch, m_daysBetweenWebSearch);
        settings.setValue(keyLocalFirmwarePath, m_firmware->localFirmwarePath());
        settings.setValue(keyRecommendedDays, m_firmware->daysBetweenWebSearch());
    }
    m_appUpdate->saveSettings();
}

void CWebUpdate::saveSettings(const QString &key, const QVariant &value)
{
    CAppSettings settings;
    settings.beginGroup(settingsGroupName());
    settings.setValue(key, value);
}

void CWebUpdate::setWebUpdateMode(WebUpdateMode mode)
{
    m_webUpdateMode = mode;
    saveSettings(keyWebUpdateMode, int(mode));
}

void CWebUpdate::setDaysBetweenWebSearch(int days)
{
    m_daysBetweenWebSearch = days;
    saveSettings(keyDaysBetweenWebSearch, days);
}

bool CWebUpdate::webSearchRequired() const
{
    switch (m_webUpdateMode) {
    case WebUpdateNever:
        return false;
    case WebUpdateEveryStart:
        return true;
    case WebUpdateEveryNDays: {
        const QDateTime last = m_manager->lastWebSearch();
        const qint64 days = last.isValid() ? last.date().daysTo(now().date()) : 0;
        return days > m_daysBetweenWebSearch;
    }
    default:
        qWarning("%s: unexpected webUpdate mode %d", "webSearchRequired", int(m_webUpdateMode));
        return false;
    }
}

void CWebUpdate::webSearch(WebSearchMode mode)
{
    disconnect(m_manager, &CWebUpdateManager::webSearchFinished, nullptr, nullptr);
    disconnect(m_manager, &CWebUpdateManager::errorMessageWebSearch, nullptr, nullptr);
    disconnect(m_appUpdate, &CAppUpdateManager::newVersionAvailable, this, &CWebUpdate::appNewVersionAvailable);

    const auto results = [this](bool app, bool firmware) {
        if (app)
            connect(m_manager, &CWebUpdateManager::webSearchFinished, m_appUpdate, &CAppUpdateManager::on_webSearchFinished);
        if (firmware)
            connect(m_manager, &CWebUpdateManager::webSearchFinished, m_firmware,
                    &CFirmwareUpdateManager::on_webSearchFinished);
    };
    const auto relays = [this](bool errors, bool newVersion) {
        connect(m_manager, &CWebUpdateManager::webSearchFinished, this, &CWebUpdate::webSearchFinished);
        if (errors)
            connect(m_manager, &CWebUpdateManager::errorMessageWebSearch, this, &CWebUpdate::webSearchError);
        if (newVersion)
            connect(m_appUpdate, &CAppUpdateManager::newVersionAvailable, this, &CWebUpdate::appNewVersionAvailable);
    };
    switch (mode) {
    case WebSearchApplication:
        results(true, false);
        relays(true, true);
        break;
    case WebSearchFirmware:
        results(false, true);
        relays(true, false);
        break;
    case WebSearchRemoteLibrary:
        break;
    case WebSearchAtStart:
        results(true, true);
        relays(false, false);
        break;
    case WebSearchAll:
    default:
        results(true, true);
        relays(true, true);
        break;
    }
    m_manager->webSearch();
}

void CWebUpdate::onWebSearchAll()
{
    webSearch(WebSearchAll);
}

void CWebUpdate::onFirmwareWebSearch(GUI::FirmwareType fwType)
{
    if (fwType == GUI::FT_Amplifier)
        webSearch(WebSearchFirmware);
}

QString CWebUpdate::localFirmwarePath() const
{
    return m_firmware->localFirmwarePath();
}

void CWebUpdate::setLocalFirmwarePath(const QString &path)
{
    m_firmware->setLocalFirmwarePath(path);
    saveSettings(keyLocalFirmwarePath, path);
}

void CWebUpdate::localFirmwareSearch()
{
    m_firmware->localFirmwareSearch();
}

QList<CDownloadProperty *> CWebUpdate::firmwareList() const
{
    return m_firmware->firmwareList();
}

QString CWebUpdate::updateFileUrl() const
{
    return m_manager->searchUrl();
}

void CWebUpdate::setUpdateFileUrl(const QString &url, quint16 port)
{
    m_manager->setSearchUrl(url, port);
}

QString CWebUpdate::appNotice() const
{
    return m_appUpdate->m_notice;
}

void CWebUpdate::setRemLibCurrentVersion(const QString &version)
{
    // The remote library's own update check is not active.
    Q_UNUSED(version)
}

void CWebUpdate::on_firmwareListChanged()
{
    emit firmwareListChanged();
}

} // namespace P7742::Controller::WebUpdate

#include "Controller/WebUpdate/CFirmwareUpdateManager.h"

#include "webUpdate/CDownloadProperty.h"
#include "webUpdate/CWebUpdateManager.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <array>

namespace P7742::Controller::WebUpdate {

using quorvel::CoreLib::WebUpdate::LocationLocal;
using quorvel::CoreLib::WebUpdate::LocationWeb;

const QString CFirmwareUpdateManager::firmwareSubFolder = QStringLiteral("/quorvel/Firmware/");

namespace {

// The models whose firmware the web description may offer.
constexpr std::array<const char *, 8> kFirmwareNames = { "Vantor", "Tovan", "Pessa", "Ulvo",
                                                         "Wendo",  "Kelo",  "Mirra", "Holma" };

bool isFirmwareName(const QString &name)
{
    for (const char *known : kFirmwareNames) {
        if (name == QLatin1String(known))
            return true;
    }
    return false;
}

// The release notes named by the descriptor, inside the sub-folder; the sub-folder itself
// when the descriptor names none, or a file that is absolute or lies outside the sub-folder.
QString releaseNotesPath(const QDomElement &loader, const QString &subFolder, const QString &descriptor)
{
    const QString file = loader.firstChildElement(QStringLiteral("RELEASENOTES")).attribute(QStringLiteral("FILE"));
    if (file.isEmpty())
        return subFolder;
    const QString folder = QDir::cleanPath(subFolder);
    const QString resolved = QDir::cleanPath(folder + QLatin1Char('/') + file);
    if (QDir::isAbsolutePath(file) || !resolved.startsWith(folder + QLatin1Char('/'))) {
        qWarning("Firmware descriptor '%s': release notes '%s' lie outside its folder; ignored",
                 qUtf8Printable(descriptor), qUtf8Printable(file));
        return subFolder;
    }
    return resolved;
}

} // namespace

CFirmwareUpdateManager::CFirmwareUpdateManager(QObject *parent) : QObject(parent) {}

CFirmwareUpdateManager::CFirmwareUpdateManager(const QString &localFirmwarePath, CWebUpdateManager *manager,
                                               QObject *parent)
    : QObject(parent), m_localFirmwarePath(localFirmwarePath), m_webUpdateManager(manager)
{
}

CFirmwareUpdateManager::~CFirmwareUpdateManager() = default;

void CFirmwareUpdateManager::setDefaultLocalFirmwarePath()
{
    m_localFirmwarePath = QDir::fromNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        + firmwareSubFolder;
}

void CFirmwareUpdateManager::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

QList<CFirmwareUpdateManager::CDownloadProperty *> CFirmwareUpdateManager::firmwareList() const
{
    QList<CDownloadProperty *> list;
    list.reserve(int(m_firmwareList.size()));
    for (const auto &entry : m_firmwareList)
        list.append(entry.get());
    return list;
}

int CFirmwareUpdateManager::countFirmwares(int location) const
{
    if (location < 1 || location > 3)
        return 0;
    int count = 0;
    for (const auto &entry : m_firmwareList) {
        if (location == 3 || int(entry->m_location) == location)
            ++count;
    }
    return count;
}

void CFirmwareUpdateManager::localFirmwareSearch(const QString &folder)
{
    m_localFirmwarePath = folder;
    localFirmwareSearch();
}

void CFirmwareUpdateManager::localFirmwareSearch()
{
    if (m_localFirmwarePath.isEmpty())
        return;
    ItemList found;
    const QDir root(m_localFirmwarePath);
    if (root.exists()) {
        const QFileInfoList subFolders = root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QFileInfo &subFolder : subFolders) {
            if (auto item = readSubFolder(subFolder.absoluteFilePath()))
                found.push_back(std::move(item));
        }
    }
    mergeItems(found);
}

std::unique_ptr<CFirmwareUpdateManager::CDownloadProperty>
CFirmwareUpdateManager::readSubFolder(const QString &subFolder) const
{
    const QDir folder(subFolder);
    const QFileInfoList descriptors = folder.entryInfoList({ QStringLiteral("*.update") },
                                                           QDir::Files | QDir::Readable | QDir::CaseSensitive,
                                                           QDir::Unsorted);
    if (descriptors.size() != 1)
        return nullptr;
    const QString path = descriptors.first().absoluteFilePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QDomDocument document;
    if (!document.setContent(&file, false))
        return nullptr;
    const QDomElement loader = document.documentElement();
    if (loader.tagName() != QLatin1String("LOADER"))
        return nullptr;
    const QString name = loader.attribute(QStringLiteral("DEVICETYPE"));
    const QString version = loader.attribute(QStringLiteral("VERSION"));
    if (name.isEmpty() || version.isEmpty())
        return nullptr;
    return std::make_unique<CDownloadProperty>(name, version, path, releaseNotesPath(loader, subFolder, path),
                                               LocationLocal);
}

void CFirmwareUpdateManager::on_webSearchFinished()
{
    if (m_webUpdateManager == nullptr)
        return;
    ItemList offered;
    const QDomElement section = m_webUpdateManager->webSearchElemente(QStringLiteral("firmware"));
    for (QDomElement device = section.firstChildElement(QStringLiteral("device")); !device.isNull();
         device = device.nextSiblingElement(QStringLiteral("device"))) {
        const QString name = device.attribute(QStringLiteral("name"));
        if (!isFirmwareName(name))
            continue;
        const auto text = [&device](const char *child) { return device.firstChildElement(QLatin1String(child)).text(); };
        auto item = std::make_unique<CDownloadProperty>(name, text("version"), text("fileUrl"), text("infoUrl"),
                                                        LocationWeb);
        item->m_notice = text("notice");
        offered.push_back(std::move(item));
    }
    mergeItems(offered);
}

void CFirmwareUpdateManager::on_fileLocationChanged()
{
    localFirmwareSearch();
}

QString CFirmwareUpdateManager::webSearchRequired() const
{
    qint64 days = 0;
    const QDateTime last = m_webUpdateManager ? m_webUpdateManager->lastWebSearch() : QDateTime();
    if (last.isValid()) {
        const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
        days = last.toLocalTime().date().daysTo(now.toLocalTime().date());
    }
    return days > m_daysBetweenWebSearch ? tr("Check for updates recommended.") : QString();
}

int CFirmwareUpdateManager::indexOf(const CDownloadProperty &item) const
{
    for (size_t i = 0; i < m_firmwareList.size(); ++i) {
        if (static_cast<const quorvel::CoreLib::WebUpdate::CFileProperty &>(*m_firmwareList[i]) == item)
            return int(i);
    }
    return -1;
}

void CFirmwareUpdateManager::mergePropertieLists(const QList<CDownloadProperty *> &newItems)
{
    ItemList copies;
    for (const CDownloadProperty *item : newItems) {
        if (item == nullptr)
            continue;
        auto copy = std::make_unique<CDownloadProperty>();
        *copy = *item;
        copies.push_back(std::move(copy));
    }
    mergeItems(copies);
}

void CFirmwareUpdateManager::mergeItems(const ItemList &items)
{
    bool changed = false;
    const QString checkText = webSearchRequired();
    for (const auto &item : items) {
        const int index = indexOf(*item);
        if (index >= 0) {
            CDownloadProperty &entry = *m_firmwareList[size_t(index)];
            if (entry.m_location == LocationWeb && item->m_location == LocationLocal) {
                entry.m_fileUrl = item->m_fileUrl;
                entry.m_infoUrl = item->m_infoUrl;
                entry.m_location = item->m_location;
                entry.m_notice = checkText;
                changed = true;
            } else if (entry.m_location == LocationLocal && entry.m_notice != checkText) {
                entry.m_notice = checkText;
                changed = true;
            }
            continue;
        }
        item->setDestPath(m_localFirmwarePath);
        item->setWebUpdateManager(m_webUpdateManager);
        if (item->m_location == LocationLocal)
            item->m_notice = checkText;
        auto entry = std::make_unique<CDownloadProperty>();
        *entry = *item;
        connect(entry.get(), &CDownloadProperty::fileDownloadFinished, this,
                &CFirmwareUpdateManager::on_fileLocationChanged);
        m_firmwareList.push_back(std::move(entry));
        changed = true;
    }
    if (m_firmwareList.size() > items.size()) {
        for (const auto &entry : m_firmwareList) {
            if (entry->m_location != LocationLocal)
                continue;
            const bool offered = std::any_of(items.begin(), items.end(), [&entry](const auto &item) {
                return static_cast<const quorvel::CoreLib::WebUpdate::CFileProperty &>(*item) == *entry;
            });
            if (!offered) {
                entry->m_notice.clear();
                changed = true;
            }
        }
    }
    if (changed)
        emit firmwareListChanged();
}

} // namespace P7742::Controller::WebUpdate

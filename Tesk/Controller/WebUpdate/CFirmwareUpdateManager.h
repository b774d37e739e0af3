#pragma once

// CFirmwareUpdateManager: the amplifier firmware the application knows of, from the local
// firmware folder (one "*.update" descriptor per sub-folder) and from the "firmware" section
// of the web-update description, merged into one list without duplicates.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace quorvel::CoreLib::WebUpdate {
class CDownloadProperty;
class CWebUpdateManager;
} // namespace quorvel::CoreLib::WebUpdate

namespace P7742::Controller::WebUpdate {

class CFirmwareUpdateManager : public QObject
{
    Q_OBJECT

public:
    using CDownloadProperty = quorvel::CoreLib::WebUpdate::CDownloadProperty;
    using CWebUpdateManager = quorvel::CoreLib::WebUpdate::CWebUpdateManager;
    // The wall clock that dates the check-for-updates recommendation.
    using Clock = std::function<QDateTime()>;

    // Below the user's data folder.
    static const QString firmwareSubFolder;

    explicit CFirmwareUpdateManager(QObject *parent = nullptr);
    CFirmwareUpdateManager(const QString &localFirmwarePath, CWebUpdateManager *manager, QObject *parent = nullptr);
    ~CFirmwareUpdateManager() override;

    QString localFirmwarePath() const { return m_localFirmwarePath; }
    void setLocalFirmwarePath(const QString &path) { m_localFirmwarePath = path; }
    // The generic data folder of the user followed by firmwareSubFolder.
    void setDefaultLocalFirmwarePath();
    // Not owned; used for merges (the time of the last search) and by the entries' downloads.
    void setWebUpdateManager(CWebUpdateManager *manager) { m_webUpdateManager = manager; }
    int daysBetweenWebSearch() const { return m_daysBetweenWebSearch; }
    void setDaysBetweenWebSearch(int days) { m_daysBetweenWebSearch = days; }
    // Replaces the wall clock (QDateTime::currentDateTime without one).
    void setClock(Clock clock);

    // The entries in list order; they stay the manager's and live as long as it does.
    QList<CDownloadProperty *> firmwareList() const;
    // 1: local entries, 2: entries on the server, 3: all; anything else 0.
    int countFirmwares(int location) const;

    // Searches the current folder (an empty folder text does nothing) and merges the result.
    void localFirmwareSearch();
    void localFirmwareSearch(const QString &folder);
    // "Check for updates recommended." when the last web search is more than the days
    // between web searches ago; otherwise empty.
    QString webSearchRequired() const;

    // Merges new items (not taken over: entries are copies) into the list; signals once
    // when the list changed.
    void mergePropertieLists(const QList<CDownloadProperty *> &newItems);

public slots:
    // Builds the web list from the client's "firmware" section and merges it.
    void on_webSearchFinished();
    void on_fileLocationChanged();

signals:
    void firmwareListChanged();

private:
    using ItemList = std::vector<std::unique_ptr<CDownloadProperty>>;

    // The descriptor of one sub-folder as a local item; null when the sub-folder holds none
    // that can be used.
    std::unique_ptr<CDownloadProperty> readSubFolder(const QString &subFolder) const;
    void mergeItems(const ItemList &items);
    int indexOf(const CDownloadProperty &item) const;

    QString m_localFirmwarePath;
    CWebUpdateManager *m_webUpdateManager = nullptr; // not owned
    int m_daysBetweenWebSearch = 30;
    Clock m_clock;
    ItemList m_firmwareList;
};

} // namespace P7742::Controller::WebUpdate

#pragma once

// AWebUpdateSettings: what the controller needs of the web-update hub. The hub keeps its
// search schedule and firmware folder itself: the controller copies them into its
// preferences when it reads them at start, and hands a changed schedule back to the hub.
// Once the main window shows, the controller starts the hub (init, saveSettings,
// localFirmwareSearch, then the remote library's version), and after the command-line
// project it runs the check at start-up.

#include "WebUpdateMode.h"

#include <QList>
#include <QString>

namespace quorvel::CoreLib::WebUpdate {
class CDownloadProperty;
}

namespace P7742::Controller {

class AWebUpdateSettings
{
public:
    virtual ~AWebUpdateSettings() = default;

    virtual int daysBetweenWebSearch() const = 0;
    virtual void setDaysBetweenWebSearch(int days) = 0;
    virtual WebUpdate::WebUpdateMode webUpdateMode() const = 0;
    virtual void setWebUpdateMode(WebUpdate::WebUpdateMode mode) = 0;
    virtual QString localFirmwarePath() const = 0;
    // Takes a new local firmware folder and stores it at once (the caller searches it again).
    virtual void setLocalFirmwarePath(const QString &path) = 0;
    // The URL of the update file the hub reads; empty when it names none.
    virtual QString updateFileUrl() const { return QString(); }
    // The download objects of the firmware files found (owned by the hub); the hub announces
    // a new list by its signal firmwareListChanged().
    virtual QList<quorvel::CoreLib::WebUpdate::CDownloadProperty *> firmwareList() const { return {}; }
    // Stores the hub's settings; the controller calls it when it goes.
    virtual void saveSettings() = 0;

    // Loads the settings; an undefined update mode asks the GUI for the schedule.
    virtual void init() = 0;
    // Searches the local firmware folder.
    virtual void localFirmwareSearch() = 0;
    // The remote library's version ("major.minor.bugfix").
    virtual void setRemLibCurrentVersion(const QString &version) = 0;
    // Whether the automatic search is due.
    virtual bool webSearchRequired() const = 0;
    virtual void webSearch(WebUpdate::WebSearchMode mode) = 0;
};

} // namespace P7742::Controller

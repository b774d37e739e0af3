#pragma once

// GuiFixture: the real controller (the scriptable double) on a working project in the private
// home, linked to the real GUI facade, both installed in the application object as the
// application does at start. Helpers write view records, set the modes with their
// notifications and set a project password. The help slot holds a HelpRecorder
// that fills help.

#include "ControllerDouble.h"
#include "Gui/CGuiInterface.h"
#include "DataModel/view.h"

#include <memory>

// Sits in the controller's help slot: every page asked for is appended to the log.
class HelpRecorder : public P7742::Controller::AControllerManager
{
    Q_OBJECT

public:
    HelpRecorder(P7742::Controller::CController *controller, QStringList *log);

public slots:
    void showHelp(const QString &page);

private:
    QStringList *m_log;
};

class GuiFixture
{
public:
    struct Options
    {
        // Recording managers in the slots that hear notifications.
        bool recordingManagers = false;
        // Changes what the controller builds, last.
        std::function<void(P7742::Controller::AController::Setup &)> adjustSetup;
        // The driver the scripted modules read (stays the caller's; may be null), for suites
        // that add devices through the device rig.
        quorvel::RemLib::RemoteDriver::CRemoteDriver *driver = nullptr;
    };

    explicit GuiFixture(Options options);
    GuiFixture() : GuiFixture(Options()) {}
    // Takes facade and controller out of the application object; modes back to unset.
    ~GuiFixture();

    ControllerDouble &controller() const;
    // The controller fixture underneath (its scripted modules and the recording facade's log).
    ControllerFixture &base() const { return *m_base; }
    P7742::GUI::CGuiInterface &gui() const;
    QStringList &log() { return m_base->log; }
    // The help pages asked for, in order.
    QStringList help;

    // A new view through the view manager (its data-added notice goes out); its id (a
    // system view's is its type).
    quint64 addView(P7742::DataModel::ViewType type, const QString &name, int states = 0);
    // Writes the view's state flags, or its navigation-bar or home-view index (notified).
    void setViewStates(quint64 viewId, int states);
    void setNaviBarIndex(quint64 viewId, int index);
    void setHomeViewIndex(quint64 viewId, int index);
    // The view's record with the members asked for; false when it cannot be read.
    bool readView(quint64 viewId, quint64 members, P7742::DataModel::CViewPropertiesRecord &record) const;
    // The ids of the views in navigation-bar order.
    QList<quint64> viewsByNaviBarIndex() const;

    // Sets the global mode and sends the controller's notification (old, new).
    void setOpMode(P7742::ApplicationOperationMode mode);
    void setOnlineMode(P7742::ApplicationOnlineOperationMode mode);

    // Gives the project the password, active and locked.
    void setProjectPassword(const QString &password);

private:
    std::unique_ptr<ControllerFixture> m_base;
};

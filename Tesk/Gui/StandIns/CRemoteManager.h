#pragma once

// Stand-in for the remote manager's calls of the main window and the central widget (Remote
// view management issue): whether an EQ target is still supported, and the item actions,
// which it records. The Remote view management issue replaces it with the controller's real
// manager (AController::remoteManager()).

#include <QStringList>

namespace quorvel::CoreLib::DataTypes {
class CKey;
}
namespace quorvel::Gui {
class CRemoteActionData;
}

namespace P7742::Controller {

class AController;

class CRemoteManager
{
public:
    explicit CRemoteManager(AController *controller);

    // A device-property target: the device supports the property on the channel; a
    // group-property target: the group exists. Other keys are not supported.
    bool isPropertySupported(quorvel::CoreLib::DataTypes::CKey *key, bool checkDevice) const;
    // Recorded as "remoteTryAction" and "remoteAction"; nothing is written.
    void remoteTryAction(quorvel::Gui::CRemoteActionData &data);
    void remoteAction(quorvel::Gui::CRemoteActionData &data);

    QStringList calls;

private:
    AController *m_controller;
};

} // namespace P7742::Controller

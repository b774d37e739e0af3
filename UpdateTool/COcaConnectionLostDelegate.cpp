#include "COcaConnectionLostDelegate.h"

#include "CApplication.h"

namespace quorvel::TovanUpdate {

void COcaConnectionLostDelegate::OnConnectionLost(unsigned short sessionID)
{
    if (auto *app = qobject_cast<CApplication *>(QCoreApplication::instance())) {
        app->queueConnectionLost(sessionID);
    }
}

} // namespace quorvel::TovanUpdate

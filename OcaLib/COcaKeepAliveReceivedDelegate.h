#pragma once

#include "OcaLibTypes.h"

#include "OcaCommandHandler.h"

#include <QObject>

namespace quorvel::RemLib::OcaLib {

// Turns the command handler's callback on the OCA thread into a signal.
class COcaKeepAliveReceivedDelegate : public QObject,
                                      public OcaCommandHandler::IKeepAliveReceivedDelegate
{
    Q_OBJECT

public:
    COcaKeepAliveReceivedDelegate();
    ~COcaKeepAliveReceivedDelegate() override;

    void OnKeepAliveReceived(unsigned short sessionId) override;

signals:
    void connectionAlive(OcaLibSessionId sessionId);
};

} // namespace quorvel::RemLib::OcaLib

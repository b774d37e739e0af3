#pragma once

#include "OcaLibTypes.h"

#include "OcaCommandHandler.h"

#include <QObject>

namespace quorvel::RemLib::OcaLib {

// Turns the command handler's callback on the OCA thread into a signal.
class COcaConnectionLostDelegate : public QObject, public OcaCommandHandler::IConnectionLostDelegate
{
    Q_OBJECT

public:
    COcaConnectionLostDelegate();
    ~COcaConnectionLostDelegate() override;

    void OnConnectionLost(unsigned short sessionId) override;

signals:
    void connectionLost(OcaLibSessionId sessionId);
};

} // namespace quorvel::RemLib::OcaLib

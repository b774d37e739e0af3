#pragma once

#include "OcaLibTypes.h"

#include "OcaCommandHandler.h"

#include <QObject>

namespace quorvel::RemLib::OcaLib {

// Turns the command handler's callback on the OCA thread into a signal.
class COcaConnectionEstablishedDelegate : public QObject,
                                          public OcaCommandHandler::IConnectionEstablishedDelegate
{
    Q_OBJECT

public:
    COcaConnectionEstablishedDelegate();
    ~COcaConnectionEstablishedDelegate() override;

    void OnConnectionEstablished(unsigned short sessionId) override;

signals:
    void connectionEstablished(OcaLibSessionId sessionId);
};

} // namespace quorvel::RemLib::OcaLib

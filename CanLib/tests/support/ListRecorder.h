#pragma once

#include "CanDevice/CCanDeviceList.h"
#include "SignalLines.h"

#include <QStringList>
#include <QVector>

// Records the device list's signals as text lines, hands out device ids from 1 on and
// answers source offers; collects the frames the list sends.
class ListRecorder : public SignalLines
{
    Q_OBJECT
public:
    struct Sent
    {
        quorvel::Carnit::CCanTxMessage msg;
        quint32 key = 0;
        bool openOnly = false;
    };

    explicit ListRecorder(quorvel::RemLib::CanLib::CanDevice::CCanDeviceList &list);

    QByteArray sentHex(int i) const;

    QVector<Sent> sent;
    quint16 nextId = 1;
    bool refuse = false;
};

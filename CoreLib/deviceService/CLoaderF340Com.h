#pragma once

#include "deviceService/CLoaderFx40Com.h"

namespace quorvel::CoreLib::DeviceService {

// The MB90F340 loader (Kelo), 115200 baud.
class STRUND_EXPORT CLoaderF340Com : public CLoaderFx40Com
{
    Q_OBJECT
public:
    explicit CLoaderF340Com(SleepFunction sleep, QObject *parent = nullptr);

    void serialPortConfig(ComPort::CSerialPort::SConfig &config) const override;
    QString fileName(EMcuCpuType type) const override;
    char enumMemTypeToChar(EMemType type) const override;
};

} // namespace quorvel::CoreLib::DeviceService

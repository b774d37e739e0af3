#pragma once

#include "deviceService/CLoaderFx40Com.h"

namespace quorvel::CoreLib::DeviceService {

// The MB90F540 loader (Mirra), 38400 baud.
class STRUND_EXPORT CLoaderF540Com : public CLoaderFx40Com
{
    Q_OBJECT
public:
    explicit CLoaderF540Com(SleepFunction sleep, QObject *parent = nullptr);

    void serialPortConfig(ComPort::CSerialPort::SConfig &config) const override;
    QString fileName(EMcuCpuType type) const override;
    char enumMemTypeToChar(EMemType type) const override;
};

} // namespace quorvel::CoreLib::DeviceService

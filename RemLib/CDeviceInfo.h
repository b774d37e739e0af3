#pragma once

#include "RemLibTypes.h"

#include "dataTypes/CRemId.h"
#include "dataTypes/DeviceType.h"

#include <QObject>
#include <QString>

namespace quorvel::RemLib {

// Identity of a device as the modules report it. A QObject without a meta object of its own,
// copied by value (copies have no parent).
class HAVREL_EXPORT CDeviceInfo : public QObject
{
public:
    explicit CDeviceInfo(QObject *parent = nullptr);
    CDeviceInfo(const QString &name, CoreLib::DeviceType deviceType, QObject *parent = nullptr);
    CDeviceInfo(const CDeviceInfo &other);
    CDeviceInfo &operator=(const CDeviceInfo &other);
    ~CDeviceInfo() override;

    void clear();

    bool brokenFirmwareUpdate = false;
    QString interfaceName;
    QString name;
    QString address;
    CoreLib::DataTypes::CRemId remId { 255, 63 };
    quint8 guidVersion = 0;
    DeviceSource source = DS_Unknown;
    CoreLib::DeviceType deviceType = CoreLib::DeviceType::Unknown;
};

} // namespace quorvel::RemLib

Q_DECLARE_METATYPE(quorvel::RemLib::CDeviceInfo)

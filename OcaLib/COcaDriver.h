#pragma once

#include "tolvar_global.h"

#include <QObject>

namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
}

namespace quorvel::RemLib::OcaLib {

// Holds the device-type database object, which it does not own.
class TOLVAR_EXPORT COcaDriver : public QObject
{
    Q_OBJECT
public:
    explicit COcaDriver(RemoteDriver::CRemoteDriver *driver, QObject *parent = nullptr);
    ~COcaDriver() override;

    RemoteDriver::CRemoteDriver *driver() const { return m_driver; }

private:
    RemoteDriver::CRemoteDriver *m_driver;
};

} // namespace quorvel::RemLib::OcaLib

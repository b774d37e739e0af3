#include "COcaDriver.h"

namespace quorvel::RemLib::OcaLib {

COcaDriver::COcaDriver(RemoteDriver::CRemoteDriver *driver, QObject *parent)
    : QObject(parent)
    , m_driver(driver)
{ }

COcaDriver::~COcaDriver() = default;

} // namespace quorvel::RemLib::OcaLib

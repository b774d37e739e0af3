#pragma once

// The common ground of the device manager's suites: the shipping driver database beside the
// program (with one model the application has no class for), one driver and one controller
// that stay up for the whole run, and Tovans on the scripted modules of fresh controllers.
// A suite's test class derives from it beside QObject.

#include "ControllerFixture.h"

#include "dataTypes/CDevicePropertyKey.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

namespace P7742::Controller {
class ADevice;
class CDeviceManager;
}
namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
}

class DeviceManagerSuite
{
protected:
    DeviceManagerSuite();
    ~DeviceManagerSuite();

    // From initTestCase: places the database at shippingDb beside the program, opens the driver
    // and the suite's own controller (fails the test case when one of them is missing).
    void setUpSuite(const QString &shippingDb);
    // From cleanupTestCase: the controller before the driver it reads.
    void tearDownSuite();

    // A fresh controller with the driver; both scripted modules answer as a Tovan of four
    // channels.
    std::unique_ptr<ControllerFixture> tovanFixture(quint32 guid = 0xA7000707u, int channels = 4);
    // Adds a device as a file loader does; its id.
    quint16 addTovan(ControllerFixture &f, quint8 remId, bool inProject);
    // The same Tovans in two rigs under the same ids (one worked one by one, one by list);
    // empty when the rigs gave them different ids.
    QList<quint16> addTwinTovans(ControllerFixture &single, ControllerFixture &listed,
                                 std::initializer_list<quint8> remIds);
    // Per key: the record's uses and the library's monitor/poll counts as the controller reads
    // them (by the module's own ids), "none" where the library holds nothing.
    static QStringList heldCounts(ControllerFixture &f,
                                  const QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey> &keys);
    // The class a device object was made as, by its model row; "null" without one.
    static const char *className(const P7742::Controller::ADevice *device);

    std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> m_driver;
    std::unique_ptr<ControllerFixture> m_fixture;
    P7742::Controller::CDeviceManager *manager() const;
};

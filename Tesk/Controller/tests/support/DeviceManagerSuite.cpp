#include "DeviceManagerSuite.h"

#include "DeviceRoadSupport.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "Controller/ADevice.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CDeviceModels.h"
#include "Controller/CRemLib.h"
#include "DataModel/commonData.h"
#include "DataModel/project.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

DeviceManagerSuite::DeviceManagerSuite() = default;

DeviceManagerSuite::~DeviceManagerSuite() = default;

void DeviceManagerSuite::setUpSuite(const QString &shippingDb)
{
    ControllerFixture::usePrivateHome();
    // The shipping database beside the program, with one model the application has no
    // class for.
    const QString db = ControllerFixture::placeDriverDatabase(shippingDb);
    QVERIFY(!db.isEmpty());
    {
        QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
        sql.setDatabaseName(db);
        QVERIFY(sql.open());
        QSqlQuery query(sql);
        QVERIFY(query.exec(QStringLiteral("INSERT INTO Guids VALUES ('A700000C', 'Zeta', 0, 0)")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    m_driver = std::make_unique<CRemoteDriver>();
    ControllerFixture::Options options;
    options.driver = m_driver.get();
    m_fixture = std::make_unique<ControllerFixture>(options);
    QVERIFY(manager());
    QCOMPARE(CDeviceManager::getInstance(), manager());
}

void DeviceManagerSuite::tearDownSuite()
{
    m_fixture.reset(); // before the driver it reads
    m_driver.reset();
}

CDeviceManager *DeviceManagerSuite::manager() const
{
    return m_fixture->controller->deviceManager();
}

const char *DeviceManagerSuite::className(const ADevice *device)
{
    return device && device->modelRow() ? device->modelRow()->className : "null";
}

std::unique_ptr<ControllerFixture> DeviceManagerSuite::tovanFixture(quint32 guid, int channels)
{
    ControllerFixture::Options options;
    options.driver = m_driver.get();
    auto f = std::make_unique<ControllerFixture>(options);
    answerAsAmplifier(*f, guid, channels);
    return f;
}

QStringList DeviceManagerSuite::heldCounts(ControllerFixture &f, const QList<CDevicePropertyKey> &keys)
{
    QStringList lines;
    DataModel::CCommonData *held = f.controller->currentProject()->dataSet().commonData();
    for (const CDevicePropertyKey &key : keys) {
        quorvel::RemLib::RemoteDriver::CDeviceProperty property;
        property.setKey(key);
        quorvel::RemLib::CMonitorPropertyInfo info;
        const QString counts = f.controller->remLib()->monitorDevicePropertyInfo(property, info)
            ? QStringLiteral("%1/%2").arg(info.monitorCount).arg(info.pollingCount)
            : QStringLiteral("none");
        lines << QStringLiteral("%1 uses %2 library %3")
                     .arg(key.toString())
                     .arg(held->devicePropertyUseCount(key))
                     .arg(counts);
    }
    return lines;
}

QList<quint16> DeviceManagerSuite::addTwinTovans(ControllerFixture &single, ControllerFixture &listed,
                                                 std::initializer_list<quint8> remIds)
{
    QList<quint16> ids;
    for (const quint8 remId : remIds) {
        const quint16 id = addTovan(single, remId, true);
        if (addTovan(listed, remId, true) != id)
            return {};
        ids << id;
    }
    return ids;
}

quint16 DeviceManagerSuite::addTovan(ControllerFixture &f, quint8 remId, bool inProject)
{
    return addAmplifier(f, quorvel::CoreLib::DeviceType::Tovan, QStringLiteral("Amp %1").arg(remId), 1, remId,
                        inProject, 7);
}

// Control functions of remote-control items.
#include "CDriverCache.h"

#include "CControlFunctionInfo.h"
#include "CError.h"
#include "DriverFunctions.h"

#include <QSqlQuery>

#include <utility>

namespace quorvel::RemLib::RemoteDriver {

using CoreLib::DataTypes::CDeviceGuid;

namespace {

const char *const ControlsSource = "lib/src/qvRemLib/qvRemoteDriver/driverCache";

} // namespace

QStringList CDriverCache::listPropertiesForControls(Gui::RemoteControlType controlType) const
{
    QStringList names;
    QSqlQuery query(database());
    bool withAccess =
        execQuery(query,
                  QStringLiteral(
                      "SELECT ObjectName,Access FROM ControlsAndFunctions WHERE ControlTypeId = ?"),
                  { int(controlType) });
    if (!withAccess &&
        !execQuery(
            query,
            QStringLiteral("SELECT ObjectName FROM ControlsAndFunctions WHERE ControlTypeId = ?"),
            { int(controlType) }))
        return names;
    while (query.next()) {
        if ((withAccess ? query.value(1).toInt() : 0) <= m_controlFunctionAccessLevel)
            names.append(query.value(0).toString());
    }
    return names;
}

int CDriverCache::listControlTypesForFunction(const QString &propertyName,
                                              QList<Gui::RemoteControlType> &controlTypes) const
{
    QSqlQuery query(database());
    bool withAccess = execQuery(query,
                                QStringLiteral("SELECT ControlTypeId,Access FROM "
                                               "ControlsAndFunctions WHERE ObjectName = ?"),
                                { propertyName });
    if (!withAccess &&
        !execQuery(
            query,
            QStringLiteral("SELECT ControlTypeId FROM ControlsAndFunctions WHERE ObjectName = ?"),
            { propertyName }))
        return 0;
    int count = 0;
    while (query.next()) {
        if ((withAccess ? query.value(1).toInt() : 0) > m_controlFunctionAccessLevel)
            continue;
        controlTypes.append(Gui::RemoteControlType(query.value(0).toInt()));
        ++count;
    }
    return count;
}

bool CDriverCache::controlFunctionInfo(Gui::RemoteControlType controlType,
                                       const QString &propertyName,
                                       CControlFunctionInfo &info) const
{
    const auto run = [&](QSqlQuery &query, const QString &statement) {
        const bool prepared = prepareStatement(query, statement);
        query.bindValue(QStringLiteral(":rct"), int(controlType));
        query.bindValue(QStringLiteral(":propertyname"), propertyName);
        return std::make_pair(prepared, prepared && execQuery(query));
    };
    QSqlQuery query(database());
    bool withAccess = true;
    auto [prepared, executed] =
        run(query,
            QStringLiteral("SELECT MainColorId, SubColorId, Description, Flags, Access "
                           "FROM ControlsAndFunctions WHERE ControlTypeId = :rct AND "
                           "ObjectName = :propertyname"));
    if (!prepared)
        reportDbError(query, ControlsSource, __LINE__);
    if (!executed) {
        withAccess = false;
        query = QSqlQuery(database());
        executed = run(query,
                       QStringLiteral("SELECT MainColorId, SubColorId, Description, Flags FROM "
                                      "ControlsAndFunctions WHERE ControlTypeId = :rct AND "
                                      "ObjectName = :propertyname"))
                       .second;
        if (!executed)
            reportDbError(query, ControlsSource, __LINE__);
    }
    if (!executed || !query.next()) {
        if (executed)
            reportDbError(query, ControlsSource, __LINE__);
        return false;
    }
    const int access = withAccess ? query.value(4).toInt() : 0;
    if (access > m_controlFunctionAccessLevel)
        return false;
    info.m_access = quint8(access);
    info.m_controlType = int(controlType);
    info.m_description = query.value(2).toString();
    info.m_flags = query.value(3).toInt();
    info.m_mainColorId = query.value(0).toInt();
    info.m_propertyName = propertyName;
    info.m_subColorId = query.value(1).toInt();
    return true;
}

} // namespace quorvel::RemLib::RemoteDriver

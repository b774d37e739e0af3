#pragma once

// CServiceFunctionsAccess: the service-functions control's road to the application: the
// controller's records, properties and monitoring, the device manager's commands and real
// time, with an event loop turned while waiting.

#include "Controller/AServiceFunctionsAccess.h"

#include <QElapsedTimer>

namespace P7742::Controller {

class CController;

class CServiceFunctionsAccess : public AServiceFunctionsAccess
{
public:
    // Not owned; outlives this object.
    explicit CServiceFunctionsAccess(CController *controller);

    AGuiInterface *gui() const override;
    bool hasProject() const override;
    bool getRecord(DataModel::ARecord *record) const override;
    int accessLevel() const override;
    QList<CDeviceProperty> supportedProperties(quint16 deviceId, const QStringList &names) const override;
    void addToMonitoring(const CDeviceProperty &property, int mode) override;
    void removeFromMonitoring(const CDeviceProperty &property, int mode) override;
    void setProperty(const CDevicePropertyKey &key, const QVariant &value) override;
    QVariant getProperty(DataGroup group, int column, const QString &text, const QString &key) const override;

    bool objectReset(quint16 deviceId, ObjectResetType type, int index) override;
    bool rebootDevice(quint16 deviceId) override;
    bool setClock(quint16 deviceId, const QDateTime &utc) override;

    qint64 elapsedMs() const override;
    void processEvents() override;
    QDateTime currentUtc() const override;

private:
    CController *m_controller;
    QElapsedTimer m_clock;
};

} // namespace P7742::Controller

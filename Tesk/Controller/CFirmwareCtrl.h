#pragma once

// CFirmwareCtrl: keeps the project's amplifier firmware records in step with the firmware
// list of the web update: a record for each new entry, removal of records whose entry is
// gone, a refreshed state for the others.

#include "Controller/AFirmwareControl.h"
#include "DataModel/firmwareRecord.h"

#include <QObject>
#include <QPointer>

namespace P7742::Controller {

class CController;

class CFirmwareCtrl : public QObject, public AFirmwareControl
{
    Q_OBJECT

public:
    explicit CFirmwareCtrl(CController *controller, QObject *parent = nullptr);

    // Amplifier firmware only: the current project's record of the id; null without a
    // project, for an unknown id and for any other type.
    DataModel::CFirmwareRecord *firmwareRecord(const QString &id, GUI::FirmwareType type) const override;
    // Adds, removes and refreshes the records after the list (entries not owned); does
    // nothing without a project.
    void setAmplifierFirmwareProperties(const QList<quorvel::CoreLib::WebUpdate::CDownloadProperty *> &list) override;

signals:
    void amplifierFirmwareAdded(P7742::DataModel::CFirmwareRecord record);
    void amplifierFirmwareRemoved(QString uniqueId);
    // Interface-box firmware has no records yet; never emitted.
    void interfaceFirmwareAdded(P7742::DataModel::CFirmwareRecord record);
    void interfaceFirmwareRemoved(QString uniqueId);

private:
    QPointer<CController> m_controller;
};

} // namespace P7742::Controller

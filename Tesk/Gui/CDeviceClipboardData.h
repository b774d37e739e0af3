#pragma once

// CDeviceClipboardData: one device with a selection of its device properties on the
// clipboard ("qvAmpPropertyValues"), with a tab-separated text form of the properties.

#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "Gui/CClipboardData.h"

#include <QList>

namespace P7742::GUI {

class CDeviceClipboardData : public CClipboardData
{
    Q_OBJECT

public:
    explicit CDeviceClipboardData(Controller::CController *controller, QObject *parent = nullptr);

    // Starts afresh with the device read from the project (kind 2, version 0); false with
    // an empty device when it cannot be read.
    bool setDevice(const QString &deviceId);
    // Adds the device's property ("<channel>/<name>/<record>"); a device id given must be
    // the held device's (white space simplified), and without a held device it is taken.
    bool addProperty(const QString &property, const QString &deviceId);
    // Stops at the first property that is not added; true when every one was.
    bool addProperties(const QStringList &properties, const QString &deviceId);
    void device(DataModel::CDeviceRecord &record) const;
    void properties(QList<DataModel::CDevicePropertyRecord> &records) const;

    QString textString() override;
    const QMimeData *mimeData() override;
    void clearData() override;
    bool setXmlData(const QByteArray &data) override;

private:
    // The document; empty without a device, without properties or for kind 0.
    QDomDocument document() const override;

    DataModel::CDeviceRecord m_device;
    QList<DataModel::CDevicePropertyRecord> m_properties;
};

} // namespace P7742::GUI

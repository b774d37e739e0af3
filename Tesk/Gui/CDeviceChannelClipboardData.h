#pragma once

// CDeviceChannelClipboardData: device channels on the clipboard ("DeviceChannel"). No view
// fills it (adding answers false); it reads such documents. The payload owns its records.

#include "DataModel/deviceChannel.h"
#include "Gui/CClipboardData.h"

#include <memory>
#include <vector>

namespace P7742::GUI {

class CDeviceChannelClipboardData : public CClipboardData
{
    Q_OBJECT

public:
    explicit CDeviceChannelClipboardData(Controller::CController *controller, QObject *parent = nullptr);
    ~CDeviceChannelClipboardData() override;

    // Adds nothing.
    bool addDeviceChannel(const QString &id);
    QList<DataModel::CDeviceChannelRecord *> channelList() const;

    QString textString() override { return QString(); }
    const QMimeData *mimeData() override { return &heldData(); }
    void clearData() override;
    bool setXmlData(const QByteArray &data) override;

private:
    QDomDocument document() const override;

    std::vector<std::unique_ptr<DataModel::CDeviceChannelRecord>> m_records;
};

} // namespace P7742::GUI

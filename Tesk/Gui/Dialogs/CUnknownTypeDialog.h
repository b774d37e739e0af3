#pragma once

// CUnknownTypeDialog: one amplifier of an unknown type, or with an unknown or unsupported
// loudspeaker type. Kinds 0 and 1 offer an update check (Yes, No; dismissable); kinds 2 and 3
// force going offline or quitting and cannot be dismissed.

#include "Gui/Dialogs/CDeviceConflictDialog.h"

namespace P7742::GUI::Dialogs::DeviceConflictDialog {

// 0 unknown device type, 1 unknown loudspeaker type (update check offered), 2 unknown
// loudspeaker type that forces Offline, 3 loudspeaker type the firmware does not support.
enum UnknownType : int {
    UT_DeviceType = 0,
    UT_SpeakerType = 1,
    UT_SpeakerTypeOffline = 2,
    UT_SpeakerNotSupported = 3,
};

class CUnknownTypeDialog : public CDialog
{
    Q_OBJECT

public:
    CUnknownTypeDialog(DeviceUniqueId deviceId, int unknownType, QWidget *parent = nullptr);

    int unknownType() const { return m_unknownType; }
    DeviceUniqueId deviceId() const { return m_deviceId; }
    QString messageText() const;

signals:
    void quit();
    void requestOffline(bool offline);
    void requestVersionUpdate(bool update);

public slots:
    // Kinds 0 and 1 close; kinds 2 and 3 stay.
    void reject() override;

protected slots:
    void onDialogButtonBoxClicked(QAbstractButton *button) override;

private:
    bool offersUpdate() const { return m_unknownType == UT_DeviceType || m_unknownType == UT_SpeakerType; }
    void retranslateUi();

    QLabel *m_textLabel = nullptr;        // child
    QPushButton *m_actionButton = nullptr; // child
    QPushButton *m_rejectButton = nullptr; // child
    int m_unknownType;
    DeviceUniqueId m_deviceId;
};

} // namespace P7742::GUI::Dialogs::DeviceConflictDialog

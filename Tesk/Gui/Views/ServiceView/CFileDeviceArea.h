#pragma once
// The service view's "Service file" box: open amplifier properties from a service file, and
// save them when a connected amplifier can give them.

#include "ApplicationMode.h"
#include "DataType.h"
#include "TableId.h"

#include <QSet>
#include <QVariant>
#include <QWidget>

class QPushButton;

namespace quorvel::Gui {
class CTitleWidget;
}

namespace P7742::Controller {
class CController;
}

namespace P7742::GUI::Views {

class CFileDeviceArea : public QWidget
{
    Q_OBJECT

public:
    explicit CFileDeviceArea(QWidget *parent = nullptr);

    QPushButton *openButton() const { return m_btnOpen; }
    QPushButton *saveAsButton() const { return m_btnSaveAs; }

    // Re-evaluates both buttons: off above Configuration; "Save as" only online with at least
    // one connected, answering, firmware-supported amplifier that is not read from a file.
    // Without a changed device every device is read again; with one, only that one (the others
    // are known from their own notices).
    void updateButtonEnableState(const QVariant &changedDevice = QVariant());

    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode);
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode);
    void onViewInUseChanged(bool inUse);
    void onExternalSelectionChanged(const QList<QVariant> &, P7742::GUI::TableId) {}
    void onExternalCurrentTabChanged(P7742::GUI::TableId) {}

    virtual void onDataAboutToBeRemoved(P7742::DataType, const QVariant &, QVariant) {}
    virtual void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra);
    virtual void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra);
    virtual void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra);

private slots:
    void onBtnOpenFileClicked();
    void onBtnSaveAsFileClicked();

private:
    void retranslateUi();
    // Whether the device can be saved to a file (see updateButtonEnableState).
    static bool usableDevice(Controller::CController *controller, const QString &id);
    static Controller::CController *controller();
    // The device read again into the usable set; every device read again.
    void noteDevice(const QString &id);
    void rescanDevices();
    // The buttons from the modes and the usable set.
    void applyButtonState();

    quorvel::Gui::CTitleWidget *m_titleWidget = nullptr; // child
    QPushButton *m_btnOpen = nullptr;                    // child of the title frame
    QPushButton *m_btnSaveAs = nullptr;                  // child of the title frame
    bool m_viewInUse = false;
    // The devices that usableDevice held at their last notice or the last full read: so a
    // notice costs one read, not one per device.
    QSet<QString> m_usableDevices;
};

} // namespace P7742::GUI::Views

#pragma once
// The service view's "Service file" box: open amplifier properties from a service file, and
// save them when a connected amplifier can give them.

#include "ApplicationMode.h"
#include "DataType.h"
#include "TableId.h"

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
    // With a changed device that is such an amplifier, no other needs to be read.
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

    quorvel::Gui::CTitleWidget *m_titleWidget = nullptr; // child
    QPushButton *m_btnOpen = nullptr;                    // child of the title frame
    QPushButton *m_btnSaveAs = nullptr;                  // child of the title frame
    bool m_viewInUse = false;
};

} // namespace P7742::GUI::Views

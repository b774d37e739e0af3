#pragma once

// AGuiInterface: the GUI facade as the controller and its managers see it. The controller
// emits its requests and notifications through these signals, GUI objects feed them through
// the relay slots ("emit" + the signal's name), and the GUI's implementation (CGuiInterface)
// drives the main window and runs the facade's dialogs. Main thread only; every connection
// delivers before the emit returns.

#include "ApplicationMode.h"
#include "DataType.h"
#include "MessageBoxButtons.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace quorvel::CoreLib::DataTypes {
class CKey;
}

namespace P7742::Controller {

class CController;

class AGuiInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(P7742::Controller::CController *controller READ controller WRITE setController)

public:
    using CKey = quorvel::CoreLib::DataTypes::CKey;
    using StandardButtons = GUI::CMessageBoxButtons::StandardButtons;

    // Icon of a message: 0 the application's, 1 information, 2 critical, 3 question,
    // 4 warning, 5 none.
    enum MessageType : int {
        MT_Message = 0,
        MT_Information = 1,
        MT_Critical = 2,
        MT_Question = 3,
        MT_Warning = 4,
        MT_NoIcon = 5,
    };
    Q_ENUM(MessageType)

    // Answer of the interface-error dialog.
    enum IfcErrDialogButton : int {
        IEDB_Ok = 0,      // try to continue
        IEDB_Offline = 1,
    };
    Q_ENUM(IfcErrDialogButton)

    explicit AGuiInterface(QObject *parent = nullptr);
    ~AGuiInterface() override;

    // Set once at start-up; not owned.
    CController *controller() const { return m_controller; }
    void setController(CController *controller) { m_controller = controller; }

    // --- driving the GUI; each does nothing while there is no main window ---
    virtual void activateViewId(quint64 viewId) = 0;
    virtual void activateViewIndex(int index) = 0;
    virtual void refreshViewIcons() = 0;
    // Waits for a usable interface when going Online: true to go on, false to stay Offline
    // in Configuration.
    virtual bool showIntefaceScanDialog(bool show) = 0;
    virtual void showDeviceConflictDialog() = 0;
    virtual void showUnknownTypeDialog(quint16 deviceId, int unknownType) = 0;
    // The application style's colour mode: 1 night, 2 day; 0 without the application's
    // style. Other values are ignored.
    virtual int colorMode() const = 0;
    virtual void setColorMode(int mode) = 0;

public slots:
    // Selection and undo-stack state of the views.
    virtual void clearSelection(const CKey *viewKey) = 0;
    virtual void select(const CKey *viewKey, const CKey *key, bool select = true) = 0;
    virtual void select(const CKey *viewKey, const CKey **keys, int count, bool select = true) = 0;
    virtual void setFocusItem(const CKey *viewKey, const CKey *key) = 0;
    virtual void onCanRedoChanged(bool canRedo) = 0;
    virtual void onCanUndoChanged(bool canUndo) = 0;
    virtual void onCleanChanged(bool clean) = 0;
    virtual void onIndexChanged(int idx) = 0;
    virtual void onRedoTextChanged(QString redoText) = 0;
    virtual void onUndoTextChanged(QString undoText) = 0;

    // Relays.
    void emitDataChanged(P7742::DataType dataType, QVariant id, qulonglong changes, QVariant v);
    void emitDataChanged(P7742::DataType dataType, QVariant id, qulonglong changes);
    void emitDataChanged(P7742::DataType dataType, QVariant id);
    void emitDataAdded(P7742::DataType dataType, QVariant id, QVariant v);
    void emitDataAdded(P7742::DataType dataType, QVariant id);
    void emitDataAboutToBeRemoved(P7742::DataType dataType, QVariant id, QVariant v);
    void emitDataAboutToBeRemoved(P7742::DataType dataType, QVariant id);
    void emitDataRemoved(P7742::DataType dataType, QVariant id, QVariant v);
    void emitDataRemoved(P7742::DataType dataType, QVariant id);
    void emitScanInterfaces();
    void emitRequestInterfaceOpenChange(QString uniqueId, bool open);
    void emitInterfaceScanStarted();
    void emitInterfaceScanFinished();
    void emitSystemInfoRequest(QString &sysInfoString);
    void emitProgressStart();
    void emitProgressUpdate();
    void emitProgressFinish();

signals:
    // Answered by exactly one receiver before the emit returns.
    void displayMessage(QString messageText, QString title,
                        P7742::GUI::CMessageBoxButtons::StandardButtons &buttons,
                        P7742::Controller::AGuiInterface::MessageType type);
    void displayInterfaceError(QString interfaceName, QString errorMessage,
                               P7742::Controller::AGuiInterface::IfcErrDialogButton &clickedButton);
    void displayRemoteItemConflict(QList<quint64> conflictedItemList);
    void displayPasswordRequest();
    void systemInfoRequest(QString &sysInfoString);

    // The controller's fan-out, after every manager. A missing changes is all 64 bits, a
    // missing v an invalid value.
    void dataChanged(P7742::DataType dataType, QVariant id, qulonglong changes, QVariant v);
    void dataAdded(P7742::DataType dataType, QVariant id, QVariant v);
    void dataAboutToBeRemoved(P7742::DataType dataType, QVariant id, QVariant v);
    void dataRemoved(P7742::DataType dataType, QVariant id, QVariant v);
    void appOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode);
    void appOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                              P7742::ApplicationOnlineOperationMode newMode);
    void passwordStateChanged(bool pwEnabled, bool locked);
    void accessServiceMode(bool mode);

    void progressStart();
    void progressUpdate();
    void progressFinish();

    // GUI to controller.
    void requestAppOpModeChange(P7742::ApplicationOperationMode newMode);
    void requestAppOnlineModeChange(P7742::ApplicationOnlineOperationMode newMode);
    void scanInterfaces();
    void requestInterfaceOpenChange(QString uniqueId, bool open);
    void interfaceScanStarted();
    void interfaceScanFinished();

private:
    CController *m_controller = nullptr;
};

} // namespace P7742::Controller

#pragma once

// AGuiInterface: the GUI facade as the controller and its managers see it. The controller
// emits its requests and notifications through these signals, GUI objects feed them through
// the relay slots ("emit" + the signal's name), and the GUI's implementation (CGuiInterface)
// drives the main window and runs the facade's dialogs. Main thread only; every connection
// delivers before the emit returns.

#include "ApplicationMode.h"
#include "CServiceFunctionsActions.h"
#include "CServiceFunctionsCapabilities.h"
#include "DataModel/firmwareRecord.h"
#include "DataType.h"
#include "LoadingState.h"
#include "MessageBoxButtons.h"
#include "TableId.h"
#include "WebUpdateMode.h"
#include "dataTypes/CKey.h"
#include "dataTypes/CRemId.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

namespace P7742::GUI {
class ADetailsViewDefinition;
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

    // For a receiver that takes data notices one at a time: each id of a batch (dataAddedList,
    // dataChangedList) reaches its added or changed slot as its own notice, without an extra
    // value, in the batch's order.
    template<typename Receiver, typename Slot>
    QMetaObject::Connection connectAddedBatchPerId(Receiver *receiver, Slot added)
    {
        return connect(this, &AGuiInterface::dataAddedList, receiver,
                       [receiver, added](P7742::DataType type, const QVariantList &ids) {
                           for (const QVariant &id : ids)
                               (receiver->*added)(type, id, QVariant());
                       });
    }
    template<typename Receiver, typename Slot>
    QMetaObject::Connection connectChangedBatchPerId(Receiver *receiver, Slot changed)
    {
        return connect(this, &AGuiInterface::dataChangedList, receiver,
                       [receiver, changed](P7742::DataType type, const QVariantList &ids, qulonglong changes) {
                           for (const QVariant &id : ids)
                               (receiver->*changed)(type, id, changes, QVariant());
                       });
    }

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

    // The offer of a newer application version (plain texts; version and notice come from
    // the network). The dialog calls now and releaseNotes for its buttons while it runs.
    struct AppUpdateOffer
    {
        QString title;
        QString text;
        QString informativeText;
        QString detailedText; // none when empty
        std::function<void()> now;
        std::function<void()> releaseNotes;
    };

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
    // Adds (removes) count to (from) the device's row of the kind in the device-conflict
    // dialog: 1 one remote id used by several devices, 2 the type differs from the project's,
    // 3 outdated firmware. The dialog exists once shown; the base does nothing.
    virtual void addConflictedDevice(int kind, quint16 deviceId, int count);
    virtual void removeConflictedDevice(int kind, quint16 deviceId, int count);
    virtual void showUnknownTypeDialog(quint16 deviceId, int unknownType) = 0;
    // The application style's colour mode: 1 night, 2 day; 0 without the application's
    // style. Other values are ignored.
    virtual int colorMode() const = 0;
    virtual void setColorMode(int mode) = 0;

    // --- the large-EQ view and the details windows (the remote manager's application
    // commands); the base does nothing ---
    // Opens or activates the large-EQ view of a device-property or group-property key.
    virtual void showLargeEq(const CKey &key, const QString &title);
    virtual void closeLargeEq(const CKey &key);
    // Opens or raises the details window of the definition; id is not used.
    virtual void appendDetailsWidget(const GUI::ADetailsViewDefinition *definition, quint64 id, int windowState);
    virtual void showDetailsWidget(const CKey &key);
    virtual void hideDetailsWidget(const CKey &key);
    virtual void removeDetailsWidget(const GUI::ADetailsViewDefinition *definition);
    virtual void removeDetailsWidget(const CKey &key);
    virtual void setDetailsWidgetInfo(const GUI::ADetailsViewDefinition *definition);
    // The function keys of a remote-control item, asked of the view that holds it (view id
    // 0: found by the item); false without one.
    virtual bool remoteItemFunctionKeys(quint64 itemId, QStringList &keys, quint64 viewId);

    // The requests of the device-settings reader and the snapshot manager: they emit
    // displayRemIdSelectionRequest and displayPropertiesTable.
    void emitDisplayRemIdSelectionRequest(quorvel::CoreLib::DataTypes::CRemId &key,
                                          quorvel::CoreLib::DataTypes::CRemId::RemIdMode mode,
                                          StandardButtons &buttons);
    void emitDisplayPropertiesTable(QString messageText, QString title, StandardButtons &buttons,
                                    MessageType type, QList<CKey> properties);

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
    void emitShowPDF(const QString &path);
    void emitShowHTML(const QString &html);
    void emitPropertyWriteRefused(const QString &propertyKey, const QString &text, const QString &brief = QString());
    // Opens the help page (a page name or a whole help URL) in the help viewer; every
    // dialog's helpRequested comes here.
    void emitHelpRequest(QString content);

    // Web search and firmware files. A web search tells the firmware table first that it
    // runs (table 1); only amplifier firmware has a search of its own.
    void emitWebSearchAll();
    void emitFirmwareWebSearch(P7742::GUI::FirmwareType fwType);
    void onWebSearchFinished();
    // The message is shown as plain text (it comes from the network), then the search ends.
    void onWebSearchError(QString msg);
    void emitDownloadFirmwareNow(P7742::GUI::FirmwareType fwType, QString uniqueId);
    void emitDownloadFirmwareCancel(P7742::GUI::FirmwareType fwType, QString uniqueId);
    void emitClickedInfoButton(P7742::GUI::TableId tableId, QString uniqueId);
    void emitAmplifierFirmwareAdded(P7742::DataModel::CFirmwareRecord r, int amplifierFirmwaresCount);
    void emitAmplifierFirmwareRemoved(QString uniqueId, int amplifierFirmwaresCount);
    void emitWuPrivateNetworkSettings(P7742::Controller::WebUpdate::WebUpdateMode &updateMode,
                                      int &daysBetweenWebSearch);

    // A firmware update run: its control and its dialog talk through these.
    void emitFwUpdateRequestInfo(QStringList &headersTableOfDevices, QList<QStringList> &tableOfDevices,
                                 QString &notice, QString &initError);
    void emitFwUpdateStart();
    void emitFwUpdateCancel();
    void emitFwUpdateRequestUserAnswer(bool continueUpdate);
    void emitFwUpdateGuiTerminated();
    void emitFwUpdateLoggingInfo(QString logString);
    void emitFwUpdateStatusInfo(QString statusStr);
    void emitFwUpdateProgress(int progress);
    void emitFwUpdateProgressReset();
    void emitFwUpdateProgressUnknown();
    void emitFwUpdateRequestUserAction(QString message);
    void emitFwUpdateCancelStateChanged(bool cancelPossible);
    void emitFwUpdateFinished(bool success);

    // Service ports and service functions.
    void emitServicePortRequestInfo(QString portName, bool &success, QList<QPair<QString, QString>> &portInfo);
    void emitServiceFunctionsTerminated();
    void emitServiceFunctionsReqCapabilities(P7742::GUI::CServiceFunctionsCapabilities &capabilities);
    void emitServiceFunctionsReqActions(const P7742::GUI::CServiceFunctionsActions &actionsReq);
    void emitServiceFunctionsResponseActions(const P7742::GUI::CServiceFunctionsActions &actionsResponse,
                                             const QString &errorMsg);

signals:
    // Answered by exactly one receiver before the emit returns.
    void displayMessage(QString messageText, QString title,
                        P7742::GUI::CMessageBoxButtons::StandardButtons &buttons,
                        P7742::Controller::AGuiInterface::MessageType type);
    void displayInterfaceError(QString interfaceName, QString errorMessage,
                               P7742::Controller::AGuiInterface::IfcErrDialogButton &clickedButton);
    void displayRemoteItemConflict(QList<quint64> conflictedItemList);
    void displayRemIdSelectionRequest(quorvel::CoreLib::DataTypes::CRemId &key,
                                      quorvel::CoreLib::DataTypes::CRemId::RemIdMode mode,
                                      P7742::GUI::CMessageBoxButtons::StandardButtons &buttons);
    void displayPropertiesTable(QString messageText, QString title,
                                P7742::GUI::CMessageBoxButtons::StandardButtons &buttons,
                                P7742::Controller::AGuiInterface::MessageType type,
                                QList<quorvel::CoreLib::DataTypes::CKey> properties);
    // File dialogs: path receives the chosen file, unchanged (open) or empty (save as) when
    // cancelled.
    void displayOpenRequest(QString &path, QString fileType, QString filters);
    void displaySaveAsRequest(QString &path, QString fileType, QString filters);
    // The device-conflict dialog: quit asked, dialog closed; device scans asked by the user.
    void deviceConflictQuit();
    void deviceConflictDialogClosed();
    void scanDevices();
    void scanForFirmwareUpdateBrokenDevices();
    // A device scan started or finished (the device manager names ident type 0).
    void deviceScanStarted(int identType);
    void deviceScanFinished(int identType);
    void displayPasswordRequest();
    void systemInfoRequest(QString &sysInfoString);

    // The controller's fan-out, after every manager. A missing changes is all 64 bits, a
    // missing v an invalid value.
    void dataChanged(P7742::DataType dataType, QVariant id, qulonglong changes = ~0ULL, QVariant v = QVariant());
    void dataAdded(P7742::DataType dataType, QVariant id, QVariant v = QVariant());
    void dataAboutToBeRemoved(P7742::DataType dataType, QVariant id, QVariant v = QVariant());
    void dataRemoved(P7742::DataType dataType, QVariant id, QVariant v = QVariant());
    // A batch of records of one type added or changed together (a monitoring pass's device
    // properties), ids in order, instead of one dataAdded or dataChanged (without v) per id: a
    // receiver of those signals takes these as well, looping over ids where it needs each. A
    // batch has at least two ids; one comes as its single notice.
    void dataAddedList(P7742::DataType dataType, QVariantList ids);
    void dataChangedList(P7742::DataType dataType, QVariantList ids, qulonglong changes);
    // The remote item view repositions items (for the properties dock).
    void BeginItemsPositionChange();
    void EndItemsPositionChange();
    void appOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode);
    void appOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                              P7742::ApplicationOnlineOperationMode newMode);
    void passwordStateChanged(bool pwEnabled, bool locked);
    void accessServiceMode(bool mode = false);

    void progressStart();
    void progressUpdate();
    void progressFinish();
    void showPDF(QString path);
    void showHTML(QString html);
    // A device refused a write of the property (the text form of its key); text says so to the
    // user, where the change was made; brief names only the setting and the amplifier, for a
    // line that tells of several refusals at once.
    void propertyWriteRefused(QString propertyKey, QString text, QString brief);

    // Web search and firmware files.
    void webSearchAll();
    void firmwareWebSearch(P7742::GUI::FirmwareType fwType);
    // A search runs (true) or has ended; the facade always names table 1.
    void webSearchFirmwareChanged(P7742::GUI::TableId tableId, bool newState);
    void webSearchFinished();
    void downloadFirmwareNow(P7742::GUI::FirmwareType fwType, QString uniqueId);
    void downloadFirmwareCancel(P7742::GUI::FirmwareType fwType, QString uniqueId);
    void clickedInfoButton(P7742::GUI::TableId tableId, QString uniqueId);
    void amplifierFirmwareAdded(P7742::DataModel::CFirmwareRecord r, int amplifierFirmwaresCount);
    void amplifierFirmwareRemoved(QString uniqueId, int amplifierFirmwaresCount);
    void loadingProgressChanged(P7742::GUI::LoadingState state, P7742::GUI::LoadingType type, QString uniqueId,
                                int param = 0);
    // The main window runs the application-update offer modally.
    void displayApplicationUpdate(const P7742::Controller::AGuiInterface::AppUpdateOffer &offer);
    // The main window asks whether to save the modified project: Yes, No or Cancel in
    // answer (left as it is without a main window).
    void saveModifiedProjectRequest(P7742::GUI::CMessageBoxButtons::StandardButtons &answer);
    // Answered by reference by the main window.
    void wuPrivateNetworkSettings(P7742::Controller::WebUpdate::WebUpdateMode &updateMode,
                                  int &daysBetweenWebSearch);

    // Firmware update run, control to dialog.
    void fwUpdateLoggingInfo(QString logString);
    void fwUpdateStatusInfo(QString statusStr);
    void fwUpdateProgress(int progress);
    void fwUpdateProgressReset();
    void fwUpdateProgressUnknown();
    void fwUpdateRequestUserAction(QString message);
    void fwUpdateCancelStateChanged(bool cancelPossible);
    void fwUpdateFinished(bool success);
    // Dialog to control; fwUpdateRequestInfo is answered by reference.
    void fwUpdateStart();
    void fwUpdateCancel();
    void fwUpdateRequestUserAnswer(bool continueUpdate);
    void fwUpdateRequestInfo(QStringList &headersTableOfDevices, QList<QStringList> &tableOfDevices,
                             QString &notice, QString &initError);
    void fwUpdateGuiTerminated();

    // Service ports and service functions; servicePortRequestInfo is answered by reference.
    void servicePortRequestInfo(QString portName, bool &success, QList<QPair<QString, QString>> &portInfo);
    void serviceFunctionsTerminated();
    // A service run, dialog to control: the capability set is answered by reference; each
    // action request is answered with serviceFunctionsResponseActions.
    void serviceFunctionsReqCapabilities(P7742::GUI::CServiceFunctionsCapabilities &capabilities);
    void serviceFunctionsReqActions(const P7742::GUI::CServiceFunctionsActions &actionsReq);
    void serviceFunctionsResponseActions(const P7742::GUI::CServiceFunctionsActions &actionsResponse,
                                         const QString &errorMsg);

    // GUI to controller.
    void requestAppOpModeChange(P7742::ApplicationOperationMode newMode);
    void requestAppOnlineModeChange(P7742::ApplicationOnlineOperationMode newMode);
    void scanInterfaces();
    void requestInterfaceOpenChange(QString uniqueId, bool open);
    void interfaceScanStarted();
    void interfaceScanFinished();

    // --- group-tree moves, device scans and the automatic device scan ---
public:
    // The selected remote-control items of a user view, in the view's order; none while
    // the GUI does not show the view (the base shows no views).
    virtual QList<quint64> selectedRemoteItems(quint64 viewId) const;

public slots:
    void emitDataAboutToBeMoved(qulonglong id, qulonglong oldParentId, qulonglong destParentId);
    void emitDataMoved(qulonglong id, qulonglong oldParentId, qulonglong destParentId);
    void emitScanDevices();
    void emitScanForFirmwareUpdateBrokenDevices();
    void emitDeviceScanStarted(int identType);
    void emitDeviceScanFinished(int identType);
    void emitAutoScanDevicesChanged(bool set);
    void emitAutoScanDevicesChanged();

signals:
    // A group-tree node moves from one parent to another (the group tree view tells its
    // model).
    void dataAboutToBeMoved(qulonglong id, qulonglong oldParentId, qulonglong destParentId);
    void dataMoved(qulonglong id, qulonglong oldParentId, qulonglong destParentId);
    // Declared with its relays; nothing emits or receives it.
    void autoScanDevicesChanged(bool set = false);

private:
    CController *m_controller = nullptr;
};

} // namespace P7742::Controller

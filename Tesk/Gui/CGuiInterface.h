#pragma once

// CGuiInterface: the GUI facade. It drives the main window for the controller (each call
// does nothing while there is none), runs the facade's three dialogs through a replaceable
// runner and keeps their rules: one dialog of each kind at a time, unknown-type requests of
// kinds 0 and 1 dropped under "-NoNagScreens".

#include "Controller/AGuiInterface.h"
#include "DataGroup.h"
#include "Gui/AGuiDialogRunner.h"
#include "LoadingState.h"
#include "TableId.h"

#include <memory>

namespace P7742::GUI {

class CCentralWidget;
namespace Views {
class AViewBase;
}

// The data group a table shows: 1 firmware files (3), 4 amplifier properties (5), 5, 6 and 7
// amplifiers (0), 32 interface properties (6), 35 interfaces (2); any other -1.
Controller::DataGroup tableIdToDataGroup(TableId tableId);

class CGuiInterface : public Controller::AGuiInterface
{
    Q_OBJECT

public:
    // The kinds of the unknown-type dialog.
    enum UnknownType : int {
        UT_UnknownDeviceType = 0,
        UT_UnknownSpeakerType = 1,
        UT_UnknownSpeakerTypeOffline = 2,
        UT_SpeakerNotSupportedOffline = 3,
    };

    // Starts with the headless runner.
    explicit CGuiInterface(QObject *parent = nullptr);
    ~CGuiInterface() override;

    // Replaces the dialog runner (never null: null restores the headless one).
    void setDialogRunner(std::unique_ptr<AGuiDialogRunner> runner);
    AGuiDialogRunner *dialogRunner() const { return m_runner.get(); }

    // --- driving the main window's central widget; nothing while there is none ---
    void activateViewId(quint64 viewId) override;
    void activateViewIndex(int index) override;
    // New preview icons of every remote and large-EQ view.
    void refreshViewIcons() override;
    void showLargeEq(const CKey &key, const QString &title) override;
    void closeLargeEq(const CKey &key) override;
    bool remoteItemFunctionKeys(quint64 itemId, QStringList &keys, quint64 viewId) override;
    // The main window's details-window manager; the window is the details windows' parent.
    void appendDetailsWidget(const ADetailsViewDefinition *definition, quint64 id, int windowState) override;
    void showDetailsWidget(const CKey &key) override;
    void hideDetailsWidget(const CKey &key) override;
    void removeDetailsWidget(const ADetailsViewDefinition *definition) override;
    void removeDetailsWidget(const CKey &key) override;
    void setDetailsWidgetInfo(const ADetailsViewDefinition *definition) override;
    // The central widget's view of a view key; none for a null key, an invalid one or one
    // of another kind.
    Views::AViewBase *view(const CKey *viewKey) const;
    // The main window's central widget; null while there is none.
    CCentralWidget *centralWidget() const;
    // True at once while the dialog is open already.
    bool showIntefaceScanDialog(bool show) override;
    void showDeviceConflictDialog() override;
    // Rows of the device-conflict dialog, through the runner; a count of 0 or less changes
    // nothing.
    void addConflictedDevice(int kind, quint16 deviceId, int count) override;
    void removeConflictedDevice(int kind, quint16 deviceId, int count) override;
    void showUnknownTypeDialog(quint16 deviceId, int unknownType) override;
    int colorMode() const override;

    // --- GUI code asks the controller; each names the asking table. A table an operation
    // does not serve is logged and answered with false ---
    // The ids of the table's rows: firmware files (1), channels (17), interfaces (35),
    // service ports (37); for 4 and 32 the property records of the device whose key text
    // key holds. ids is untouched for any other table.
    bool listRecordIdentifiers(TableId tableId, QStringList &ids, const QVariant &key) const;
    // Writes a cell: 4 as a property, 5, 6, 7 (amplifiers), 17 (channels), 32 and 35 as a
    // table value. Virtual: the record models' suites record what their edits hand in.
    virtual bool setData(TableId tableId, const QString &id, int column, const QVariant &value);
    // The table's default sort column; the order is always ascending.
    int columnSort(TableId tableId, Qt::SortOrder &order) const;
    // Amplifiers (7), interface boxes (35) and service ports (37).
    bool deviceFirmwareUpdate(TableId tableId, const QStringList &deviceIds, const QStringList &firmwareIds);
    bool firmwareUpdatePossible(TableId tableId, const QStringList &deviceIds, const QStringList &firmwareIds);
    // Amplifiers (7) and service ports (37).
    void serviceFunctionsRequest(TableId tableId, const QStringList &deviceIds);
    // The firmware control's record of that name and type; null while the application has
    // no firmware control.
    DataModel::CFirmwareRecord *firmwareRecord(const QString &name, FirmwareType type) const;
    // Whether the selected access level is Service or Developer.
    bool getAccessServiceMode() const;
    // Only 1 (night) and 2 (day): an application style of the other mode is replaced by a
    // new one of this mode.
    void setColorMode(int mode) override;

public slots:
    // The active view's updateViewActions.
    void updateActionsOfActiveView();
    void clearSelection(const CKey *viewKey) override;
    void select(const CKey *viewKey, const CKey *key, bool select = true) override;
    void select(const CKey *viewKey, const CKey **keys, int count, bool select = true) override;
    void setFocusItem(const CKey *viewKey, const CKey *key) override;
    void onCanRedoChanged(bool canRedo) override;
    void onCanUndoChanged(bool canUndo) override;
    void onCleanChanged(bool clean) override;
    void onIndexChanged(int idx) override;
    void onRedoTextChanged(QString redoText) override;
    void onUndoTextChanged(QString undoText) override;

private:
    // The data group through which a firmware or service request of the table goes; -1 for a
    // table that has none (logged with what).
    static Controller::DataGroup firmwareGroup(TableId tableId, bool serviceFunctions, const char *what);

    std::unique_ptr<AGuiDialogRunner> m_runner;
    bool m_interfaceScanDialogOpen = false;
    bool m_deviceConflictDialogOpen = false;
    bool m_unknownTypeDialogOpen = false;
};

} // namespace P7742::GUI

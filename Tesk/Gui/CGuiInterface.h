#pragma once

// CGuiInterface: the GUI facade. It drives the main window for the controller (each call
// does nothing while there is none), runs the facade's three dialogs through a replaceable
// runner and keeps their rules: one dialog of each kind at a time, unknown-type requests of
// kinds 0 and 1 dropped under "-NoNagScreens".

#include "Controller/AGuiInterface.h"
#include "Gui/AGuiDialogRunner.h"

#include <memory>

namespace P7742::GUI {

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

    void activateViewId(quint64 viewId) override;
    void activateViewIndex(int index) override;
    void refreshViewIcons() override;
    // True at once while the dialog is open already.
    bool showIntefaceScanDialog(bool show) override;
    void showDeviceConflictDialog() override;
    void showUnknownTypeDialog(quint16 deviceId, int unknownType) override;
    int colorMode() const override;
    // Only 1 (night) and 2 (day): an application style of the other mode is replaced by a
    // new one of this mode.
    void setColorMode(int mode) override;

public slots:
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

signals:
    void deviceConflictDialogClosed();

private:
    // The main window's slot of that name, when a main window exists.
    void callMainWindow(const char *method, QGenericArgument argument = QGenericArgument());

    std::unique_ptr<AGuiDialogRunner> m_runner;
    bool m_interfaceScanDialogOpen = false;
    bool m_deviceConflictDialogOpen = false;
    bool m_unknownTypeDialogOpen = false;
};

} // namespace P7742::GUI

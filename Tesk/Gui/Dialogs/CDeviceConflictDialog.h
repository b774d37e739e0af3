#pragma once

// CDeviceConflictDialog: the amplifiers in conflict (the same remote id, a type that differs
// from the project, outdated firmware), one row per conflict and device, added and removed
// while it is open; it closes itself when the last row goes. Wink identifies the selected
// rows' amplifiers; Go offline and Quit are reported as signals. Escape, Quit and the close
// box never end it by themselves.

#include "Gui/Dialogs/CDialog.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace P7742::GUI::Dialogs::DeviceConflictDialog {

// 1 the remote id is used several times, 2 the device type differs from the project, 3 the
// firmware is outdated.
enum DeviceConflictType : int {
    DCT_RemId = 1,
    DCT_DeviceType = 2,
    DCT_Firmware = 3,
};

using DeviceUniqueId = quint16;

class CDeviceConflictDialog : public CDialog
{
    Q_OBJECT

public:
    explicit CDeviceConflictDialog(QWidget *parent = nullptr);

    // Nothing for a count of 0 or less. Rows stay sorted by the remote id's text; the first
    // row of an empty table is selected. Removing the last row accepts the dialog.
    void addConflictedDevice(int type, DeviceUniqueId id, int count);
    void removeConflictedDevice(int type, DeviceUniqueId id, int count);
    // The first row of (type, id); -1 when none.
    int rowOfDeviceId(int type, DeviceUniqueId id) const;
    // "<type> <device id> <count>" per row, top to bottom.
    QStringList rows() const;

signals:
    void quit();
    void requestOffline(bool offline);

public slots:
    // Does nothing: the dialog ends only through accept().
    void reject() override;
    // Winks every amplifier with a selected row's remote id.
    void onWink(bool checked = false);
    void onItemSelectionChanged();

protected slots:
    // Go offline emits requestOffline(true), Quit emits quit(); then the base's handling.
    void onDialogButtonBoxClicked(QAbstractButton *button) override;

private:
    void setupUi();
    void retranslateUi();
    void showCount();
    void setCount(int row, int type, int count);

    QLabel *m_countLabel = nullptr;       // child
    QPushButton *m_winkButton = nullptr;  // child
    QTableWidget *m_table = nullptr;      // child
    QLabel *m_hintLabel = nullptr;        // child
    QPushButton *m_quitButton = nullptr;  // child
    QPushButton *m_offlineButton = nullptr; // child
    QPushButton *m_helpButton = nullptr;  // child
};

} // namespace P7742::GUI::Dialogs::DeviceConflictDialog

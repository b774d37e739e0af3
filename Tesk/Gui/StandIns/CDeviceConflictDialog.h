#pragma once

// Stand-in for the device-conflict dialog (Dialogs issue): the rows of conflicts by kind and
// device with their counts, the buttons Quit, Go offline and Help and the dialog's signals.
// The Dialogs issue replaces it with the real dialog (table, wink, texts).

#include "Gui/Dialogs/CDialog.h"

#include <QList>

class QListWidget;

namespace P7742::GUI::Dialogs {

class CDeviceConflictDialog : public CDialog
{
    Q_OBJECT

public:
    explicit CDeviceConflictDialog(QWidget *parent = nullptr);

    // Nothing for a count of 0 or less. Removing the last row accepts (closes) the dialog.
    void addConflictedDevice(int type, quint16 deviceId, int count);
    void removeConflictedDevice(int type, quint16 deviceId, int count);
    // "<type> <device> <count>" per row, in order.
    QStringList rows() const;

signals:
    void quit();
    void requestOffline(bool offline);

protected slots:
    void onDialogButtonBoxClicked(QAbstractButton *button) override;

private:
    struct Row
    {
        int type;
        quint16 deviceId;
        int count;
    };
    int rowOf(int type, quint16 deviceId) const;
    void showRows();

    QList<Row> m_rows;
    QListWidget *m_list = nullptr; // child
    QAbstractButton *m_quit = nullptr;
    QAbstractButton *m_offline = nullptr;
};

} // namespace P7742::GUI::Dialogs

#pragma once

// Stand-in for the unknown device or loudspeaker type dialog (Dialogs issue): kinds 0 and 1
// offer an update check ("Yes", "No"), kinds 2 and 3 going offline ("Go Offline",
// "Quit %1"). The Dialogs issue replaces it with the real dialog (texts, icon, tool tips).

#include "Gui/Dialogs/CDialog.h"

namespace P7742::GUI::Dialogs {

class CUnknownTypeDialog : public CDialog
{
    Q_OBJECT

public:
    CUnknownTypeDialog(quint16 deviceId, int unknownType, QWidget *parent = nullptr);

    int unknownType() const { return m_unknownType; }
    quint16 deviceId() const { return m_deviceId; }

signals:
    void quit();
    void requestOffline(bool offline);
    void requestVersionUpdate(bool update);

protected slots:
    void onDialogButtonBoxClicked(QAbstractButton *button) override;

private:
    QAbstractButton *m_actionButton = nullptr;
    QAbstractButton *m_rejectButton = nullptr;
    int m_unknownType;
    quint16 m_deviceId;
};

} // namespace P7742::GUI::Dialogs

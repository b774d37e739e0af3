#pragma once

// CAmplifierPresetSaveDialog: the current settings are stored to a preset slot: the dialog
// shows the slot and asks for the preset's name (the device name rules). The caller's string
// holds the proposed name on entry and the entered one after Store.

#include "Gui/Dialogs/CDialog.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace P7742::GUI {
class CDeviceStringValidator;
}

namespace P7742::GUI::Dialogs::AmplifierPresetDialogs {

class CAmplifierPresetSaveDialog : public CDialog
{
    Q_OBJECT

public:
    CAmplifierPresetSaveDialog(const QString &slotName, QString *name, QWidget *parent = nullptr);
    ~CAmplifierPresetSaveDialog() override;

protected slots:
    // Store writes the name field into the caller's string; then the base by role.
    void onDialogButtonBoxClicked(QAbstractButton *button) override;

private:
    void setupDialog();

    QVBoxLayout *m_contentLayout = nullptr;
    QPushButton *m_acceptButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_helpButton = nullptr;
    QString *m_result = nullptr; // the caller's
    CDeviceStringValidator *m_validator = nullptr; // child of the name field
    QHBoxLayout *m_editLayout = nullptr;
    QVBoxLayout *m_labelLayout = nullptr;
    QVBoxLayout *m_fieldLayout = nullptr;
    QLineEdit *m_slotEdit = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QLabel *m_slotLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QMetaObject::Connection m_helpConnection;
};

} // namespace P7742::GUI::Dialogs::AmplifierPresetDialogs

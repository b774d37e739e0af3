#pragma once

// CAmplifierPresetBackupDialog: before an AmpPreset is recalled, the current settings are
// stored to a backup slot: the dialog shows the preset to be recalled and asks for the slot.
// The chosen slot's text goes into the caller's string (read only after Accepted).

#include "Gui/Dialogs/CDialog.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace P7742::GUI::Dialogs::AmplifierPresetDialogs {

class CAmplifierPresetBackupDialog : public CDialog
{
    Q_OBJECT

public:
    // result: the caller's, holding the first slot from the start.
    CAmplifierPresetBackupDialog(const QString &presetName, const QStringList &backupSlots, QString *result,
                                 QWidget *parent = nullptr);
    ~CAmplifierPresetBackupDialog() override;

private slots:
    void on_slotButton_clicked();

private:
    void setupDialog();
    void addButtons(const QStringList &backupSlots);

    QVBoxLayout *m_contentLayout = nullptr;
    QPushButton *m_acceptButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_helpButton = nullptr;
    QGridLayout *m_slotLayout = nullptr;
    QHBoxLayout *m_presetLayout = nullptr;
    QLabel *m_slotLabel = nullptr;
    QLabel *m_presetLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QString *m_result = nullptr; // the caller's
    QLineEdit *m_presetEdit = nullptr;
    QMetaObject::Connection m_helpConnection;
};

} // namespace P7742::GUI::Dialogs::AmplifierPresetDialogs

#pragma once

// CDialogOpener: the application's dialog opener: each function runs the real dialog
// modally to its end and returns how it ended. main() installs it as the current opener.

#include "Gui/ADialogOpener.h"

namespace P7742::GUI::Dialogs {

class CDialogOpener final : public ADialogOpener
{
public:
    int openServiceFunctions(QWidget *parent) override;
    int openServicePortInfo(const QString &port, QWidget *parent) override;
    int openAmplifierPresetSave(const QString &slotName, QString &presetName, QWidget *parent) override;
    int openAmplifierPresetBackup(const QString &slotName, const QStringList &backupSlots, QString &chosen,
                                  QWidget *parent) override;
    int openFirmwareUpdate(QWidget *parent) override;
};

} // namespace P7742::GUI::Dialogs

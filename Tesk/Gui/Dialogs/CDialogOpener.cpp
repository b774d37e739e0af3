#include "Gui/Dialogs/CDialogOpener.h"

#include "Gui/Dialogs/CAmplifierPresetBackupDialog.h"
#include "Gui/Dialogs/CAmplifierPresetSaveDialog.h"
#include "Gui/Dialogs/CFirmwareUpdateDialog.h"
#include "Gui/Dialogs/CServiceFunctionsDialog.h"
#include "Gui/Dialogs/CServicePortInfoDialog.h"

#include <QStringList>

namespace P7742::GUI::Dialogs {

int CDialogOpener::openServiceFunctions(QWidget *parent)
{
    ServiceFunctionsDialog::CServiceFunctionsDialog dialog(parent);
    return dialog.exec();
}

int CDialogOpener::openServicePortInfo(const QString &port, QWidget *parent)
{
    CServicePortInfoDialog dialog(port, parent);
    return dialog.exec();
}

int CDialogOpener::openAmplifierPresetSave(const QString &slotName, QString &presetName, QWidget *parent)
{
    AmplifierPresetDialogs::CAmplifierPresetSaveDialog dialog(slotName, &presetName, parent);
    return dialog.exec();
}

int CDialogOpener::openAmplifierPresetBackup(const QString &slotName, const QStringList &backupSlots,
                                             QString &chosen, QWidget *parent)
{
    AmplifierPresetDialogs::CAmplifierPresetBackupDialog dialog(slotName, backupSlots, &chosen, parent);
    return dialog.exec();
}

int CDialogOpener::openFirmwareUpdate(QWidget *parent)
{
    CFirmwareUpdateDialog dialog(parent);
    return dialog.exec();
}

} // namespace P7742::GUI::Dialogs

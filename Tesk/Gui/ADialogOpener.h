#pragma once

// ADialogOpener: how tab pages open their modal dialogs. One function per dialog, each
// running the dialog to its end and returning its answer (a QDialog::DialogCode). The
// process holds one current opener; until the dialogs are installed it is a default that
// opens nothing and answers QDialog::Rejected. Tests install a fake that records the calls.

#include <QtGlobal>

class QString;
class QStringList;
class QWidget;

namespace P7742::GUI {

class ADialogOpener
{
public:
    virtual ~ADialogOpener();

    // The service functions of the amplifier asked for just before through
    // CGuiInterface::serviceFunctionsRequest, modal on parent.
    virtual int openServiceFunctions(QWidget *parent) = 0;
    // The information on the serial service port (its port name), modal on parent.
    virtual int openServicePortInfo(const QString &port, QWidget *parent) = 0;
    // Stores the current settings into an amplifier preset slot (its name slotName): the
    // preset's name, proposed in presetName and replaced by the entered one.
    virtual int openAmplifierPresetSave(const QString &slotName, QString &presetName, QWidget *parent) = 0;
    // Chooses the backup slot (one of backupSlots, into chosen) before slotName is recalled.
    virtual int openAmplifierPresetBackup(const QString &slotName, const QStringList &backupSlots, QString &chosen,
                                          QWidget *parent) = 0;
    // Follows the firmware update just started through CGuiInterface::deviceFirmwareUpdate.
    virtual int openFirmwareUpdate(QWidget *parent) = 0;

    // The opener in use; never null.
    static ADialogOpener &current();
    // Makes opener the current one (not owned; it must outlive its use); null restores the
    // default. Returns the opener it replaces (null for the default).
    static ADialogOpener *setCurrent(ADialogOpener *opener);
};

} // namespace P7742::GUI

// The process-wide current opener and the default that opens nothing.
#include "ADialogOpener.h"

#include <QDialog>

namespace P7742::GUI {

namespace {

class CRejectingDialogOpener final : public ADialogOpener
{
public:
    int openServiceFunctions(QWidget *) override { return QDialog::Rejected; }
    int openServicePortInfo(const QString &, QWidget *) override { return QDialog::Rejected; }
    int openFirmwareUpdate(QWidget *) override { return QDialog::Rejected; }
    int openAmplifierPresetSave(const QString &, QString &, QWidget *) override { return QDialog::Rejected; }
    int openAmplifierPresetBackup(const QString &, const QStringList &, QString &, QWidget *) override
    {
        return QDialog::Rejected;
    }
};

CRejectingDialogOpener &rejectingOpener()
{
    static CRejectingDialogOpener opener;
    return opener;
}

ADialogOpener *&installedOpener()
{
    static ADialogOpener *opener = nullptr;
    return opener;
}

} // namespace

ADialogOpener::~ADialogOpener() = default;

ADialogOpener &ADialogOpener::current()
{
    ADialogOpener *opener = installedOpener();
    return opener ? *opener : rejectingOpener();
}

ADialogOpener *ADialogOpener::setCurrent(ADialogOpener *opener)
{
    ADialogOpener *previous = installedOpener();
    installedOpener() = opener;
    return previous;
}

} // namespace P7742::GUI

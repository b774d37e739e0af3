#include "Gui/StandIns/CUnknownTypeDialog.h"

#include <QCoreApplication>
#include <QPushButton>

namespace P7742::GUI::Dialogs {

namespace {

// Kinds 0 and 1 offer an update check.
bool offersUpdate(int kind)
{
    return kind == 0 || kind == 1;
}

} // namespace

CUnknownTypeDialog::CUnknownTypeDialog(quint16 deviceId, int unknownType, QWidget *parent)
    : CDialog(460, 200, true, parent)
    , m_unknownType(unknownType)
    , m_deviceId(deviceId)
{
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(unknownType == 0 ? tr("Unsupported device found") : tr("Unsupported loudspeaker type found"));
    const QString app = QCoreApplication::applicationName();
    m_actionButton = new QPushButton(offersUpdate(unknownType) ? tr("Yes") : tr("Go Offline"), this);
    m_rejectButton = new QPushButton(offersUpdate(unknownType) ? tr("No") : tr("Quit %1").arg(app), this);
    addButton(m_actionButton, QDialogButtonBox::ActionRole);
    addButton(m_rejectButton, QDialogButtonBox::RejectRole);
}

void CUnknownTypeDialog::onDialogButtonBoxClicked(QAbstractButton *button)
{
    if (button == m_actionButton) {
        if (offersUpdate(m_unknownType))
            emit requestVersionUpdate(true);
        else
            emit requestOffline(true);
    } else if (button == m_rejectButton && !offersUpdate(m_unknownType)) {
        emit quit();
    }
    CDialog::onDialogButtonBoxClicked(button);
}

} // namespace P7742::GUI::Dialogs

#include "Gui/Dialogs/CUnknownTypeDialog.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/device.h"
#include "Gui/Dialogs/DialogSupport.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace P7742::GUI::Dialogs::DeviceConflictDialog {

CUnknownTypeDialog::CUnknownTypeDialog(DeviceUniqueId deviceId, int unknownType, QWidget *parent)
    : CDialog(460, 200, true, parent)
    , m_unknownType(unknownType)
    , m_deviceId(deviceId)
{
    setWindowModality(Qt::ApplicationModal);
    auto *icon = new QLabel(this);
    icon->setPixmap(
        DialogSupport::statusPixmap(QStringLiteral(":/quorvel/icons/images/ic_status_warning_32x32.png"), 32));
    m_textLabel = new QLabel(this);
    m_textLabel->setWordWrap(true);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(icon);
    row->addWidget(m_textLabel, 1); // the text takes the width, not a gap after the icon
    row->setContentsMargins(0, 0, 0, 0);
    setLayout(row);

    m_actionButton = new QPushButton(this);
    m_actionButton->setDefault(true);
    m_rejectButton = new QPushButton(this);
    addButton(m_actionButton, QDialogButtonBox::ActionRole);
    addButton(m_rejectButton, QDialogButtonBox::RejectRole);
    retranslateUi();
}

QString CUnknownTypeDialog::messageText() const
{
    return m_textLabel->text();
}

void CUnknownTypeDialog::retranslateUi()
{
    const QString app = QCoreApplication::applicationName();
    QString id;
    DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_RemId);
    record.setDeviceId(m_deviceId);
    Controller::AController *controller = CApplication::controller();
    if (controller != nullptr && controller->getRecord(&record))
        id = record.remId().toString();

    switch (m_unknownType) {
    case UT_DeviceType:
        setWindowTitle(tr("Unsupported device found"));
        m_textLabel->setText(tr("At least one unknown device type has been found.\nYour current version of %1 does not "
                                "support device %2.\nCheck for a new version of %1?")
                                 .arg(app, id));
        break;
    case UT_SpeakerType:
        setWindowTitle(tr("Unsupported loudspeaker type found"));
        m_textLabel->setText(tr("An unknown type of loudspeaker has been found in device %1.\nYour current version of %2 "
                                "does not support this loudspeaker type.\nCheck for a new version of %2?")
                                 .arg(id, app));
        break;
    case UT_SpeakerTypeOffline:
        setWindowTitle(tr("Unsupported loudspeaker type found"));
        m_textLabel->setText(tr("An unknown type of loudspeaker has been found in device %1.\nYour current version of %2 "
                                "does not support this loudspeaker type and must be switched to Offline.\nPlease check "
                                "for a new version of %2.")
                                 .arg(id, app));
        break;
    default:
        setWindowTitle(tr("Unsupported loudspeaker type found"));
        m_textLabel->setText(tr("An unsupported loudspeaker type has been found in device %1.\nThe firmware version of the "
                                "device does not support this loudspeaker type. \n%2 must be switched to Offline to "
                                "continue.\nPlease update %1 to the latest firmware.\n\nTo update your firmware, go to "
                                "the Service view of %2 without loading a project.")
                                 .arg(id, app));
        break;
    }
    if (offersUpdate()) {
        m_actionButton->setText(tr("Yes"));
        m_actionButton->setToolTip(tr("Start a check for %1 and \nfirmware updates.").arg(app));
        m_rejectButton->setText(tr("No"));
        m_rejectButton->setToolTip(
            tr("Do not check for updates now. Unknown devices and loudspeakers will remain unusable."));
    } else {
        m_actionButton->setText(tr("Go Offline"));
        m_actionButton->setToolTip(tr("Switch %1 to Offline mode.").arg(app));
        m_rejectButton->setText(tr("Quit %1").arg(app));
        m_rejectButton->setToolTip(tr("Close this dialog and quit %1.").arg(app));
    }
    m_textLabel->adjustSize();
}

void CUnknownTypeDialog::reject()
{
    if (offersUpdate())
        QDialog::reject();
}

void CUnknownTypeDialog::onDialogButtonBoxClicked(QAbstractButton *button)
{
    const QDialogButtonBox::ButtonRole role = buttonRole(button);
    if (offersUpdate()) {
        if (role == QDialogButtonBox::ActionRole)
            emit requestVersionUpdate(true);
    } else if (role == QDialogButtonBox::ActionRole) {
        emit requestOffline(true);
    } else if (role == QDialogButtonBox::RejectRole) {
        emit quit();
    }
    CDialog::onDialogButtonBoxClicked(button);
}

} // namespace P7742::GUI::Dialogs::DeviceConflictDialog

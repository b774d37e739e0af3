#include "Gui/Dialogs/CRemIdSelectionDialog.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/device.h"
#include "Gui/CRemIdSpinBox.h"
#include "Gui/Dialogs/CDialogButtonBox.h"
#include "dataTypes/CKey.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace P7742::GUI::Dialogs {

CRemIdSelectionDialog::CRemIdSelectionDialog(const CRemId &remId, CRemId::RemIdMode mode, QWidget *parent)
    : CMessageBox(QString(), QString(), Information, Ok | Ignore, parent)
{
    createBlockedIdsList();
    setupRemIdSelection(remId);
    setMode(mode);
    setRemId(remId);
}

CRemIdSelectionDialog::CRemIdSelectionDialog(QWidget *parent)
    : CMessageBox(QString(), QString(), Information, Ok | Ignore, parent)
{
    createBlockedIdsList();
    setupRemIdSelection(CRemId(CRemId::InvalidId));
}

void CRemIdSelectionDialog::createBlockedIdsList()
{
    m_blockedIds.clear();
    Controller::AController *controller = CApplication::controller();
    QList<quorvel::CoreLib::DataTypes::CKey> keys;
    if (controller == nullptr || !controller->listValueRecordIdentifiers(Controller::DG_Device, keys))
        return;
    for (const quorvel::CoreLib::DataTypes::CKey &key : keys) {
        DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_RemId);
        record.setDeviceId(key.deviceId());
        if (controller->getRecord(&record) && record.remId().isValidId())
            m_blockedIds.insert(record.remId().id());
    }
}

void CRemIdSelectionDialog::setupRemIdSelection(const CRemId &remId)
{
    setMessageText(tr("Cannot add device %1.\nDevice already available in %2.\n\nUsing the same remote ID twice is "
                      "not permitted. Specify a different remote ID for the device and select OK or choose Ignore "
                      "to skip loading device.")
                       .arg(remId.toString(), QCoreApplication::applicationName()));
    setMessageTitle(tr("Device already in use"));
    if (m_spinBox != nullptr)
        return;
    m_spinBox = new CRemIdSpinBox(this);
    connect(m_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &CRemIdSelectionDialog::onSpinValueChanged);
    m_label = new QLabel(tr("Replace remote ID %1 by ").arg(remId.toString()), this);
    auto *row = new QHBoxLayout;
    row->addWidget(m_label, 0);
    row->addWidget(m_spinBox, 0);
    addLayout(row);
}

void CRemIdSelectionDialog::setMode(CRemId::RemIdMode mode)
{
    m_mode = mode;
    m_spinBox->setRemIdRangeByMode(mode);
}

void CRemIdSelectionDialog::setRemId(const CRemId &remId)
{
    const int before = m_spinBox->value();
    m_spinBox->setValue(remId.id());
    if (m_spinBox->value() == before)
        onSpinValueChanged(before);
}

void CRemIdSelectionDialog::remId(CRemId &remId) const
{
    if (m_spinBox != nullptr)
        remId = m_spinBox->getCurrentRemId();
}

CRemIdSelectionDialog::CRemId CRemIdSelectionDialog::findFree(const CRemId &id, bool upward) const
{
    CRemId candidate = id;
    for (;;) {
        const CRemId next = upward ? m_spinBox->calcRemIdAfterStepUp(candidate, 1)
                                   : m_spinBox->calcRemIdAfterStepDown(candidate, 1);
        if (next == candidate)
            return CRemId(CRemId::InvalidId);
        candidate = next;
        if (!isBlocked(candidate))
            return candidate;
    }
}

void CRemIdSelectionDialog::onSpinValueChanged(int)
{
    const CRemId current = m_spinBox->getCurrentRemId();
    if (!isBlocked(current)) {
        setOkEnabled(true);
        return;
    }
    CRemId free = findFree(current, true);
    if (!free.isValidId())
        free = findFree(current, false);
    if (!free.isValidId()) {
        setOkEnabled(false);
        return;
    }
    // The search has found the value: no second round through valueChanged.
    const QSignalBlocker blocker(m_spinBox);
    m_spinBox->setValue(free.id());
    setOkEnabled(true);
}

void CRemIdSelectionDialog::setOkEnabled(bool enabled)
{
    for (QAbstractButton *button : buttonBox()->buttons()) {
        auto *push = qobject_cast<QPushButton *>(button);
        if (push != nullptr && findStandardButton(push) == Ok)
            push->setEnabled(enabled);
    }
}

} // namespace P7742::GUI::Dialogs

#include "Gui/Dialogs/CDeviceConflictDialog.h"

#include "Gui/Dialogs/DialogSupport.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "DataModel/device.h"
#include "Gui/CTabItemDelegate.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace P7742::GUI::Dialogs::DeviceConflictDialog {

namespace {

enum ConflictColumn { CC_Conflict = 0, CC_Id = 1, CC_Comment = 2 };

QString conflictName(int type)
{
    switch (type) {
    case DCT_RemId:
        return CDeviceConflictDialog::tr("ID");
    case DCT_DeviceType:
        return CDeviceConflictDialog::tr("Type");
    case DCT_Firmware:
        return CDeviceConflictDialog::tr("Version");
    default:
        return QString();
    }
}

QString conflictComment(int type, int count)
{
    switch (type) {
    case DCT_RemId:
        return CDeviceConflictDialog::tr("No. of devices using the same ID: %1").arg(count);
    case DCT_DeviceType:
        return CDeviceConflictDialog::tr("The device type differs from your project configuration.");
    case DCT_Firmware:
        return CDeviceConflictDialog::tr("The device firmware version is outdated.");
    default:
        return QString();
    }
}

QTableWidgetItem *conflictItem(const QString &text, const QVariant &value)
{
    auto *item = new QTableWidgetItem(text);
    item->setData(Qt::UserRole, value);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

CDeviceConflictDialog::CDeviceConflictDialog(QWidget *parent)
    : CDialog(500, 400, true, parent)
{
    setupUi();
    retranslateUi();
    setHelpAnchor(QStringLiteral("/P7742_Device_Conflict.htm"));
    connect(m_winkButton, &QPushButton::clicked, this, &CDeviceConflictDialog::onWink);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &CDeviceConflictDialog::onItemSelectionChanged);
}

void CDeviceConflictDialog::setupUi()
{
    m_countLabel = new QLabel(this);
    m_winkButton = new QPushButton(this);
    m_winkButton->setDefault(true);
    m_winkButton->setCheckable(false);
    m_winkButton->setEnabled(false);
    auto *top = new QHBoxLayout;
    top->addWidget(m_countLabel);
    top->addStretch(3);
    top->addWidget(m_winkButton);

    m_table = new QTableWidget(0, 3, this);
    m_table->setItemDelegate(new CTabItemDelegate(true, this));
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    DialogSupport::shadowAsButton(m_table);

    m_hintLabel = new QLabel(this);
    m_hintLabel->setWordWrap(true);
    auto *content = new QVBoxLayout;
    content->addLayout(top);
    content->addWidget(m_table);
    content->addWidget(m_hintLabel);
    setLayout(content);

    m_quitButton = new QPushButton(this);
    m_offlineButton = new QPushButton(this);
    m_helpButton = new QPushButton(this);
    addButton(m_quitButton, QDialogButtonBox::RejectRole);
    addButton(m_offlineButton, QDialogButtonBox::ActionRole);
    addButton(m_helpButton, QDialogButtonBox::HelpRole);
}

void CDeviceConflictDialog::retranslateUi()
{
    const QString app = QCoreApplication::applicationName();
    setWindowTitle(tr("Device conflict"));
    m_table->setHorizontalHeaderLabels({ tr("Conflict"), tr("ID"), tr("Comment") });
    m_winkButton->setText(tr("Wink"));
    m_winkButton->setToolTip(tr("Start Wink on all amplifiers with the selected ID."));
    m_quitButton->setText(tr("Quit %1").arg(app));
    m_quitButton->setToolTip(tr("Close this dialog and quit %1.").arg(app));
    m_offlineButton->setText(tr("Go offline"));
    m_offlineButton->setToolTip(tr("Switch %1 to Offline mode.").arg(app));
    m_helpButton->setText(tr("Help"));
    m_helpButton->setToolTip(tr("Open the corresponding Help topic."));
    m_hintLabel->setText(
        tr("Use Wink to identify conflicting devices.\nConflicts can be resolved either by changing the ID, replacing "
           "the device itself, updating the device firmware or by adjusting your project configuration while %1 is "
           "offline.\n\nThis dialog closes automatically when all conflicts have been resolved.")
            .arg(app));
    showCount();
}

int CDeviceConflictDialog::rowOfDeviceId(int type, DeviceUniqueId id) const
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->item(row, CC_Conflict)->data(Qt::UserRole).toInt() == type
            && m_table->item(row, CC_Id)->data(Qt::UserRole).toUInt() == id)
            return row;
    }
    return -1;
}

void CDeviceConflictDialog::setCount(int row, int type, int count)
{
    QTableWidgetItem *comment = m_table->item(row, CC_Comment);
    comment->setData(Qt::UserRole, count);
    if (type == DCT_RemId)
        comment->setText(conflictComment(type, count));
}

void CDeviceConflictDialog::addConflictedDevice(int type, DeviceUniqueId id, int count)
{
    if (count <= 0)
        return;
    const bool wasEmpty = m_table->rowCount() == 0;
    const int row = rowOfDeviceId(type, id);
    if (row < 0) {
        QString remId;
        DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_RemId);
        record.setDeviceId(id);
        Controller::AController *controller = CApplication::controller();
        if (controller != nullptr && controller->getRecord(&record))
            remId = record.remId().toString();
        const int added = m_table->rowCount();
        m_table->insertRow(added);
        m_table->setItem(added, CC_Conflict, conflictItem(conflictName(type), type));
        m_table->setItem(added, CC_Id, conflictItem(remId, uint(id)));
        m_table->setItem(added, CC_Comment, conflictItem(conflictComment(type, count), count));
        m_table->sortItems(CC_Id, Qt::AscendingOrder);
    } else {
        setCount(row, type, m_table->item(row, CC_Comment)->data(Qt::UserRole).toInt() + count);
    }
    if (wasEmpty)
        m_table->selectRow(0);
    showCount();
}

void CDeviceConflictDialog::removeConflictedDevice(int type, DeviceUniqueId id, int count)
{
    if (count <= 0)
        return;
    const int row = rowOfDeviceId(type, id);
    if (row >= 0) {
        const int stored = m_table->item(row, CC_Comment)->data(Qt::UserRole).toInt();
        if (count < stored)
            setCount(row, type, stored - count);
        else
            m_table->removeRow(row);
    }
    showCount();
    if (m_table->rowCount() == 0)
        accept();
}

QStringList CDeviceConflictDialog::rows() const
{
    QStringList out;
    for (int row = 0; row < m_table->rowCount(); ++row)
        out << QStringLiteral("%1 %2 %3")
                   .arg(m_table->item(row, CC_Conflict)->data(Qt::UserRole).toInt())
                   .arg(m_table->item(row, CC_Id)->data(Qt::UserRole).toUInt())
                   .arg(m_table->item(row, CC_Comment)->data(Qt::UserRole).toInt());
    return out;
}

void CDeviceConflictDialog::showCount()
{
    m_countLabel->setText(tr("%1 conflict(s) detected.").arg(m_table->rowCount()));
}

void CDeviceConflictDialog::reject() {}

void CDeviceConflictDialog::onWink(bool)
{
    QList<quorvel::CoreLib::DataTypes::CRemId> remIds;
    for (const QTableWidgetItem *item : m_table->selectedItems()) {
        if (item->column() == CC_Id)
            remIds.append(quorvel::CoreLib::DataTypes::CRemId(item->text()));
    }
    Controller::AController *controller = CApplication::controller();
    if (remIds.isEmpty() || controller == nullptr || controller->deviceManager() == nullptr)
        return;
    controller->deviceManager()->onDeviceConflictWinkDevices(remIds);
}

void CDeviceConflictDialog::onItemSelectionChanged()
{
    m_winkButton->setEnabled(!m_table->selectedItems().isEmpty());
}

void CDeviceConflictDialog::onDialogButtonBoxClicked(QAbstractButton *button)
{
    switch (buttonRole(button)) {
    case QDialogButtonBox::ActionRole:
        emit requestOffline(true);
        break;
    case QDialogButtonBox::RejectRole:
        emit quit();
        break;
    default:
        break;
    }
    CDialog::onDialogButtonBoxClicked(button);
}

} // namespace P7742::GUI::Dialogs::DeviceConflictDialog

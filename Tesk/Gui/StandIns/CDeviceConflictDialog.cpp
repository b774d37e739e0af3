#include "Gui/StandIns/CDeviceConflictDialog.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>

namespace P7742::GUI::Dialogs {

CDeviceConflictDialog::CDeviceConflictDialog(QWidget *parent)
    : CDialog(500, 400, true, parent)
{
    setWindowTitle(tr("Device conflict"));
    m_list = new QListWidget(this);
    addWidget(m_list);
    m_quit = new QPushButton(tr("Quit %1").arg(QCoreApplication::applicationName()), this);
    m_offline = new QPushButton(tr("Go offline"), this);
    addButton(m_quit, QDialogButtonBox::RejectRole);
    addButton(m_offline, QDialogButtonBox::ActionRole);
    addButton(new QPushButton(tr("Help"), this), QDialogButtonBox::HelpRole);
    setHelpAnchor(QStringLiteral("/P7742_Device_Conflict.htm"));
}

int CDeviceConflictDialog::rowOf(int type, quint16 deviceId) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).type == type && m_rows.at(i).deviceId == deviceId)
            return i;
    }
    return -1;
}

void CDeviceConflictDialog::addConflictedDevice(int type, quint16 deviceId, int count)
{
    if (count <= 0)
        return;
    const int row = rowOf(type, deviceId);
    if (row < 0)
        m_rows.append({ type, deviceId, count });
    else
        m_rows[row].count += count;
    showRows();
}

void CDeviceConflictDialog::removeConflictedDevice(int type, quint16 deviceId, int count)
{
    if (count <= 0)
        return;
    const int row = rowOf(type, deviceId);
    if (row >= 0) {
        if (count < m_rows.at(row).count)
            m_rows[row].count -= count;
        else
            m_rows.removeAt(row);
    }
    showRows();
    if (m_rows.isEmpty())
        accept();
}

QStringList CDeviceConflictDialog::rows() const
{
    QStringList out;
    for (const Row &row : m_rows)
        out << QStringLiteral("%1 %2 %3").arg(row.type).arg(row.deviceId).arg(row.count);
    return out;
}

void CDeviceConflictDialog::showRows()
{
    m_list->clear();
    m_list->addItems(rows());
}

void CDeviceConflictDialog::onDialogButtonBoxClicked(QAbstractButton *button)
{
    if (button == m_quit)
        emit quit();
    else if (button == m_offline)
        emit requestOffline(true);
    CDialog::onDialogButtonBoxClicked(button);
}

} // namespace P7742::GUI::Dialogs

// The connect button of an interface row.
#include "CConnectButtonEditor.h"

#include "InterfaceRecords.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/interface.h"

#include "CQuorvelStyle.h"

#include <QIcon>

namespace P7742::GUI::Views::Tabs::InterfacesTab {

using DataModel::CInterfaceRecord;

CConnectButtonEditor::CConnectButtonEditor(QWidget *parent)
    : ASingleButtonEditor(parent)
{
}

CConnectButtonEditor::~CConnectButtonEditor() = default;

QPushButton *CConnectButtonEditor::createButton()
{
    auto *button = new QPushButton(this);
    button->setToolTip(m_isFile ? tr("Close the file.") : tr("Enable communication with the interface."));
    button->setCheckable(true);
    button->setMaximumSize(24, 24);
    button->setChecked(m_markedForOpen);
    return button;
}

void CConnectButtonEditor::setButton(QPushButton *button)
{
    ASingleButtonEditor::setButton(button);
    setIcon(m_markedForOpen);
}

void CConnectButtonEditor::setIcon(bool on)
{
    if (!button())
        return;
    const QString path = quorvel::Gui::CQuorvelStyle::resourcePath(QStringLiteral(":images/ic_check_on_16x16.png"));
    button()->setIcon(on ? QIcon(path) : QIcon());
}

void CConnectButtonEditor::onInterfaceDataChanged(const QString &id, qulonglong changes)
{
    Q_UNUSED(changes)
    CInterfaceRecord record;
    if (!readInterfaceRecord(record, id, DataModel::VM_Status | CInterfaceRecord::VM_ActiveInfo))
        return;
    m_markedForOpen = record.isMarkedForOpen();
    m_isFile = record.model() == QLatin1String("FILE");
    if (!button())
        return;
    if (button()->isChecked() != m_markedForOpen)
        button()->setChecked(m_markedForOpen);
    setIcon(m_markedForOpen);
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTab

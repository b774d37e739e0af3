// The box page's restart and factory-defaults buttons.
#include "CRestartRestoreWdgt.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "MessageBoxButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

CRestartRestoreWdgt::CRestartRestoreWdgt(QWidget *parent)
    : COstraPropertiesBaseWdgt(parent, QString())
    , m_restart(new QPushButton(tr("Device Restart"), this))
    , m_restore(new QPushButton(tr("Factory Defaults"), this))
{
    auto *row = new QHBoxLayout;
    row->addWidget(m_restart);
    row->addWidget(m_restore);
    row->addWidget(new QWidget(this));
    setContentLayout(row);
    connect(m_restart, &QPushButton::clicked, this, &CRestartRestoreWdgt::OnRestartButtonClicked);
    connect(m_restore, &QPushButton::clicked, this, &CRestartRestoreWdgt::OnRestoreButtonClicked);
    UpdateElements();
}

void CRestartRestoreWdgt::UpdateElements()
{
    m_restart->setEnabled(interactionEnabled());
    m_restore->setEnabled(interactionEnabled());
}

bool CRestartRestoreWdgt::confirmed(const QString &text, const QString &title)
{
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    if (!gui)
        return false;
    CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Ok | CMessageBoxButtons::Cancel;
    emit gui->displayMessage(text, title, buttons, Controller::AGuiInterface::MT_Warning);
    return buttons == CMessageBoxButtons::Ok;
}

void CRestartRestoreWdgt::OnRestartButtonClicked()
{
    if (confirmed(tr("Are you sure you want to restart the device? Restarting will disconnect any currently active "
                     "sessions."),
                  tr("Device restart")))
        emit restartTriggered();
}

void CRestartRestoreWdgt::OnRestoreButtonClicked()
{
    if (confirmed(tr("The device will reset to its factory default settings. It may loose its current IP address. Do "
                     "you want to continue?"),
                  tr("Restore factory defaults")))
        emit restoreTriggered();
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra

#include "Gui/StandIns/CProgressDialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace P7742::GUI::Dialogs::ProgressDialog {

CProgressDialog::CProgressDialog(QWidget *parent)
    : CDialog(360, 120, true, parent)
{
    m_status = new QLabel(this);
    m_bar = new QProgressBar(this);
    addWidget(m_status);
    addWidget(m_bar);
}

void CProgressDialog::start()
{
    show();
    QCoreApplication::processEvents();
}

void CProgressDialog::setProgressInformation(const Controller::CProgressInformation &information)
{
    m_information = information;
}

void CProgressDialog::updateDialog()
{
    setWindowTitle(m_information.title());
    m_status->setText(m_information.statusText());
    m_bar->setRange(m_information.minValue(), m_information.maxValue());
    m_bar->setValue(m_information.currentValue());
}

} // namespace P7742::GUI::Dialogs::ProgressDialog

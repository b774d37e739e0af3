#include "Gui/Dialogs/CProgressDialog.h"

#include "Gui/Dialogs/DialogSupport.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace P7742::GUI::Dialogs::ProgressDialog {

CProgressDialog::CProgressDialog(QWidget *parent)
    : CDialog(450, 200, true, parent)
{
    if (Controller::AController *controller = CApplication::controller())
        controller->progressInformation(m_progressInformation);

    m_layout = new QVBoxLayout;
    m_statusLabel = new QLabel(this);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setRange(m_progressInformation.minValue(), m_progressInformation.maxValue());
    m_progressBar->setValue(m_progressInformation.minValue());
    m_progressBar->setTextVisible(true);
    m_progressBar->setOrientation(Qt::Horizontal);
    m_progressBar->setAlignment(Qt::AlignCenter);
    m_progressBar->setBackgroundRole(QPalette::Base);
    m_progressBar->setAutoFillBackground(true);
    DialogSupport::shadowAsButton(m_progressBar);
    m_progressBar->installEventFilter(this);
    m_layout->addWidget(m_statusLabel);
    m_layout->addWidget(m_progressBar);
    setLayout(m_layout);

    m_abortButton = new QPushButton(m_progressInformation.abortButtonText(), this);
    m_acceptButton = new QPushButton(m_progressInformation.acceptButtonText(), this);
    addButton(m_abortButton, QDialogButtonBox::RejectRole);
    addButton(m_acceptButton, QDialogButtonBox::AcceptRole);
    applyButtonState(m_abortButton, m_progressInformation.abortButtonState());
    applyButtonState(m_acceptButton, m_progressInformation.acceptButtonState());
    m_statusLabel->setText(m_progressInformation.statusText());

    m_turnsSeen = m_progressInformation.turnsAsked();
    setWindowTitle(m_progressInformation.title());
    setModal(m_progressInformation.modal());
}

// The widgets are children; the information copy is a member.
CProgressDialog::~CProgressDialog() = default;

void CProgressDialog::start()
{
    QCoreApplication::processEvents();
    show();
    QCoreApplication::processEvents();
    m_eventsClock.start();
}

void CProgressDialog::setProgressInformation(const Controller::CProgressInformation &information)
{
    m_progressInformation = information;
}

void CProgressDialog::applyButtonState(QPushButton *button, Controller::ButtonState state)
{
    button->setEnabled(state == Controller::BS_Enabled);
    button->setVisible(state != Controller::BS_Hidden);
}

void CProgressDialog::updateDialog()
{
    const QString status = m_progressInformation.statusText();
    if (status != m_statusLabel->text()) {
        m_statusLabel->setText(status);
        m_statusLabel->repaint();
    }
    applyButtonState(m_abortButton, m_progressInformation.abortButtonState());
    applyButtonState(m_acceptButton, m_progressInformation.acceptButtonState());

    const int value = m_progressInformation.currentValue();
    const int shown = m_progressBar->value();
    const bool unchanged = value == shown || (shown == -1 && value == m_progressBar->maximum());
    if (!unchanged && value >= m_progressInformation.minValue() && value <= m_progressInformation.maxValue()) {
        // The bar would repaint itself at once at every new percent; its new value is painted
        // with the rest of the window below instead.
        m_progressBar->setUpdatesEnabled(false);
        m_progressBar->setValue(value);
        m_progressBar->setUpdatesEnabled(true);
    }
    const bool asked = m_progressInformation.turnsAsked() != m_turnsSeen;
    m_turnsSeen = m_progressInformation.turnsAsked();
    // A long run of small steps would spend its time in the event loop: the window paints
    // and the buttons answer at every turn's worth of work, whatever the step rate.
    if (insideDeviceWork()) {
        if (!m_eventsClock.isValid() || m_eventsClock.elapsed() >= kEventsIntervalMs) {
            repaint();
            m_eventsClock.start();
        }
        return;
    }
    if (!asked && m_eventsClock.isValid() && m_eventsClock.nsecsElapsed() < workBetweenPassesNs())
        return;
    if (m_eventsClock.isValid())
        m_workNs += m_eventsClock.nsecsElapsed();
    QElapsedTimer pass;
    pass.start();
    QCoreApplication::processEvents();
    const qint64 passNs = pass.nsecsElapsed();
    m_passesNs += passNs;
    if (passNs >= recentPassNs()) {
        m_recentPassNs = passNs;
        m_recentPassClock.start();
    }
    m_eventsClock.start();
}

qint64 CProgressDialog::recentPassNs() const
{
    if (!m_recentPassClock.isValid())
        return 0;
    const double halfLives = double(m_recentPassClock.elapsed()) / kRecentPassHalfLifeMs;
    return qint64(double(m_recentPassNs) * std::exp2(-halfLives));
}

qint64 CProgressDialog::workBetweenPassesNs() const
{
    constexpr qint64 kMsNs = 1000000;
    const qint64 total = m_workNs + m_passesNs;
    if (total <= 0)
        return 0;
    const auto share = qint64(double(kTurnMs * kMsNs) * double(m_workNs) / double(total));
    const qint64 left = kTurnMs * kMsNs - recentPassNs();
    return std::max(kMsNs, std::min(share, left));
}

bool CProgressDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The loop painted the bar between two slices: what a repaint would show is on screen.
    if (watched == m_progressBar && event->type() == QEvent::Paint)
        m_eventsClock.start();
    return CDialog::eventFilter(watched, event);
}

bool CProgressDialog::insideDeviceWork()
{
    Controller::AController *controller = CApplication::controller();
    return controller != nullptr && controller->deviceWork().isWorking();
}

void CProgressDialog::reject() {}

void CProgressDialog::onDialogButtonBoxClicked(QAbstractButton *button)
{
    Controller::AController *controller = CApplication::controller();
    if (controller == nullptr)
        return;
    switch (buttonRole(button)) {
    case QDialogButtonBox::RejectRole:
        controller->progressAbort();
        break;
    case QDialogButtonBox::AcceptRole:
        controller->progressAccept();
        break;
    default:
        break;
    }
}

} // namespace P7742::GUI::Dialogs::ProgressDialog

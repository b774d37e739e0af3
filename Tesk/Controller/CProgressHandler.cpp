#include "Controller/CProgressHandler.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CController.h"

namespace P7742::Controller {

CProgressHandler::CProgressHandler(CController *controller)
    : AControllerManager(controller)
{
}

CProgressHandler::~CProgressHandler() = default;

void CProgressHandler::redraw()
{
    m_lastRedraw.start();
    if (AGuiInterface *gui = controller() ? controller()->gui() : nullptr)
        gui->emitProgressUpdate();
}

bool CProgressHandler::progressStart()
{
    if (m_state != PS_Idle)
        return false;
    m_information.setCurrentValue(m_information.minValue());
    m_state = PS_Running;
    if (AGuiInterface *gui = controller() ? controller()->gui() : nullptr)
        gui->emitProgressStart();
    return true;
}

void CProgressHandler::progressFinish(bool disconnect)
{
    m_state = PS_Idle;
    if (AGuiInterface *gui = controller() ? controller()->gui() : nullptr)
        gui->emitProgressFinish();
    m_information.clearMemberData();
    if (disconnect) {
        QObject::disconnect(this, &CProgressHandler::progressAborted, nullptr, nullptr);
        QObject::disconnect(this, &CProgressHandler::progressAccepted, nullptr, nullptr);
    }
}

void CProgressHandler::progressUpdate()
{
    if (isRunning())
        redraw();
}

void CProgressHandler::keepPainting()
{
    if (isRunning() && (!m_lastRedraw.isValid() || m_lastRedraw.elapsed() >= kKeepPaintingMs))
        redraw();
}

void CProgressHandler::turnNow()
{
    if (!isRunning())
        return;
    m_information.askTurn();
    redraw();
}

void CProgressHandler::progressAbort()
{
    m_information.setStatusText(tr("Aborting..."));
    if (!isRunning())
        return;
    redraw();
    m_state = PS_Aborted;
    emit progressAborted();
}

void CProgressHandler::progressAccept()
{
    if (!isRunning())
        return;
    m_state = PS_Accepted;
    emit progressAccepted();
}

bool CProgressHandler::setTitle(const QString &title)
{
    if (isRunning())
        return false;
    m_information.setTitle(title);
    return true;
}

bool CProgressHandler::setMinValue(int value)
{
    if (isRunning())
        return false;
    m_information.setMinValue(value);
    return true;
}

bool CProgressHandler::setMaxValue(int value)
{
    if (isRunning())
        return false;
    m_information.setMaxValue(value);
    return true;
}

void CProgressHandler::showAcceptStep(const QString &status)
{
    setStatusText(status);
    setCurrentValue(100);
    setAbortButtonState(BS_Hidden);
    setAcceptButtonState(BS_Enabled);
    progressUpdate();
}

void CProgressHandler::preparePercentDialog(ButtonState abortState, ButtonState acceptState)
{
    setAbortButtonState(abortState);
    setAbortButtonText(QStringLiteral("Cancel"));
    setAcceptButtonState(acceptState);
    setAcceptButtonText(QStringLiteral("Ok"));
    setModal(true);
    setMinValue(0);
    setMaxValue(100);
    setCurrentValue(0);
}

bool CProgressHandler::setModal(bool modal)
{
    if (isRunning())
        return false;
    m_information.setModal(modal);
    return true;
}

bool CProgressHandler::setAbortButtonText(const QString &text)
{
    if (isRunning())
        return false;
    m_information.setAbortButtonText(text);
    return true;
}

bool CProgressHandler::setAcceptButtonText(const QString &text)
{
    if (isRunning())
        return false;
    m_information.setAcceptButtonText(text);
    return true;
}

void CProgressHandler::updateCurrentValue(int value)
{
    if (value == m_information.currentValue())
        return;
    m_information.setCurrentValue(value);
    if (isRunning())
        redraw();
}

void CProgressHandler::updateStatusText(const QString &text)
{
    if (text == m_information.statusText())
        return;
    m_information.setStatusText(text);
    if (isRunning())
        redraw();
}

} // namespace P7742::Controller

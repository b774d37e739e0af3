// CBurstSort: one sort for a burst of added rows, after the controller's progress.
#include "Gui/Views/CBurstSort.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CProgressHandler.h"

#include <QMetaObject>
#include <QTimer>

namespace P7742::GUI::Views {

CBurstSort::CBurstSort(QObject *owner, std::function<void()> sort)
    : m_owner(owner)
    , m_sort(std::move(sort))
{
}

void CBurstSort::request()
{
    if (m_requested || !m_owner)
        return;
    m_requested = true;
    QMetaObject::invokeMethod(m_owner, [this] { run(); }, Qt::QueuedConnection);
}

bool CBurstSort::progressRunning()
{
    Controller::AController *controller = CApplication::controller();
    Controller::CProgressHandler *progress = controller ? controller->progressHandler() : nullptr;
    return progress && progress->progressState() != Controller::CProgressHandler::PS_Idle;
}

void CBurstSort::run()
{
    if (progressRunning()) {
        QTimer::singleShot(kProgressPollMs, m_owner, [this] { run(); });
        return;
    }
    m_requested = false;
    m_sort();
}

} // namespace P7742::GUI::Views

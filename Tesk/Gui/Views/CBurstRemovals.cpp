// CBurstRemovals: a table's removals now, or gathered over the controller's progress.
#include "Gui/Views/CBurstRemovals.h"

#include "Gui/recordModel/ARecordModel.h"

namespace P7742::GUI::Views {

CBurstRemovals::CBurstRemovals(QObject *owner, std::function<ARecordModel *()> model)
    : m_model(std::move(model))
    , m_apply(owner, [this] {
        if (ARecordModel *table = m_model())
            table->applyPendingRemovals();
    })
{
}

bool CBurstRemovals::remove(const QString &id)
{
    ARecordModel *table = m_model();
    return remove(id, table ? table->rowOfUniqueId(id) : -1);
}

bool CBurstRemovals::remove(const QString &id, int row)
{
    ARecordModel *table = m_model();
    if (table == nullptr || row < 0)
        return false;
    const bool progress = CBurstTask::progressRunning();
    if ((progress || (m_held && m_held())) && table->removeIdLater(id)) {
        if (progress)
            m_apply.request();
        return true;
    }
    return table->removeRows(row, 1);
}

void CBurstRemovals::release()
{
    ARecordModel *table = m_model();
    if (table == nullptr || table->pendingRemovalRows() == 0)
        return;
    if (CBurstTask::progressRunning())
        m_apply.request();
    else
        table->applyPendingRemovals();
}

} // namespace P7742::GUI::Views

// CGatheredChanges: a slice's changed notices held and given back as batches.
#include "Controller/CGatheredChanges.h"

#include <utility>

namespace P7742::Controller {

bool CGatheredChanges::end(Scope scope)
{
    if (m_depth[scope] == 0)
        return false;
    --m_depth[scope];
    return !active();
}

bool CGatheredChanges::gather(DataType type, const QVariant &id, quint64 changes, const QVariant &extra)
{
    if (!active() || extra.isValid() || (type != DT_Device && type != DT_DeviceChannel))
        return false;
    // Nothing new for an id that waits with these members already (an amplifier taken into the
    // project and then marked initialised, in one slice): it is held once.
    quint64 &waiting = m_waiting[type == DT_Device ? 0 : 1][id.toString()];
    if (waiting != 0 && (changes & ~waiting) == 0)
        return true;
    waiting |= changes;
    for (Batch &batch : m_batches) {
        if (batch.type == type && batch.changes == changes) {
            batch.ids.append(id);
            return true;
        }
    }
    m_batches.push_back({ type, changes, { id } });
    return true;
}

bool CGatheredChanges::passes(DataType type, Notice notice) const
{
    if (type == DT_DeviceProperty)
        return true;
    if (m_depth[GS_Slice] > 0 || m_depth[GS_DeviceRecords] == 0 || notice == N_Removal)
        return false;
    return notice == N_Added && (type == DT_Device || type == DT_DeviceChannel);
}

std::vector<CGatheredChanges::Batch> CGatheredChanges::take()
{
    m_waiting[0].clear();
    m_waiting[1].clear();
    return std::exchange(m_batches, {});
}

} // namespace P7742::Controller

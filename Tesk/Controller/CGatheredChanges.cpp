// CGatheredChanges: a slice's changed notices held and given back as batches.
#include "Controller/CGatheredChanges.h"

#include <utility>

namespace P7742::Controller {

bool CGatheredChanges::gather(DataType type, const QVariant &id, quint64 changes, const QVariant &extra)
{
    if (m_depth == 0 || extra.isValid() || (type != DT_Device && type != DT_DeviceChannel))
        return false;
    for (Batch &batch : m_batches) {
        if (batch.type == type && batch.changes == changes) {
            batch.ids.append(id);
            return true;
        }
    }
    m_batches.push_back({ type, changes, { id } });
    return true;
}

std::vector<CGatheredChanges::Batch> CGatheredChanges::take()
{
    return std::exchange(m_batches, {});
}

} // namespace P7742::Controller

#include "OcfSelectableWatch.h"

OcfSelectableWatch::OcfSelectableWatch()
    : m_pPlatform(CreateSelectableWatch())
{
    m_ready.reserve(MaxReady);
}

OcfSelectableWatch::~OcfSelectableWatch()
{
    DestroySelectableWatch(m_pPlatform);
}

std::int32_t OcfSelectableWatch::GetDescriptor() const
{
    return SelectableWatchDescriptor(m_pPlatform);
}

bool OcfSelectableWatch::Watch(const IOcfSelectable &selectable, bool read, bool write,
                               std::uint32_t token)
{
    return SetSelectableWatched(m_pPlatform, selectable.GetDescriptor(), read, write, token);
}

const std::vector<OcfSelectableWatch::Ready> &OcfSelectableWatch::Collect()
{
    m_ready.resize(MaxReady);
    const std::int32_t count = CollectSelectableWatch(m_pPlatform, m_ready.data(), MaxReady);
    m_ready.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return m_ready;
}

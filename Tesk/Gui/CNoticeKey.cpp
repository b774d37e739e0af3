// The notice key: the last parsed property key text and its key.
#include "Gui/CNoticeKey.h"

#include <QVariant>

namespace P7742::GUI {

using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

const CDevicePropertyKey &CNoticeKey::property(const QVariant &id)
{
    static CNoticeKey last;
    const QString text = id.toString();
    if (!last.m_parsed || text != last.m_text) {
        // A text that is no key leaves an invalid key, as a parse into a fresh key does.
        CDevicePropertyKey key;
        key.fromString(text);
        last.m_key = key;
        last.m_text = text;
        last.m_parsed = true;
    }
    return last.m_key;
}

} // namespace P7742::GUI

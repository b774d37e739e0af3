#include "Gui/StandIns/CLargeEqView.h"

namespace P7742::GUI::Views {

void CLargeEqView::setTarget(const CKey &key)
{
    m_target.clear(true);
    m_target = key;
}

} // namespace P7742::GUI::Views

#pragma once

// Stand-in for the large EQ view (Views II issue).

#include "Gui/Views/RemoteView/CRemoteView.h"

namespace P7742::GUI::Views {

// The large EQ of one target.
class CLargeEqView : public RemoteView::CRemoteView
{
    Q_OBJECT

public:
    using RemoteView::CRemoteView::CRemoteView;

    const CKey &target() const { return m_target; }
    void setTarget(const CKey &key);
    quint64 senderViewId() const { return m_senderViewId; }
    void setSenderViewId(quint64 id) { m_senderViewId = id; }

private:
    CKey m_target;
    quint64 m_senderViewId = 0;
};

} // namespace P7742::GUI::Views

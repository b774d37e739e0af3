#pragma once

// AGroupTreeHooks: what the group manager tells the remote manager when the channel
// membership of groups changes: the groups whose members are about to change and did change,
// the groups that went, and that the lock states and the group items are to be checked
// again. The object in the remote slot that implements this hears them.

#include <QList>
#include <QtGlobal>

namespace P7742::Controller {

class AGroupTreeHooks
{
public:
    virtual ~AGroupTreeHooks() = default;

    virtual void groupMembersAboutToBeChanged(QList<quint64> groupIds) = 0;
    virtual void groupMembersChanged(QList<quint64> groupIds) = 0;
    virtual void removeGroupsFromRemoteItems(const QList<quint64> &groupIds) = 0;
    // 0: every item.
    virtual void updateLockStatus(quint64 id) = 0;
    // 0: every group item.
    virtual void onValidateRemoteItemsGroup(qulonglong itemId) = 0;
};

} // namespace P7742::Controller

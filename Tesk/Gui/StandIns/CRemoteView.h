#pragma once

// Stand-in for the remote view (Views II issue), on the real user-view base.

#include "Gui/StandIns/TStandInView.h"
#include "Gui/Views/AUserViewBase.h"

namespace quorvel::Gui {
class CRemoteActionData;
}

namespace P7742::GUI::Views {

// A remote view: item signals, item hooks and its content as a picture.
class CRemoteView : public TStandInView<AUserViewBase>
{
    Q_OBJECT

public:
    CRemoteView(quint64 viewId, QWidget *parent)
        : TStandInView<AUserViewBase>(viewId, parent)
    {
    }

    void onRemoteItemAdded(quint64 itemId, const QVariant &v);
    void onRemoteItemAboutToBeRemoved(quint64 itemId, const QVariant &v);
    // The item's function keys: "key<itemId>"; true.
    bool remoteItemFunctionKeys(quint64 itemId, QStringList &keys);
    // The view painted, at its size (at least 1 x 1).
    QPixmap contentPixmap() override;

signals:
    void remoteItemSelectionChanged(const QList<quint64> &items);
    void tryAction(quorvel::Gui::CRemoteActionData &data);
    void action(quorvel::Gui::CRemoteActionData &data);
    void localEditOverwriteEnabled(bool enabled, quint64 viewId);
    void currentItemChanged(quint64 itemId);
};

} // namespace P7742::GUI::Views

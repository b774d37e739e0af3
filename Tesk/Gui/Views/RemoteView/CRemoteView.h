#pragma once
// The user's remote-control panel (view type 1000): a thin view around its canvas that
// carries out the application's actions for remote views, decides which are enabled, switches
// edit and operate mode, keeps resolution and zoom in step with the stored view, and adds and
// removes items as the data model reports them.

#include "Gui/Views/AUserViewBase.h"

#include <QClipboard>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QSize>

namespace quorvel::Gui {
class CRemoteActionData;
}
namespace quorvel::Gui::Graphics::Items {
class CControlData;
}

namespace P7742::GUI::Views::RemoteView {

class CRemoteViewContentWidget;

class CRemoteView : public AUserViewBase
{
    Q_OBJECT

public:
    using CControlData = quorvel::Gui::Graphics::Items::CControlData;

    // The step of the zoom actions (the range is kMinZoom to kMaxZoom of RemoteViewSteps.h).
    static constexpr int kZoomStep = 10;

    CRemoteView(quint64 viewId, QWidget *parent);
    ~CRemoteView() override;

    CRemoteViewContentWidget *canvas() const;

    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataAdded(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    bool updateProperties(quint64 changedMembers) override;
    QPixmap contentPixmap() override;

    using AViewBase::selectedItems;
    QList<quint64> selectedItems() const;
    void autoPositionItems(const QList<CControlData *> &items);
    quint64 currentItemId() const;
    QPointF findAvailableViewPos() const;
    ushort newBlockId() const;
    QSize resolution() const { return m_designResolution; }
    void setResolution(const QSize &size);
    bool remoteItemFunctionKeys(quint64 itemId, QStringList &keys) const;
    // A zoom outside 50..400 is ignored; persist stores it in the view record (whose notice
    // applies it), otherwise the canvas takes it at once.
    void SetZoom(int zoom, bool persist);
    int GetZoom() const;

public Q_SLOTS:
    void clearSelection() override;
    void onClipboardChanged(QClipboard::Mode mode);
    virtual void onRemoteItemAdded(qulonglong id, QVariant v = QVariant());
    void onRemoteItemAboutToBeRemoved(qulonglong id, QVariant v = QVariant());
    void onRemoteItemRemoved(qulonglong id, QVariant v = QVariant());
    void select(const CKey *key, bool setSelected = true) override;
    void select(const CKey **keys, int count, bool setSelected = true) override;
    virtual void selectItem(qulonglong itemId, bool select = true);
    void setCurrentItem(quint64 itemId);
    void setFocusItem(const CKey *key) override;
    virtual void setSelectedItems(QList<quint64> itemIds, qulonglong currentItemId = 0);
    void updateViewActions() override;

Q_SIGNALS:
    void remoteItemSelectionChanged(const QList<quint64> &uniqueIds);
    void tryAction(quorvel::Gui::CRemoteActionData &data);
    void action(quorvel::Gui::CRemoteActionData &data);
    void currentItemChanged(qulonglong id);
    void localEditOverwriteEnabled(bool enabled, qulonglong viewId);

protected Q_SLOTS:
    void onActionHelp() override;
    void onRemoteEditClicked(bool edit);
    void onActionAlign(Qt::AlignmentFlag alignment) override;
    void onActionCopy() override;
    void onActionCut() override;
    void onActionDelete() override;
    void onActionPaste() override;
    void onActionEscape() override;
    void onActionJoinSplit(bool join) override;
    void onActionRedo() override;
    void onActionSameSize() override;
    void onActionSelectAll() override;
    void onActionSpaceEvenly(Qt::Orientation orientation) override;
    void onActionUndo() override;
    void OnActionZoomIn() override;
    void OnActionZoomOut() override;
    void OnActionZoomReset() override;

private Q_SLOTS:
    void OnRequestViewZoomChange(QKeySequence::StandardKey zoom);

private:
    void connectSignalsSlots();
    // The canvas's work mode for the application mode and the header's edit button.
    void applyWorkMode(P7742::ApplicationOperationMode mode);

    QPointer<CRemoteViewContentWidget> m_viewContent;
    QSize m_designResolution { -1, -1 };
};

} // namespace P7742::GUI::Views::RemoteView

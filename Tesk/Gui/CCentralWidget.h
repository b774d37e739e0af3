#pragma once

// CCentralWidget: the main window's central widget. It owns every view, shows the active one
// inside its margins, keeps the navigation order of the views in use and slides to a
// neighbour with an animation. Which views exist, which is active and their order live in the
// views' records: the widget follows the controller's data notifications. It also hosts the
// one large-EQ view with its restore memory (CCentralWidgetLargeEq.cpp).

#include "ApplicationMode.h"
#include "CStyleWidget.h"
#include "DataType.h"
#include "TableId.h"
#include "dataTypes/CKey.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QVariant>

#include <memory>

class QAction;
class QPropertyAnimation;

namespace quorvel::Gui {
class CRemoteActionData;
}

namespace P7742::Controller {
class CController;
class CRemoteManager;
} // namespace P7742::Controller

namespace P7742::DataModel {
enum ViewType : int;
}

namespace P7742::GUI {

class CGuiInterface;
class CNavigationMoveButton;

namespace Views {
class AViewBase;
namespace RemoteView {
class CLargeEqView;
}
} // namespace Views

class CCentralWidget : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT
    Q_PROPERTY(int moveViewLeft READ moveViewLeft WRITE setMoveViewLeft)
    Q_PROPERTY(int moveViewRight READ moveViewRight WRITE setMoveViewRight)

public:
    using CKey = quorvel::CoreLib::DataTypes::CKey;

    enum MoveDirection : int {
        MD_Left = 0,
        MD_Right = 1,
    };

    enum NavigationButtonPosition : unsigned int {
        NBP_Left = 0x1,
        NBP_Right = 0x2,
    };
    Q_DECLARE_FLAGS(NavigationButtonPositions, NavigationButtonPosition)

    // The stored large-EQ view that comes back after Configuration mode or an edit.
    class CLargeEqRestoreData
    {
    public:
        quint32 senderViewId() const { return m_senderViewId; }
        void setSenderViewId(quint32 id) { m_senderViewId = id; }
        // Null when nothing is stored.
        const CKey *targetKey() const { return m_targetKey.get(); }
        // Takes the key over; the one held before goes.
        void setTargetKey(std::unique_ptr<CKey> key) { m_targetKey = std::move(key); }
        QString title() const { return m_title; }
        void setTitle(const QString &title) { m_title = title; }
        // Sender 0, no key; the title stays.
        void clear();

    private:
        quint32 m_senderViewId = 0;
        std::unique_ptr<CKey> m_targetKey;
        QString m_title;
    };

    // gui is not owned; the widget reaches the controller through it.
    explicit CCentralWidget(CGuiInterface *gui, QWidget *parent = nullptr);
    ~CCentralWidget() override;

    // The actions that the navigation buttons trigger and whose shortcuts their tool tips
    // name (the main window's "Navigate left" and "Navigate right"); without them the
    // buttons move directly.
    void setNavigationActions(QAction *left, QAction *right);

    Views::AViewBase *activeView() const { return m_activeView.data(); }
    quint64 activeViewId() const;
    Views::AViewBase *view(quint64 viewId) const;
    // The system view that shows a table; none for tables no system view shows.
    Views::AViewBase *view(TableId tableId) const;
    void selectedItems(QList<QVariant> &items, TableId tableId) const;
    // The view ids in navigation order.
    QList<quint64> navigationOrder() const;

    void setViewMargins(const QMargins &margins);
    void setViewMargins(int left, int top, int right, int bottom);
    QMargins viewMargins() const { return m_viewMargins; }
    void setMoveViewAnimationDuration(int ms) { m_moveDuration = ms; }
    int moveViewAnimationDuration() const { return m_moveDuration; }
    void setNavigationButtonPositions(NavigationButtonPositions positions);
    NavigationButtonPositions navigationButtonPositions() const { return m_buttonPositions; }
    CNavigationMoveButton *leftNavigationButton() const { return m_leftButton; }
    CNavigationMoveButton *rightNavigationButton() const { return m_rightButton; }
    bool isMoving() const { return !m_moveAnimation.isNull(); }

    // The next position left or right of position that the user may go to; position itself
    // when there is none (a left move never reaches position 0).
    int getNextAvailableView(MoveDirection direction, int position) const;
    void moveView(MoveDirection direction, int unused = 0);

    // The item's function keys from the view that holds it (view id 0: found by the item).
    bool remoteItemFunctionKeys(quint64 itemId, QStringList &keys, quint64 viewId) const;
    // New preview icons for the remote and large-EQ views (0: all of them).
    void refreshViewIcons(quint64 viewId);

    // --- the large-EQ view ---
    void showLargeEq(const CKey &target, const QString &title, bool activate, quint64 senderViewId);
    void closeLargeEq(const CKey &target, bool activateSender);
    Views::RemoteView::CLargeEqView *largeEqView(const CKey &target) const;
    Views::RemoteView::CLargeEqView *firstLargeEqView() const;
    void storeLargeEqView();
    void restoreLargeEqView(bool activate);
    void clearLargeEqViews();
    const CLargeEqRestoreData &largeEqRestoreData() const { return *m_restoreData; }

    // The remote manager's road for the item actions and the EQ targets (the main window's
    // item actions go through it too).
    // The controller's remote manager; null without a controller or a remote manager.
    Controller::CRemoteManager *remoteManager() const;

    int moveViewLeft() const { return 0; }
    int moveViewRight() const { return 0; }
    void setMoveViewLeft(int value) { stepMove(value); }
    void setMoveViewRight(int value) { stepMove(value); }

public slots:
    void activateViewId(quint64 viewId);
    void activateViewIndex(int index);
    void onMiniViewClicked(qulonglong viewId);
    void onMiniViewInUseClicked(qulonglong viewId, bool checked);
    void onPressedNaviButtonLeft();
    void onPressedNaviButtonRight();
    void onMoveFinished();
    void onDataAdded(P7742::DataType dataType, QVariant id, QVariant v);
    void onDataChanged(P7742::DataType dataType, QVariant id, qulonglong changes, QVariant v);
    void onDataAboutToBeRemoved(P7742::DataType dataType, QVariant id, QVariant v);
    void onDataRemoved(P7742::DataType dataType, QVariant id, QVariant v);
    // A batch of the facade (dataAddedList, dataChangedList): each view hears it as one.
    void onDataAddedList(P7742::DataType dataType, QVariantList ids);
    void onDataChangedList(P7742::DataType dataType, QVariantList ids, qulonglong changes);
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode);
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode);
    void onPasswordStateChanged(bool enabled, bool locked);
    void onRemoteItemAdded(qulonglong id, const QVariant &v);
    void onRemoteItemAboutToBeRemoved(qulonglong id, const QVariant &v);
    void onRemoteViewEditOverwriteEnabled(bool enabled, qulonglong viewId);

signals:
    void activeViewChanged(qulonglong oldViewId, qulonglong newViewId);
    void miniViewToNaviBar(qulonglong viewId, bool enabled);
    void remoteItemSelectionChanged(const QList<quint64> &items);
    void currentRemoteItemChanged(qulonglong id);
    void tryAction(quorvel::Gui::CRemoteActionData &data);
    void action(quorvel::Gui::CRemoteActionData &data);
    void remoteViewEditOverwriteEnabled(bool enabled, qulonglong viewId);

protected:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Controller::CController *controller() const;
    // CCentralWidget.cpp: views, flags and navigation order.
    const QList<Views::AViewBase *> &viewList() const;
    void addView(quint64 viewId, DataModel::ViewType type);
    void removeView(quint64 viewId);
    void onViewActiveFlagChanged(Views::AViewBase *view);
    void onViewInUseFlagChanged(Views::AViewBase *view);
    void onViewNavigationOrderChanged(Views::AViewBase *view);
    int positionOf(const Views::AViewBase *view) const;
    // The view at a position of the navigation order; null outside it.
    Views::AViewBase *viewAt(int position) const;
    // CCentralWidgetMoves.cpp: moves, buttons and layout.
    void stepMove(int value);
    void updateNaviButtons();
    void recalcLayout();
    bool editInset() const;
    // CCentralWidgetLargeEq.cpp: the large-EQ rules of the notifications.
    void largeEqOnOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode);
    void largeEqOnViewLeftNavigation(Views::AViewBase *view, bool wasActive);
    void largeEqOnDataChanged(DataType type, const QVariant &id, quint64 changes);
    // The widget's own reaction to a change notice, after its views'.
    void ownDataChanged(DataType dataType, const QVariant &id, qulonglong changes);
    void largeEqOnDataAboutToBeRemoved(DataType type, const QVariant &id);

    CGuiInterface *m_gui;
    QMargins m_viewMargins;
    CNavigationMoveButton *m_leftButton = nullptr;  // child
    CNavigationMoveButton *m_rightButton = nullptr; // child
    QPointer<QAction> m_leftAction;
    QPointer<QAction> m_rightAction;
    NavigationButtonPositions m_buttonPositions;
    int m_moveDuration = 400;
    QPointer<QPropertyAnimation> m_moveAnimation; // deletes itself when it stops
    QPointer<Views::AViewBase> m_incomingView;
    int m_animationOffset = 0;
    std::unique_ptr<CLargeEqRestoreData> m_restoreData;
    QHash<quint64, Views::AViewBase *> m_views; // children
    // The views in the table's order, as the data notices reach them: listed again only after
    // a view comes or goes, not for each notice.
    mutable QList<Views::AViewBase *> m_viewList;
    mutable bool m_viewListStale = true;
    QList<Views::AViewBase *> m_navigationOrder;
    QPointer<Views::AViewBase> m_activeView;
};

} // namespace P7742::GUI

Q_DECLARE_OPERATORS_FOR_FLAGS(P7742::GUI::CCentralWidget::NavigationButtonPositions)

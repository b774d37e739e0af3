// The central widget's views: adding and removing them, their active and in-use flags, the
// navigation order and the notifications passed on to them.
#include "Gui/CCentralWidget.h"

#include "CQuorvelStyle.h"
#include "Controller/CController.h"
#include "DataModel/remoteControl.h"
#include "DataModel/view.h"
#include "Gui/CGuiInterface.h"
#include "Gui/CNavigationMoveButton.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "Gui/Views/RemoteView/CLargeEqView.h"
#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/CTableView.h"
#include "Gui/Views/channelTable/CProjectChannelList.h"
#include "Gui/Views/CViewHeader.h"
#include "Controller/CRemoteManager.h"
#include "Controller/P7742Globals.h"

#include <QAction>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSet>

namespace P7742::GUI {

using DataModel::CViewPropertiesRecord;
using Views::AViewBase;
using Views::RemoteView::CLargeEqView;
using Views::RemoteView::CRemoteView;

namespace {

struct TableView
{
    int firstTable;
    int lastTable;
    quint64 viewId;
};

// The system views that show each table (their ids are their view types).
constexpr TableView kTableViews[] = {
    { 1, 2, DataModel::VT_ServiceView },         { 4, 4, DataModel::VT_ServiceView },
    { 5, 6, DataModel::VT_DeviceManagerView },   { 7, 7, DataModel::VT_ServiceView },
    { 8, 15, DataModel::VT_DeviceManagerView },  { 17, 19, DataModel::VT_DeviceManagerView },
    { 21, 24, DataModel::VT_DeviceManagerView }, { 31, 31, DataModel::VT_GroupManagerView },
    { 32, 33, DataModel::VT_DeviceManagerView }, { 35, 35, DataModel::VT_DeviceManagerView },
    { 36, 37, DataModel::VT_ServiceView },       { 38, 39, DataModel::VT_SnapshotView },
    { 40, 41, DataModel::VT_TarvexView },        { 42, 42, DataModel::VT_SystemCheckView },
};

// The ids of a property list without their repeats, each at its first place: a monitoring
// pass announces a loaded value once for each use it adds (a list takes a device's own
// properties once for each of its channels), and one notice of a value shows it.
// A list with no repeat (a pass that takes each property once) goes on as it is, not copied.
QVariantList withoutRepeats(const QVariantList &ids)
{
    QSet<QPair<int, QString>> seen;
    seen.reserve(ids.size());
    QVariantList distinct;
    bool repeated = false;
    for (int place = 0; place < ids.size(); ++place) {
        const QVariant &id = ids.at(place);
        const int before = seen.size();
        seen.insert({ id.userType(), id.toString() });
        const bool repeat = seen.size() == before;
        if (repeat && !repeated) {
            // The first repeat: the ids before it stay as they came.
            repeated = true;
            distinct = ids.mid(0, place);
        } else if (!repeat && repeated) {
            distinct.append(id);
        }
    }
    return repeated ? distinct : ids;
}

QString iconPath(const char *path)
{
    return quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(path));
}

} // namespace

void CCentralWidget::CLargeEqRestoreData::clear()
{
    m_senderViewId = 0;
    m_targetKey.reset();
}

CCentralWidget::CCentralWidget(CGuiInterface *gui, QWidget *parent)
    : CStyleWidget(parent)
    , m_gui(gui)
    , m_leftButton(new CNavigationMoveButton(this))
    , m_rightButton(new CNavigationMoveButton(this))
    , m_restoreData(std::make_unique<CLargeEqRestoreData>())
{
    m_leftButton->hide();
    m_rightButton->hide();
    m_leftButton->setIcon(QIcon(iconPath(":/images/navigateLeft_16x16.png")));
    m_rightButton->setIcon(QIcon(iconPath(":/images/navigateRight_16x16.png")));
    setNavigationActions(nullptr, nullptr);
}

// The views are children; the restore data goes with its pointer.
CCentralWidget::~CCentralWidget()
{
    // The views go here, while this widget is whole and no longer lists them: what they give
    // back as they go (monitoring, whose end removes property records) sends notices that
    // would otherwise reach views half destroyed.
    const QList<AViewBase *> views = m_views.values();
    m_views.clear();
    m_viewList.clear();
    m_navigationOrder.clear();
    for (AViewBase *view : views)
        view->disconnect(this);
    qDeleteAll(views);
}

void CCentralWidget::setNavigationActions(QAction *left, QAction *right)
{
    m_leftButton->disconnect(this);
    m_rightButton->disconnect(this);
    if (m_leftAction)
        m_leftAction->disconnect(this);
    if (m_rightAction)
        m_rightAction->disconnect(this);
    m_leftAction = left;
    m_rightAction = right;
    // A button press and the action's shortcut take the same road.
    if (left) {
        connect(m_leftButton, &QPushButton::clicked, left, [left] { left->trigger(); });
        connect(left, &QAction::triggered, this, &CCentralWidget::onPressedNaviButtonLeft);
    } else {
        connect(m_leftButton, &QPushButton::clicked, this, &CCentralWidget::onPressedNaviButtonLeft);
    }
    if (right) {
        connect(m_rightButton, &QPushButton::clicked, right, [right] { right->trigger(); });
        connect(right, &QAction::triggered, this, &CCentralWidget::onPressedNaviButtonRight);
    } else {
        connect(m_rightButton, &QPushButton::clicked, this, &CCentralWidget::onPressedNaviButtonRight);
    }
}

Controller::CController *CCentralWidget::controller() const
{
    return m_gui ? m_gui->controller() : nullptr;
}

Controller::CRemoteManager *CCentralWidget::remoteManager() const
{
    Controller::CController *c = controller();
    return c ? c->remoteManager() : nullptr;
}

quint64 CCentralWidget::activeViewId() const
{
    return m_activeView ? m_activeView->viewId() : 0;
}

AViewBase *CCentralWidget::view(quint64 viewId) const
{
    return m_views.value(viewId, nullptr);
}

AViewBase *CCentralWidget::view(TableId tableId) const
{
    for (const TableView &row : kTableViews) {
        if (int(tableId) >= row.firstTable && int(tableId) <= row.lastTable)
            return view(row.viewId);
    }
    return nullptr;
}

void CCentralWidget::selectedItems(QList<QVariant> &items, TableId tableId) const
{
    if (AViewBase *holder = view(tableId))
        holder->selectedItems(items, tableId);
}

QList<quint64> CCentralWidget::navigationOrder() const
{
    QList<quint64> ids;
    for (const AViewBase *view : m_navigationOrder)
        ids << view->viewId();
    return ids;
}

int CCentralWidget::positionOf(const AViewBase *view) const
{
    return m_navigationOrder.indexOf(const_cast<AViewBase *>(view));
}

AViewBase *CCentralWidget::viewAt(int position) const
{
    return position >= 0 && position < m_navigationOrder.size() ? m_navigationOrder.at(position) : nullptr;
}

void CCentralWidget::activateViewId(quint64 viewId)
{
    AViewBase::setActive(viewId, true);
}

void CCentralWidget::activateViewIndex(int index)
{
    if (m_navigationOrder.isEmpty())
        return;
    if (index < 0 || index >= m_navigationOrder.size())
        index = 0;
    AViewBase::setActive(m_navigationOrder.at(index)->viewId(), true);
}

void CCentralWidget::onMiniViewClicked(qulonglong viewId)
{
    activateViewId(viewId);
}

void CCentralWidget::onMiniViewInUseClicked(qulonglong viewId, bool checked)
{
    AViewBase::setInUse(viewId, checked);
}

void CCentralWidget::onPressedNaviButtonLeft()
{
    moveView(MD_Left);
}

void CCentralWidget::onPressedNaviButtonRight()
{
    moveView(MD_Right);
}

void CCentralWidget::onDataAdded(DataType dataType, QVariant id, QVariant v)
{
    const QList<AViewBase *> views = viewList();
    for (AViewBase *view : views)
        view->onDataAdded(dataType, id, v);
    if (dataType == DT_View)
        addView(id.toULongLong(), DataModel::ViewType(v.toInt()));
}

const QList<AViewBase *> &CCentralWidget::viewList() const
{
    if (m_viewListStale) {
        m_viewList = m_views.values();
        m_viewListStale = false;
    }
    return m_viewList;
}

void CCentralWidget::addView(quint64 viewId, DataModel::ViewType type)
{
    if (m_views.contains(viewId))
        return;
    AViewBase *created = AViewBase::createView(type, viewId, this);
    if (created == nullptr)
        return;
    created->hide();
    m_views.insert(viewId, created);
    m_viewListStale = true;
    created->onAppOpModeChanged(appOpMode, appOpMode);
    created->onAppOnlineModeChanged(appOnlineMode, appOnlineMode);

    if (auto *devices = qobject_cast<Views::CDeviceManagerView *>(created)) {
        connect(devices, &Views::CDeviceManagerView::tryAction, this, &CCentralWidget::tryAction);
        connect(devices, &Views::CDeviceManagerView::action, this, &CCentralWidget::action);
    } else if (auto *largeEq = qobject_cast<CLargeEqView *>(created)) {
        connect(largeEq, &CRemoteView::tryAction, this, &CCentralWidget::tryAction);
        connect(largeEq, &CRemoteView::action, this, &CCentralWidget::action);
    } else if (auto *remote = qobject_cast<CRemoteView *>(created)) {
        connect(remote, &CRemoteView::remoteItemSelectionChanged, this, &CCentralWidget::remoteItemSelectionChanged);
        connect(remote, &CRemoteView::tryAction, this, &CCentralWidget::tryAction);
        connect(remote, &CRemoteView::action, this, &CCentralWidget::action);
        connect(remote, &CRemoteView::localEditOverwriteEnabled, this, &CCentralWidget::onRemoteViewEditOverwriteEnabled);
        connect(remote, &CRemoteView::currentItemChanged, this, &CCentralWidget::currentRemoteItemChanged);
        remote->viewHeader()->setEditButtonCreate(true);
        remote->viewHeader()->setViewRenameable(true);
    }

    // A view restored with its record already in use or active: its areas and tabs hear
    // it once, in use first.
    const bool inUse = created->isInUse();
    const bool active = created->isActive();
    if (inUse)
        created->onViewInUseChanged(true);
    if (active)
        created->onViewActiveChanged(true);

    onViewActiveFlagChanged(created);
    onViewInUseFlagChanged(created);
}

void CCentralWidget::onViewActiveFlagChanged(AViewBase *view)
{
    if (!view->isActive() || view == m_activeView)
        return;
    AViewBase *old = m_activeView;
    const quint64 oldId = old ? old->viewId() : 0;
    if (old) {
        refreshViewIcons(oldId);
        AViewBase::setActive(oldId, false);
        old->hide();
        old->disconnectActionSignals();
    }
    if (view->parentWidget() != this)
        view->setParent(this);
    view->connectActionSignals();
    view->show();
    m_activeView = view;
    updateNaviButtons();
    recalcLayout();
    emit activeViewChanged(oldId, view->viewId());
}

void CCentralWidget::onViewInUseFlagChanged(AViewBase *view)
{
    const int position = positionOf(view);
    if (view->isInUse()) {
        if (position < 0) {
            m_navigationOrder.append(view);
            emit miniViewToNaviBar(view->viewId(), true);
        }
    } else if (position >= 0) {
        int candidate = getNextAvailableView(MD_Left, position);
        if (candidate == position)
            candidate = 0;
        const bool wasActive = view == m_activeView;
        m_navigationOrder.removeAt(position);
        largeEqOnViewLeftNavigation(view, wasActive);
        // Unless the large-EQ rule already went back to the view it was opened from.
        if (wasActive && m_activeView == view && !m_navigationOrder.isEmpty()) {
            AViewBase *next = viewAt(candidate) ? viewAt(candidate) : m_navigationOrder.first();
            AViewBase::setActive(next->viewId(), true);
        }
        emit miniViewToNaviBar(view->viewId(), false);
    }
    updateNaviButtons();
}

void CCentralWidget::onViewNavigationOrderChanged(AViewBase *view)
{
    // A view that left use is still in the order until its own notice arrives; the
    // renumbering it caused comes first and only closes its gap, which taking it out does too.
    // Moving now would put its right neighbour before it.
    for (const AViewBase *other : qAsConst(m_navigationOrder)) {
        if (other != view && !other->isInUse())
            return;
    }
    CViewPropertiesRecord record(CViewPropertiesRecord::VM_NaviBarIndex);
    record.setUniqueId(view->viewId());
    Controller::CController *c = controller();
    if (c == nullptr || !c->getRecord(&record))
        return;
    const int position = positionOf(view);
    const int index = record.naviBarIndex();
    if (position < 0 || index == -1 || index == position)
        return;
    m_navigationOrder.move(position, qMin(index, m_navigationOrder.size() - 1));
    updateNaviButtons();
}

void CCentralWidget::onDataChanged(DataType dataType, QVariant id, qulonglong changes, QVariant v)
{
    const QList<AViewBase *> views = viewList();
    for (AViewBase *view : views)
        view->onDataChanged(dataType, id, changes, v);
    ownDataChanged(dataType, id, changes);
}

void CCentralWidget::ownDataChanged(DataType dataType, const QVariant &id, qulonglong changes)
{
    if (dataType == DT_View) {
        AViewBase *changed = view(id.toULongLong());
        if (changed && (changes & DataModel::VM_Status)) {
            onViewActiveFlagChanged(changed);
            onViewInUseFlagChanged(changed);
        }
        changed = view(id.toULongLong());
        if (changed && (changes & CViewPropertiesRecord::VM_NaviBarIndex))
            onViewNavigationOrderChanged(changed);
    }
    largeEqOnDataChanged(dataType, id, changes);
}

void CCentralWidget::onDataAddedList(DataType dataType, QVariantList ids)
{
    // A view's own add makes the view: one notice at a time, as it comes alone.
    if (dataType == DT_View) {
        for (const QVariant &id : qAsConst(ids))
            onDataAdded(dataType, id, QVariant());
        return;
    }
    const QList<AViewBase *> views = viewList();
    for (AViewBase *view : views)
        view->onDataAddedList(dataType, ids);
}

void CCentralWidget::onDataChangedList(DataType dataType, QVariantList ids, qulonglong changes)
{
    if (dataType == DT_DeviceProperty && ids.size() > 1)
        ids = withoutRepeats(ids);
    const QList<AViewBase *> views = viewList();
    // The channel lists' takes for the batch go together, in one pass for every list.
    const Views::ChannelTable::CProjectChannelList::CSharedBatch takes;
    for (AViewBase *view : views)
        view->onDataChangedList(dataType, ids, changes);
    for (const QVariant &id : qAsConst(ids))
        ownDataChanged(dataType, id, changes);
}

void CCentralWidget::onDataAboutToBeRemoved(DataType dataType, QVariant id, QVariant v)
{
    const QList<AViewBase *> views = viewList();
    for (AViewBase *view : views)
        view->onDataAboutToBeRemoved(dataType, id, v);
    largeEqOnDataAboutToBeRemoved(dataType, id);
}

void CCentralWidget::onDataRemoved(DataType dataType, QVariant id, QVariant v)
{
    const QList<AViewBase *> views = viewList();
    for (AViewBase *view : views)
        view->onDataRemoved(dataType, id, v);
    if (dataType == DT_View)
        removeView(id.toULongLong());
}

void CCentralWidget::removeView(quint64 viewId)
{
    AViewBase *removed = view(viewId);
    if (removed == nullptr)
        return;
    emit miniViewToNaviBar(viewId, false);
    if (removed == m_activeView) {
        m_activeView = nullptr;
        AViewBase::setActive(DataModel::VT_HomeView, true);
    }
    m_navigationOrder.removeAll(removed);
    m_views.remove(viewId);
    m_viewListStale = true;
    removed->disconnect(this);
    removed->hide();
    removed->deleteLater();
    updateNaviButtons();
}

void CCentralWidget::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                            ApplicationOnlineOperationMode newMode)
{
    for (AViewBase *view : m_views.values())
        view->onAppOnlineModeChanged(oldMode, newMode);
}

void CCentralWidget::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    for (AViewBase *view : m_views.values())
        view->onAppOpModeChanged(oldMode, newMode);
    largeEqOnOpModeChanged(oldMode, newMode);
    Controller::CController *c = controller();
    AViewBase *active = m_activeView;
    const bool mayStay = active == nullptr || c == nullptr ||
        ((!active->isProtected() || !c->isPasswordProtectionActive(false, QVariant())) &&
         !c->isViewBlockedByApplicationOperationMode(active->viewId()));
    if (!mayStay) {
        const int position = positionOf(active);
        int next = getNextAvailableView(MD_Right, position);
        if (next <= position)
            next = getNextAvailableView(MD_Left, position);
        AViewBase *target = next != position ? viewAt(next) : nullptr;
        if (target == nullptr)
            target = viewAt(0);
        if (target)
            AViewBase::setActive(target->viewId(), true);
    }
    updateNaviButtons();
}

void CCentralWidget::onPasswordStateChanged(bool, bool)
{
    updateNaviButtons();
}

void CCentralWidget::onRemoteItemAdded(qulonglong id, const QVariant &v)
{
    DataModel::CRemoteControlRecord item(DataModel::VM_ParentId);
    item.setUniqueId(QVariant::fromValue<quint64>(id));
    Controller::CController *c = controller();
    if (c == nullptr || !c->getRecord(&item))
        return;
    if (auto *remote = qobject_cast<CRemoteView *>(view(item.viewId())))
        remote->onRemoteItemAdded(id, v);
}

void CCentralWidget::onRemoteItemAboutToBeRemoved(qulonglong id, const QVariant &v)
{
    if (auto *remote = qobject_cast<CRemoteView *>(view(v.toULongLong())))
        remote->onRemoteItemAboutToBeRemoved(id, v);
}

bool CCentralWidget::remoteItemFunctionKeys(quint64 itemId, QStringList &keys, quint64 viewId) const
{
    if (viewId == 0) {
        DataModel::CRemoteControlRecord item(DataModel::VM_ParentId);
        item.setUniqueId(QVariant::fromValue<quint64>(itemId));
        Controller::CController *c = controller();
        if (c == nullptr || !c->getRecord(&item))
            return false;
        viewId = item.viewId();
    }
    auto *remote = qobject_cast<CRemoteView *>(view(viewId));
    return remote && remote->remoteItemFunctionKeys(itemId, keys);
}

void CCentralWidget::refreshViewIcons(quint64 viewId)
{
    if (viewId == 0) {
        for (AViewBase *view : m_views.values()) {
            if (qobject_cast<CRemoteView *>(view))
                refreshViewIcons(view->viewId());
        }
        return;
    }
    auto *remote = qobject_cast<CRemoteView *>(view(viewId));
    Controller::CController *c = controller();
    if (remote == nullptr || c == nullptr)
        return;
    const QPixmap icon = remote->contentPixmap().scaled(121, 68, Qt::KeepAspectRatio, Qt::FastTransformation);
    DataModel::CRemoteViewPropertiesRecord record;
    record.setUniqueId(viewId);
    record.setViewIcon(icon);
    c->setRecord(viewId, &record);
}

void CCentralWidget::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CStyleWidget::updateStyleSettings(style);
    refreshViewIcons(0);
}

void CCentralWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Current, QPalette::Mid));
}

} // namespace P7742::GUI

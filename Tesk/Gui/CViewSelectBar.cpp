#include "Gui/CViewSelectBar.h"

#include "CQuorvelStyle.h"
#include "Controller/CController.h"
#include "Controller/CViewManager.h"
#include "DataModel/view.h"
#include "Gui/CGuiInterface.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>

namespace P7742::GUI {

using DataModel::CViewPropertiesRecord;

namespace {

// What the bar reads of a view besides what changed.
constexpr quint64 kTabMembers = DataModel::VM_Name | DataModel::VM_Status | CViewPropertiesRecord::VM_NaviBarIndex |
    CViewPropertiesRecord::VM_ToolTip;

// A deferred activation lets a click (and a drag) finish before the view changes.
constexpr int kActivationDelayMs = 5;

} // namespace

QString TranslateAmpersand(const QString &text)
{
    QString doubled = text;
    return doubled.replace(QLatin1Char('&'), QLatin1String("&&"));
}

CViewSelectBar::CViewSelectBar(CGuiInterface *gui, QWidget *parent)
    : QTabBar(parent)
    , m_gui(gui)
{
    setExpanding(true);
    setMovable(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    setBackgroundRole(QPalette::Mid);
    setAutoFillBackground(true);
    setDrawBase(false);
    setUsesScrollButtons(true);
    m_activation.setSingleShot(true);
    m_activation.setInterval(kActivationDelayMs);
    connect(&m_activation, &QTimer::timeout, this, &CViewSelectBar::ActivateCurrentView);
    connect(this, &QTabBar::currentChanged, this, &CViewSelectBar::ActivateView);
    // A view chosen from the menu of the hidden ones comes into sight.
    connect(this, &QTabBar::currentChanged, this, &CViewSelectBar::fitTabs);
}

bool CViewSelectBar::readView(quint64 viewId, quint64 members, CViewPropertiesRecord &record) const
{
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    record.setValidMembers(members);
    record.setUniqueId(viewId);
    return controller && controller->getRecord(&record);
}

void CViewSelectBar::ActivateView(int index)
{
    m_activation.start();
    if (m_drag.pressed && isMovable())
        m_drag.targetIndex = index;
}

void CViewSelectBar::ActivateCurrentView()
{
    const quint64 id = ViewId(currentIndex());
    if (id != 0 && m_gui)
        m_gui->activateViewId(id);
}

void CViewSelectBar::ApplyPendingActivation()
{
    if (!m_activation.isActive())
        return;
    m_activation.stop();
    ActivateCurrentView();
}

bool CViewSelectBar::IsViewUsable(const CViewPropertiesRecord &record) const
{
    if (!record.isValid(DataModel::VM_Status))
        return false;
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    if (controller == nullptr)
        return false;
    const quint64 id = record.uniqueId().toULongLong();
    if (record.isProtected() && controller->isPasswordProtectionActive(false, QVariant()))
        return false;
    if (controller->isViewBlockedByApplicationOperationMode(id))
        return false;
    return record.isInUse();
}

void CViewSelectBar::GetTabOrder(QList<quint64> &ids) const
{
    ids.clear();
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    Controller::CViewManager *views = controller ? controller->viewManager() : nullptr;
    if (views == nullptr)
        return;
    views->listViewIds(ids, CViewPropertiesRecord::VM_NaviBarIndex);
    for (int i = ids.size() - 1; i >= 0; --i) {
        CViewPropertiesRecord record;
        if (readView(ids.at(i), DataModel::VM_Status | CViewPropertiesRecord::VM_NaviBarIndex, record) &&
            record.isValid(DataModel::VM_Status | CViewPropertiesRecord::VM_NaviBarIndex) && !IsViewUsable(record))
            ids.removeAt(i);
    }
}

void CViewSelectBar::insertTabFor(int position, const CViewPropertiesRecord &record)
{
    QScopedValueRollback<int> depth(m_updateDepth, m_updateDepth + 1);
    const int index = insertTab(position, TranslateAmpersand(record.displayName()));
    setTabData(index, QVariant::fromValue<quint64>(record.uniqueId().toULongLong()));
    setTabToolTip(index, record.toolTip());
    if (record.isActive())
        setCurrentIndex(index);
}

int CViewSelectBar::InsertTab(int position, quint64 viewId)
{
    if (viewId == 0)
        return -1;
    const int existing = Index(viewId);
    if (existing >= 0)
        return existing;
    CViewPropertiesRecord record;
    if (!readView(viewId, kTabMembers, record) || !IsViewUsable(record))
        return -1;
    if (position == -1)
        position = record.naviBarIndex();
    if (position < -1 || position > count())
        position = count();
    insertTabFor(position, record);
    return Index(viewId);
}

int CViewSelectBar::Index(quint64 viewId) const
{
    for (int i = 0; i < count(); ++i) {
        if (ViewId(i) == viewId)
            return i;
    }
    return -1;
}

quint64 CViewSelectBar::ViewId(int index) const
{
    const QVariant data = tabData(index);
    return data.isValid() ? data.toULongLong() : 0;
}

void CViewSelectBar::SetViewId(int index, quint64 viewId)
{
    if (IsValidIndex(index))
        setTabData(index, QVariant::fromValue<quint64>(viewId));
}

void CViewSelectBar::OnAppOpModeChanged(ApplicationOperationMode, ApplicationOperationMode)
{
    QList<quint64> order;
    GetTabOrder(order);
    for (int i = count() - 1; i >= 0; --i) {
        if (!order.contains(ViewId(i)))
            removeTab(i);
    }
    for (int i = 0; i < order.size(); ++i) {
        if (Index(order.at(i)) < 0)
            InsertTab(i, order.at(i));
    }
    // Tabs that came back while the mode changed (an activation away from a view the new mode
    // blocks) were added at the end: the bar takes the project's order again.
    ReorderTabs();
}

void CViewSelectBar::OnDataAdded(DataType dataType, QVariant id, QVariant)
{
    if (dataType != DT_View)
        return;
    const quint64 viewId = id.toULongLong();
    const int index = Index(viewId);
    if (index < 0) {
        InsertTab(-1, viewId);
        return;
    }
    CViewPropertiesRecord record;
    if (readView(viewId, DataModel::VM_Status, record) && record.isActive())
        setCurrentIndex(index);
}

void CViewSelectBar::OnDataChanged(DataType dataType, QVariant id, qulonglong changes, QVariant)
{
    if (dataType != DT_View)
        return;
    const quint64 viewId = id.toULongLong();
    CViewPropertiesRecord record;
    if (!readView(viewId, changes | kTabMembers, record))
        return;
    const bool statusChanged = changes & DataModel::VM_Status;
    if (statusChanged && Index(viewId) < 0) {
        if (IsViewUsable(record))
            insertTabFor(count(), record);
        ReorderTabs();
    }
    if (changes & CViewPropertiesRecord::VM_NaviBarIndex)
        ReorderTabs();
    int index = Index(viewId);
    // QTabBar lays all tabs out again on every text change, even to the same text.
    if ((changes & DataModel::VM_Name) && index >= 0) {
        const QString text = TranslateAmpersand(record.displayName());
        if (tabText(index) != text) {
            setTabText(index, text);
            fitTabs();
        }
    }
    if ((changes & CViewPropertiesRecord::VM_ToolTip) && index >= 0)
        setTabToolTip(index, record.toolTip());
    if (statusChanged && index >= 0) {
        if (!record.isInUse())
            removeTab(index);
        else if (record.isActive())
            setCurrentIndex(index);
    }
}

void CViewSelectBar::OnDataRemoved(DataType dataType, QVariant id, QVariant)
{
    if (dataType != DT_View)
        return;
    const int index = Index(id.toULongLong());
    if (index >= 0)
        removeTab(index);
}

void CViewSelectBar::ReorderTabs()
{
    if (m_updateDepth > 0 || count() == 0)
        return;
    QScopedValueRollback<int> depth(m_updateDepth, m_updateDepth + 1);
    QList<quint64> order;
    GetTabOrder(order);
    if (order.size() <= 1 || order.size() != count())
        return;
    for (int i = 0; i < order.size(); ++i) {
        const int from = Index(order.at(i));
        if (from >= 0 && from != i)
            moveTab(from, i);
    }
}

void CViewSelectBar::OnTabDropped(int source, int target)
{
    if (!IsValidIndex(source) || !IsValidIndex(target) || source == target)
        return;
    if (source == 0 || target == 0) {
        // The first tab, the home view, stays first.
        ReorderTabs();
        return;
    }
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    if (controller == nullptr)
        return;
    CViewPropertiesRecord before;
    if (!readView(ViewId(target - 1), CViewPropertiesRecord::VM_NaviBarIndex, before))
        return;
    const quint64 dropped = ViewId(target);
    CViewPropertiesRecord record;
    record.setUniqueId(dropped);
    record.setNaviBarIndex(before.naviBarIndex() + 1);
    controller->setRecord(dropped, &record);
}

void CViewSelectBar::UpdateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    if (style)
        setFont(style->font(1));
    update();
}

QStringList CViewSelectBar::tabTexts() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << tabText(i);
    return texts;
}

QList<quint64> CViewSelectBar::tabViewIds() const
{
    QList<quint64> ids;
    for (int i = 0; i < count(); ++i)
        ids << ViewId(i);
    return ids;
}

int CViewSelectBar::wholeWidth() const
{
    int width = 0;
    for (int i = 0; i < count(); ++i)
        width += tabSizeHint(i).width();
    return width;
}

int CViewSelectBar::widestTabWidth() const
{
    int width = 0;
    for (int i = 0; i < count(); ++i)
        width = qMax(width, tabSizeHint(i).width());
    return width;
}

void CViewSelectBar::setRoom(int width)
{
    if (m_room == width)
        return;
    m_room = width;
    fitTabs();
}

QList<int> CViewSelectBar::hiddenTabs() const
{
    QList<int> hidden;
    for (int i = 0; i < count(); ++i)
        if (!isTabVisible(i))
            hidden << i;
    return hidden;
}

void CViewSelectBar::fitTabs()
{
    if (m_fittingTabs)
        return;
    QScopedValueRollback<bool> fitting(m_fittingTabs, true);
    const QList<int> before = hiddenTabs();
    const int current = currentIndex();
    int used = current >= 0 && m_room >= 0 ? tabSizeHint(current).width() : 0;
    bool full = false;
    for (int i = 0; i < count(); ++i) {
        bool shown = true;
        if (i != current) {
            const int need = tabSizeHint(i).width();
            full = full || (m_room >= 0 && used + need > m_room);
            if (!full)
                used += need;
            shown = !full;
        }
        if (isTabVisible(i) != shown)
            setTabVisible(i, shown);
    }
    if (hiddenTabs() != before)
        emit hiddenTabsChanged();
}

void CViewSelectBar::tabInserted(int index)
{
    QTabBar::tabInserted(index);
    fitTabs();
}

void CViewSelectBar::tabRemoved(int index)
{
    QTabBar::tabRemoved(index);
    fitTabs();
}

void CViewSelectBar::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    if (m_drag.pressed)
        m_drag.moved = true;
}

void CViewSelectBar::mousePressEvent(QMouseEvent *event)
{
    QTabBar::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && isMovable()) {
        m_drag.pressed = true;
        grabMouse();
        m_drag.sourceIndex = tabAt(event->pos());
    }
}

void CViewSelectBar::mouseReleaseEvent(QMouseEvent *event)
{
    QTabBar::mouseReleaseEvent(event);
    releaseMouse();
    if (event->button() != Qt::LeftButton)
        return;
    const DragDetection drag = m_drag;
    m_drag = DragDetection();
    if (drag.pressed && drag.moved && drag.targetIndex >= 0)
        OnTabDropped(drag.sourceIndex, drag.targetIndex);
}

void CViewSelectBar::changeEvent(QEvent *event)
{
    QTabBar::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        UpdateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
}

} // namespace P7742::GUI

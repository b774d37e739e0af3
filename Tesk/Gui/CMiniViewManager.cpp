#include "Gui/CMiniViewManager.h"

#include "CFlowLayout.h"
#include "CQuorvelStyle.h"
#include "Controller/CController.h"
#include "Controller/P7742Text.h"
#include "Gui/CGuiInterface.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>

namespace P7742::GUI {

using DataModel::CViewPropertiesRecord;

namespace {

// The tiles the grid makes carry this drag origin.
constexpr CMiniView::ViewDragOrigin kGridOrigin = 2;

struct DragData
{
    qint32 version = 0;
    qint64 viewId = 0;
    qint32 origin = 0;
    qint64 pid = 0;
};

// The four fields of the tile drag data; false unless all four were read.
bool readDragData(const QMimeData *mime, DragData &data)
{
    QDataStream stream(mime->data(CMiniView::mimeFormat()));
    stream.setByteOrder(QDataStream::BigEndian);
    stream >> data.version >> data.viewId >> data.origin >> data.pid;
    return stream.status() == QDataStream::Ok;
}

struct ToolTipRow
{
    DataModel::ViewType type;
    const char *toolTip;
    AppAction action; // whose shortcut fills %1 and whose trigger clicks the tile; -1 none
};

#define TR(text) QT_TRANSLATE_NOOP("P7742::GUI::CMiniViewManager", text)
const ToolTipRow kToolTips[] = {
    { DataModel::VT_DeviceManagerView, TR("Address and manage interfaces, amplifiers and channels. (%1)"), AA_ViewDevices },
    { DataModel::VT_GroupManagerView, TR("Create and edit function groups. (%1)"), AA_ViewGroups },
    { DataModel::VT_ServiceView, TR("Manage firmware and run firmware updates."), AppAction(-1) },
    { DataModel::VT_SnapshotView, TR("Store and manage snapshots/system settings. (%1)"), AA_ViewSnapshots },
    { DataModel::VT_TarvexView, TR("Recall and manage array processing data."), AppAction(-1) },
    { DataModel::VT_SystemCheckView, TR("System check and %1."), AppAction(-1) },
};
#undef TR

QBrush indicatorBrush()
{
    auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    return style ? style->superHighlight() : QBrush(Qt::blue);
}

} // namespace

CMiniViewManager::CMiniViewManager(CGuiInterface *gui, QWidget *parent)
    : CStyleWidget(parent)
    , m_gui(gui)
{
    m_layout = new quorvel::Gui::CFlowLayout(-1, -1, -1);
    m_layout->setAlignment(Qt::AlignTop);
    setLayout(m_layout);
    setAcceptDrops(false);
}

CMiniViewManager::~CMiniViewManager()
{
    qDeleteAll(m_miniViews);
}

QList<quint64> CMiniViewManager::listViewIds() const
{
    QList<quint64> ids;
    for (const CMiniView *tile : m_miniViews)
        ids << tile->viewId();
    return ids;
}

QList<quint64> CMiniViewManager::listViewIdsSelected() const
{
    QList<quint64> ids;
    for (const CMiniView *tile : m_miniViews) {
        if (tile->isChecked())
            ids << tile->viewId();
    }
    return ids;
}

CMiniView *CMiniViewManager::miniView(quint64 viewId) const
{
    for (CMiniView *tile : m_miniViews) {
        if (tile->viewId() == viewId)
            return tile;
    }
    return nullptr;
}

int CMiniViewManager::checkIndex(int index) const
{
    return index >= 0 && index < m_miniViews.size() ? index : int(m_miniViews.size());
}

bool CMiniViewManager::addMiniView(qulonglong viewId, CMiniView::ViewObjects viewElements, bool checkable, bool enable)
{
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    if (viewId == 0 || miniView(viewId) || controller == nullptr)
        return false;
    CViewPropertiesRecord record(DataModel::VM_Name | DataModel::VM_Type | CViewPropertiesRecord::VM_ToolTip);
    record.setUniqueId(viewId);
    if (!controller->getRecord(&record))
        return false;
    auto *tile = new CMiniView(m_gui);
    tile->setViewId(viewId);
    tile->setViewObjects(viewElements);
    tile->setCheckable(checkable);
    tile->setEnabled(enable);
    tile->setDragDropAllowed(m_dragDropAllowed);
    tile->setViewDragOrigin(kGridOrigin);
    CMainWindow *window = GetMainWindow();
    for (const ToolTipRow &row : kToolTips) {
        if (row.type != tile->viewType())
            continue;
        QAction *action = window && row.action >= 0 ? window->action(row.action) : nullptr;
        QString tip = tr(row.toolTip);
        if (row.type == DataModel::VT_SystemCheckView)
            tip = tip.arg(P7742Text::arrayVerification());
        else if (tip.contains(QLatin1String("%1")))
            tip = tip.arg(action ? action->shortcut().toString(QKeySequence::NativeText) : QString());
        if (const QString rule = viewModeRuleText(row.type); !rule.isEmpty())
            tip += QLatin1Char('\n') + rule;
        tile->setToolTip(tip);
        if (action)
            connect(action, &QAction::triggered, tile, &CMiniView::onMiniViewClicked);
    }
    const int index = tile->homeViewIndex();
    m_miniViews.insert(index >= 0 && index < m_miniViews.size() ? index : int(m_miniViews.size()), tile);
    connect(tile, &CMiniView::miniViewClicked, this, &CMiniViewManager::miniViewClicked);
    connect(tile, &CMiniView::inUseClicked, this, &CMiniViewManager::miniViewInUseClicked);
    connect(tile, &CMiniView::deleteClicked, this, &CMiniViewManager::miniViewDeleteClicked);
    m_layout->addWidget(tile);
    resortMiniViews(false);
    return true;
}

void CMiniViewManager::removeMiniView(qulonglong viewId)
{
    for (int i = m_miniViews.size() - 1; i >= 0; --i) {
        CMiniView *tile = m_miniViews.at(i);
        if (tile->viewId() != viewId)
            continue;
        m_layout->removeWidget(tile);
        m_miniViews.removeAt(i);
        tile->disconnect(this);
        delete tile; // its other connections go with it
    }
    resortMiniViews(false);
}

void CMiniViewManager::removeMiniView(CMiniView *tile)
{
    if (tile)
        removeMiniView(tile->viewId());
}

void CMiniViewManager::resortMiniViews(bool force)
{
    bool differs = force;
    for (int i = 0; i < m_miniViews.size() && !differs; ++i) {
        const CMiniView *tile = m_miniViews.at(i);
        differs = m_layout->indexOf(const_cast<CMiniView *>(tile)) != i || tile->homeViewIndex() != i;
    }
    if (!differs)
        return;
    for (CMiniView *tile : qAsConst(m_miniViews))
        m_layout->removeWidget(tile);
    for (CMiniView *tile : qAsConst(m_miniViews))
        m_layout->addWidget(tile);
}

QRect CMiniViewManager::dropPoint(const QPoint &point) const
{
    if (m_miniViews.isEmpty())
        return QRect();
    const QStyle *s = style();
    const int w = m_miniViews.first()->width(), h = m_miniViews.first()->height();
    const int l = s->pixelMetric(QStyle::PM_LayoutLeftMargin), t = s->pixelMetric(QStyle::PM_LayoutTopMargin);
    const int sh = s->pixelMetric(QStyle::PM_LayoutHorizontalSpacing), sv = s->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
    const int left = l + point.x() - (point.x() % (w + sh)) - sh / 2;
    const int top = t + point.y() - (point.y() % (h + sv)) - sv / 2;
    return QRect(left, top, w, h);
}

void CMiniViewManager::setDragDropAllowed(bool allowed)
{
    m_dragDropAllowed = allowed;
    setAcceptDrops(allowed);
    for (CMiniView *tile : qAsConst(m_miniViews))
        tile->setDragDropAllowed(allowed);
}

void CMiniViewManager::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CStyleWidget::updateStyleSettings(style);
    for (CMiniView *tile : qAsConst(m_miniViews))
        tile->updateStyleSettings();
}

void CMiniViewManager::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    for (CMiniView *tile : qAsConst(m_miniViews))
        tile->onAppOpModeChanged(oldMode, newMode);
}

void CMiniViewManager::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                              ApplicationOnlineOperationMode newMode)
{
    for (CMiniView *tile : qAsConst(m_miniViews))
        tile->onAppOnlineModeChanged(oldMode, newMode);
}

void CMiniViewManager::onDataChanged(DataType dataType, QVariant id, qulonglong changes, QVariant v)
{
    for (CMiniView *tile : qAsConst(m_miniViews))
        tile->onDataChanged(dataType, id, changes, v);
    if (dataType != DT_View || !(changes & CViewPropertiesRecord::VM_HomeViewIndex))
        return;
    bool ok = false;
    const quint64 viewId = id.toULongLong(&ok);
    CMiniView *tile = ok ? miniView(viewId) : nullptr;
    if (tile == nullptr)
        return;
    const int index = tile->homeViewIndex();
    const int target = index >= 0 && index < m_miniViews.size() ? index : int(m_miniViews.size()) - 1;
    m_miniViews.move(m_miniViews.indexOf(tile), target);
    resortMiniViews(false);
}

void CMiniViewManager::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasFormat(CMiniView::mimeFormat())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    DragData data;
    // Tiles move only inside their own grid of this process.
    if (!readDragData(event->mimeData(), data) || data.version != CMiniView::m_streamVersion ||
        !miniView(quint64(data.viewId)) || data.origin != kGridOrigin || data.pid != QCoreApplication::applicationPid())
        event->ignore();
}

void CMiniViewManager::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasFormat(CMiniView::mimeFormat()))
        return;
    QRect area = m_dropIndicator;
    m_dropIndicator = dropPoint(event->pos());
    area = area.united(m_dropIndicator);
    event->accept();
    auto *scroll = parentWidget() ? qobject_cast<QScrollArea *>(parentWidget()->parentWidget()) : nullptr;
    if (scroll && !m_miniViews.isEmpty()) {
        const QPoint centre((m_dropIndicator.left() + m_dropIndicator.right()) / 2,
                            (m_dropIndicator.top() + m_dropIndicator.bottom()) / 2);
        scroll->ensureVisible(centre.x(), centre.y(), m_miniViews.first()->width(), m_miniViews.first()->height());
    }
    update(area);
}

void CMiniViewManager::dragLeaveEvent(QDragLeaveEvent *event)
{
    update(m_dropIndicator);
    m_dropIndicator = QRect();
    event->accept();
}

int CMiniViewManager::dropIndex(const QPoint &d) const
{
    if (m_miniViews.size() < 2)
        return -1;
    int index = -1;
    for (int i = 1; i < m_miniViews.size(); ++i) {
        const CMiniView *p = m_miniViews.at(i - 1);
        const CMiniView *c = m_miniViews.at(i);
        const QPoint pp = p->pos(), cp = c->pos();
        if (d.x() < pp.x() && d.y() < pp.y())
            return p->homeViewIndex();
        if (cp.y() > pp.y() && d.x() > pp.x() && d.y() < pp.y() + p->height())
            return c->homeViewIndex();
        index = c->homeViewIndex();
    }
    return index + 1;
}

void CMiniViewManager::dropEvent(QDropEvent *event)
{
    if (event->mimeData()->hasFormat(CMiniView::mimeFormat())) {
        DragData data;
        readDragData(event->mimeData(), data);
        const int index = dropIndex(m_dropIndicator.topLeft());
        Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
        if (index != -1 && controller) {
            CViewPropertiesRecord record;
            record.setUniqueId(quint64(data.viewId));
            record.setHomeViewIndex(index);
            controller->setRecord(quint64(data.viewId), &record);
        }
    }
    update(m_dropIndicator);
    m_dropIndicator = QRect();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CMiniViewManager::showEvent(QShowEvent *event)
{
    CStyleWidget::showEvent(event);
    m_layout->invalidate();
    m_layout->activate();
}

void CMiniViewManager::paintEvent(QPaintEvent *event)
{
    CStyleWidget::paintEvent(event);
    if (m_dropIndicator.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRect(m_dropIndicator.topLeft(), m_dropIndicator.bottomRight() - QPoint(1, 1)), indicatorBrush());
}

} // namespace P7742::GUI

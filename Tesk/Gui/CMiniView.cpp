#include "Gui/CMiniView.h"

#include "CQuorvelStyle.h"
#include "Controller/CController.h"
#include "Controller/P7742Globals.h"
#include "Gui/CGuiInterface.h"
#include "Gui/CMiniViewButton.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace P7742::GUI {

using DataModel::CViewPropertiesRecord;

namespace {

constexpr QSize kTileSize(208, 117);
constexpr QSize kCornerButtonSize(32, 32);

// What setViewId and setViewObjects refresh: everything the tile shows but the tool tip.
constexpr quint64 kShownMembers = DataModel::VM_UniqueId | DataModel::VM_Icon | DataModel::VM_Name |
    DataModel::VM_Status | DataModel::VM_Type | CViewPropertiesRecord::VM_HomeViewIndex |
    CViewPropertiesRecord::VM_NaviBarIndex;
constexpr quint64 kReadMembers = DataModel::VM_Name | DataModel::VM_Icon | DataModel::VM_Status | DataModel::VM_Type |
    CViewPropertiesRecord::VM_HomeViewIndex | CViewPropertiesRecord::VM_NaviBarIndex | CViewPropertiesRecord::VM_ToolTip;

QIcon miniViewIcon(const char *path)
{
    return QIcon(quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(path)));
}

} // namespace

CMiniView::CMiniView(CGuiInterface *gui, QWidget *parent)
    : CPushButton(parent)
    , m_gui(gui)
{
    setFixedSize(kTileSize);
    if (m_gui)
        connect(m_gui, &Controller::AGuiInterface::passwordStateChanged, this, [this] { update(); });
    connect(this, &QPushButton::clicked, this, &CMiniView::onMiniViewClicked);
}

CMiniView::~CMiniView() = default;

void CMiniView::setViewId(quint64 viewId)
{
    m_viewId = viewId;
    updateProperties(false, kShownMembers);
}

void CMiniView::setViewObjects(ViewObjects objects)
{
    if (objects == m_viewObjects)
        return;
    m_viewObjects = objects;
    updateContent();
    updateProperties(false, kShownMembers);
}

QByteArray CMiniView::dragData(quint64 viewId, ViewDragOrigin origin)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << qint32(m_streamVersion) << qint64(viewId) << qint32(origin) << qint64(QCoreApplication::applicationPid());
    return bytes;
}

void CMiniView::updateProperties(bool skip, quint64 changes)
{
    if (skip || !(changes & kReadMembers))
        return;
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    CViewPropertiesRecord record(changes);
    record.setUniqueId(m_viewId);
    if (controller == nullptr || !controller->getRecord(&record))
        return;
    bool repaint = false;
    if (record.isValid(DataModel::VM_Type))
        m_viewProperties.setViewType(record.viewType());
    if (record.isValid(DataModel::VM_Name)) {
        m_viewProperties.setDisplayName(record.displayName());
        repaint |= showName();
    }
    if (record.isValid(DataModel::VM_Icon)) {
        m_viewProperties.setViewIcon(record.viewIcon(CP_Day), CP_Day);
        m_viewProperties.setViewIcon(record.viewIcon(CP_Night), CP_Night);
        repaint |= showIcon();
    }
    if (record.isValid(DataModel::VM_Status)) {
        m_viewProperties.setStates(record.states());
        if (m_inUseButton)
            m_inUseButton->setChecked(record.isInUse());
    }
    if (record.isValid(CViewPropertiesRecord::VM_HomeViewIndex))
        m_viewProperties.setHomeViewIndex(record.homeViewIndex());
    if (record.isValid(CViewPropertiesRecord::VM_NaviBarIndex))
        m_viewProperties.setNaviBarIndex(record.naviBarIndex());
    if (record.isValid(CViewPropertiesRecord::VM_ToolTip)) {
        m_viewProperties.setToolTip(record.toolTip());
        setToolTip(record.toolTip());
    }
    if (repaint)
        this->repaint();
}

void CMiniView::updateContent()
{
    if (showInUseButton()) {
        if (!m_inUseButton)
            createInUseButton();
    } else if (m_inUseButton) {
        delete m_inUseButton;
        m_inUseButton = nullptr;
    }
    if (m_inUseButton)
        m_inUseButton->setChecked(isInUse());
    if (showDeleteButton()) {
        if (!m_deleteButton)
            createDeleteButton();
    } else if (m_deleteButton) {
        delete m_deleteButton;
        m_deleteButton = nullptr;
    }
    placeCornerButtons();
}

void CMiniView::createInUseButton()
{
    m_inUseButton = new CMiniViewButton(this);
    m_inUseButton->setFixedSize(kCornerButtonSize);
    m_inUseButton->setCheckable(m_viewObjects.testFlag(VO_InUseToggle));
    connect(m_inUseButton, &QPushButton::clicked, this, &CMiniView::onInUseButtonClicked);
    m_inUseButton->installEventFilter(this);
    setButtonImages();
    m_inUseButton->show();
}

void CMiniView::createDeleteButton()
{
    m_deleteButton = new CMiniViewButton(this);
    m_deleteButton->setFixedSize(kCornerButtonSize);
    m_deleteButton->setCheckable(false);
    m_deleteButton->setObjectName(QStringLiteral("CHomeView::m_createdViewsWidget::deleteView"));
    connect(m_deleteButton, &QPushButton::clicked, this, &CMiniView::onDeleteButtonClicked, Qt::QueuedConnection);
    m_deleteButton->installEventFilter(this);
    setButtonImages();
    m_deleteButton->show();
}

void CMiniView::setButtonImages()
{
    if (m_inUseButton)
        m_inUseButton->setIcon(m_viewObjects.testFlag(VO_InUseToggle) ? miniViewIcon(":/images/HomeView/addToNavigationBar_14x14.png")
                                                                      : miniViewIcon(":/images/ic_close_16x16.png"));
    if (m_deleteButton)
        m_deleteButton->setIcon(miniViewIcon(":/images/delete_14x14.png"));
}

void CMiniView::updateStyleSettings()
{
    setButtonImages();
}

void CMiniView::onMiniViewClicked(bool)
{
    emit miniViewClicked(m_viewId);
}

void CMiniView::onInUseButtonClicked(bool checked)
{
    emit inUseClicked(m_viewId, m_viewObjects.testFlag(VO_InUseRemove) ? false : checked);
}

void CMiniView::onDeleteButtonClicked(bool)
{
    emit deleteClicked(m_viewId);
}

void CMiniView::onDataChanged(DataType dataType, QVariant id, qulonglong changes, QVariant)
{
    if (dataType == DT_View && id.toULongLong() == m_viewId)
        updateProperties(false, changes);
}

void CMiniView::onAppOpModeChanged(ApplicationOperationMode, ApplicationOperationMode newMode)
{
    if (m_deleteButton)
        m_deleteButton->setEnabled(newMode < AOM_Rehearse);
    if (m_inUseButton)
        m_inUseButton->setEnabled(newMode < AOM_Show);
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    setEnabled(!(controller && controller->isViewBlockedByApplicationOperationMode(m_viewId)));
}

void CMiniView::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode) {}

bool CMiniView::event(QEvent *event)
{
    // A wheel over a disabled tile scrolls the enclosing area.
    if (event->type() == QEvent::Wheel && !isEnabled()) {
        QWidget::wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && !isEnabled())
        noteDisabledClick();
    return CPushButton::event(event);
}

bool CMiniView::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::MouseButtonRelease && button && button->parentWidget() == this && !isEnabled())
        noteDisabledClick();
    return CPushButton::eventFilter(watched, event);
}

void CMiniView::noteDisabledClick()
{
    if (CMainWindow *window = GetMainWindow())
        window->showBlockedViewNotice(m_viewId);
}

void CMiniView::resizeEvent(QResizeEvent *event)
{
    CPushButton::resizeEvent(event);
    placeCornerButtons();
}

void CMiniView::placeCornerButtons()
{
    const int m = style()->pixelMetric(QStyle::PM_ButtonMargin) / 2;
    if (m_inUseButton)
        m_inUseButton->move(width() - m_inUseButton->width() - m, m);
    if (m_deleteButton)
        m_deleteButton->move(m, height() - m_deleteButton->height() - m);
}

int CMiniView::findWordWrapPos(const QString &text, int &position)
{
    const int lineFeed = text.indexOf(QLatin1Char('\n'));
    if (lineFeed > 0 && lineFeed < position) {
        position = lineFeed + 2;
        return lineFeed;
    }
    const int ampersand = text.indexOf(QLatin1Char('&'));
    if (ampersand > 0 && ampersand < position) {
        const bool spaceAfter = ampersand + 1 < text.size() && text.at(ampersand + 1) == QLatin1Char(' ');
        position = ampersand + (spaceAfter ? 3 : 2);
        return ampersand + 1;
    }
    if (position == 0)
        return 0;
    for (int k = qMin(position, int(text.size()) - 1); k >= 1; --k) {
        if (text.at(k) == QLatin1Char('-')) {
            position = k + 2;
            return k + 1;
        }
        if (text.at(k) == QLatin1Char(' ')) {
            position = k + 2;
            return k;
        }
    }
    return 0;
}

bool CMiniView::mayDrag(Qt::MouseButtons buttons) const
{
    return m_dragDropAllowed && appOpMode <= AOM_Rehearse && (buttons & Qt::LeftButton);
}

void CMiniView::mousePressEvent(QMouseEvent *event)
{
    CPushButton::mousePressEvent(event);
    if (mayDrag(event->buttons())) {
        m_pressX = qRound(event->localPos().x());
        m_pressY = qRound(event->localPos().y());
    }
}

void CMiniView::mouseMoveEvent(QMouseEvent *event)
{
    CPushButton::mouseMoveEvent(event);
    if (!mayDrag(event->buttons()))
        return;
    if ((event->pos() - QPoint(m_pressX, m_pressY)).manhattanLength() < QApplication::startDragDistance())
        return;
    startDrag(event->pos());
    // The button is no longer down: no click follows the drag.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-10, -10), Qt::LeftButton, event->buttons(),
                        event->modifiers());
    QApplication::sendEvent(this, &release);
}

void CMiniView::startDrag(const QPoint &point)
{
    auto *data = new QMimeData;
    data->setData(mimeFormat(), dragData(m_viewId, m_viewDragOrigin));
    QPixmap picture(size());
    auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    picture.fill(style ? style->superHighlight().color() : QColor(Qt::blue));
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(picture);
    drag->setHotSpot(point);
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void CMiniView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyle *style = this->style();
    QPoint shift;
    if (isDown()) {
        const int dx = style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, nullptr, this);
        shift = QPoint(QApplication::isRightToLeft() ? -dx : dx, style->pixelMetric(QStyle::PM_ButtonShiftVertical, nullptr, this));
    }
    const int m = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this);
    const int reserved = m_inUseButton && m_inUseButton->isVisible() ? m_inUseButton->width() + 3 * m : 2 * m;

    quorvel::Gui::CStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    if (showIcon()) {
        const ColorPalette palette =
            quorvel::Gui::CQuorvelStyle::colorMode() == quorvel::Gui::CQuorvelStyle::CM_Night ? CP_Night : CP_Day;
        const QPixmap icon = m_viewProperties.viewIcon(palette);
        option.icon = QIcon(icon);
        option.iconSize = icon.size();
    }
    style->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    if (showName())
        paintName(painter, option, shift, m, reserved);
}

void CMiniView::paintName(QPainter &painter, const QStyleOption &option, const QPoint &shift, int m, int reserved)
{
    QStyle *style = this->style();
    auto *appStyle = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    const quorvel::Gui::CFont font = appStyle ? appStyle->font(3) : quorvel::Gui::CFont();
    const bool enabled = option.state & QStyle::State_Enabled;
    QPalette palette = this->palette();
    if (enabled)
        palette.setBrush(QPalette::All, QPalette::ButtonText, font.color());
    painter.setFont(font);
    QPoint origin = shift + QPoint(m, m);
    int room = width() - reserved;
    if (isProtected()) {
        CMainWindow *window = GetMainWindow();
        const bool locked = window && window->isPasswordProtected(false, QVariant::fromValue<quint64>(m_viewId));
        const QPixmap lock(quorvel::Gui::CQuorvelStyle::resourcePath(
            locked ? QStringLiteral(":/images/ic_status_locked_16x16.png") : QStringLiteral(":/images/ic_status_unlocked_16x16.png")));
        style->drawItemPixmap(&painter, QRect(origin, QSize(lock.width(), lock.height())), Qt::AlignLeft | Qt::AlignTop,
                              enabled ? lock : QIcon(lock).pixmap(lock.size(), QIcon::Disabled));
        origin.rx() += lock.width() + m;
        room = width() - m - reserved - lock.width();
    }
    const QFontMetrics metrics(font);
    const QString name = m_viewProperties.displayName();
    QString first = metrics.elidedText(name, Qt::ElideRight, room);
    QString second;
    if (first.size() < name.size()) {
        int position = first.size();
        const int split = findWordWrapPos(name, position);
        if (split != 0) {
            first = name.left(split);
            second = metrics.elidedText(name.right(name.size() - position + 1), Qt::ElideRight, room);
        }
    }
    const QPoint bottomRight(width() - 1, height() - 1);
    style->drawItemText(&painter, QRect(origin, bottomRight), Qt::AlignLeft, palette, true, first, QPalette::NoRole);
    if (!second.isEmpty()) {
        // The style's fonts are sized in pixels and have no point size (-1).
        const int size = font.pointSize() > 0 ? font.pointSize() : font.pixelSize();
        const QPoint next(origin.x(), origin.y() + m + size);
        style->drawItemText(&painter, QRect(next, bottomRight), Qt::AlignLeft, palette, true, second, QPalette::NoRole);
    }
}

} // namespace P7742::GUI

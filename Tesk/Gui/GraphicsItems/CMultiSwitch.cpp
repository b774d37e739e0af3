// The multi-switch container: installing the wrapped row and keeping both rectangles in step.
#include "CMultiSwitch.h"

#include "Graphics/Items/graphicsItemList.h"
#include "Graphics/Items/graphicsMultiSwitch.h"
#include "Graphics/Items/graphicsSelectionTracker.h"

#include <QSignalBlocker>

namespace P7742::GUI::GraphicsItems {

using namespace quorvel::Gui;
using namespace quorvel::Gui::Graphics::Items;

namespace {
// Set while setRect hands the container's size down to the wrapped row (one flag for all
// instances): the row's report of that change is the container's own doing and must not
// snap the container back to the row's previous size.
bool inSetRect = false;
} // namespace

CMultiSwitch::CMultiSwitch(quint64 uniqueId, QGraphicsItem *parent)
    : AGraphicsContainer(RCT_SwitchMultiple, uniqueId, parent)
{
    setColorIndex(CT_MainColor, -1);
    setRect(QRectF(0, 0, 100, 24));
    connect(this, qOverload<>(&CMultiSwitch::rectChanged), this, &CMultiSwitch::normalizeRect,
            Qt::QueuedConnection);
}

CMultiSwitch::CMultiSwitch(const CMultiSwitch &other)
    : AGraphicsContainer(other)
{ }

CMultiSwitch &CMultiSwitch::operator=(const CMultiSwitch &other)
{
    AGraphicsContainer::operator=(other);
    return *this;
}

CMultiSwitch::~CMultiSwitch() = default;

CMultiSwitch *CMultiSwitch::createItem(const CMultiSwitch *source)
{
    return source ? new CMultiSwitch(*source) : new CMultiSwitch(0, nullptr);
}

CControlData *CMultiSwitch::wrapped() const
{
    const CGraphicsItemList *list = subItems();
    return list && !list->isEmpty() ? list->items().first() : nullptr;
}

CGraphicsMultiSwitch *CMultiSwitch::multiSwitchControl() const
{
    return dynamic_cast<CGraphicsMultiSwitch *>(wrapped());
}

void CMultiSwitch::setCount(int count)
{
    if (CGraphicsMultiSwitch *row = multiSwitchControl())
        row->setCount(count);
}

void CMultiSwitch::setMultiSwitchControl(CGraphicsMultiSwitch *sw)
{
    const bool selected = isItemSelected();
    const QRectF rect = rectangle();
    if (!sw)
        return;
    clearSelection();
    if (CControlData *old = wrapped())
        removeControl(old);
    sw->setParent(this);
    sw->setFunctionKey(functionKey());
    sw->setUniqueId(uniqueId());
    for (ColorType type : { CT_MainColor, CT_SubColor, CT_LabelColor, CT_LabelFont }) {
        sw->setColorIndex(type, colorIndex(type));
        sw->setDefaultColorIndex(type, defaultColorIndex(type));
    }
    sw->setItemSelected(false);
    sw->setJoinedId(joinedId());
    sw->setUniqueUserName(uniqueUserName());
    sw->setControlFlags(controlFlags());
    {
        const QSignalBlocker blocker(this);
        addControl(sw);
    }
    CControlData::setMinimumSize(sw->preferredSize());
    sw->setRect(QRectF(0, 0, rect.width(), rect.height()));
    if (selected)
        setSelectionVisible(true);
}

void CMultiSwitch::setRect(const QRectF &rect)
{
    AGraphicsContainer::setRect(rect);
    if (inSetRect)
        return;
    inSetRect = true;
    if (CControlData *control = wrapped())
        control->setRect(QRectF(0, 0, rect.width(), rect.height()));
    inSetRect = false;
}

void CMultiSwitch::normalizeRect()
{
    if (CControlData *control = wrapped()) {
        if (const QGraphicsItem *graphics = control->graphicsItem())
            setRect(QRectF(position(), graphics->boundingRect().size()));
    }
    onRectChanged();
}

void CMultiSwitch::onItemRectChanged(qulonglong, const QRectF &)
{
    // While a resize handle is held the container follows the mouse; the next change after
    // the release snaps it to the row.
    const AGraphicsSelectionTracker *tracker = selectionTracker();
    if (inSetRect || (tracker && tracker->activeHandle() != TH_None))
        return;
    normalizeRect();
}

void CMultiSwitch::setFunctionKey(const QString &key)
{
    CControlData::setFunctionKey(key);
    if (CControlData *control = wrapped())
        subItems()->setFunctionKey(control, key);
    emit functionKeysChanged(uniqueId());
}

void CMultiSwitch::setTargetType(TargetType type)
{
    CControlData::setTargetType(type);
    if (CControlData *control = wrapped())
        control->setTargetType(type);
}

QStringList CMultiSwitch::functionKeys() const
{
    const CControlData *control = wrapped();
    return control ? control->functionKeys() : QStringList();
}

int CMultiSwitch::type() const
{
    const CControlData *control = wrapped();
    return control ? QGraphicsItem::UserType + int(control->controlType())
                   : QGraphicsWidget::type();
}

RemoteControlType CMultiSwitch::remoteControlType() const
{
    return RCT_SwitchMultiple;
}

QSizeF CMultiSwitch::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    switch (which) {
    case Qt::MinimumSize:
        return QSizeF(24, 24);
    case Qt::PreferredSize:
        return QSizeF(100, 100);
    case Qt::MaximumSize:
        return QSizeF(10000, 10000);
    case Qt::MinimumDescent:
        return QSizeF(5, 5);
    default:
        return constraint;
    }
}

TrackerMovingDirections CMultiSwitch::trackerMovingDirections(TrackerHandle handle) const
{
    const CControlData *control = wrapped();
    return control ? control->trackerMovingDirections(handle) : TrackerMovingDirections(TMD_All);
}

void CMultiSwitch::onColorIndexChanged(ColorType type, int previousIndex)
{
    if (type == CT_MainColor) {
        const int main = colorIndex(CT_MainColor);
        forEachSubItem([main](CControlData *sub) { sub->setColorIndex(CT_MainColor, main); });
    }
    CControlDataWidget::onColorIndexChanged(type, previousIndex);
}

void CMultiSwitch::onTrackingFinished(TrackerHandle handle, QPointF pos)
{
    CControlDataWidget::onTrackingFinished(handle, pos);
}

} // namespace P7742::GUI::GraphicsItems

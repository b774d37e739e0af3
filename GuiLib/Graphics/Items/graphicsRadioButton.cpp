#include "graphicsRadioButton.h"

#include "graphicsSwitch.h"
#include "remoteControl/CRemoteActionData.h"

#include <QFontMetrics>
#include <QGraphicsLinearLayout>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace quorvel::Gui::Graphics::Items {

const QString CGraphicsRadioButton::m_typeId = QStringLiteral("CGraphicsRadioButton");

CGraphicsRadioButton::CGraphicsRadioButton(RemoteControlType type, quint64 uniqueId,
                                           const QString &name, QGraphicsItem *parent,
                                           Qt::WindowFlags flags)
    : AGraphicsContainer(type, uniqueId, parent, flags)
{
    m_layout = createLayout(Qt::Vertical);
    setLayout(m_layout);
    setUniqueId(uniqueId);
    setLabel(name, Qt::AlignBottom);
    init();
}

CGraphicsRadioButton::CGraphicsRadioButton(quint64 uniqueId, const QString &name,
                                           QGraphicsItem *parent, Qt::WindowFlags flags)
    : CGraphicsRadioButton(RCT_SwitchRadio, uniqueId, name, parent, flags)
{
}

CGraphicsRadioButton::CGraphicsRadioButton(const CGraphicsRadioButton &other)
    : AGraphicsContainer(other)
{
    m_layout = createLayout(other.CControlData::orientation());
    setLayout(m_layout);
    *this = other;
}

CGraphicsRadioButton &CGraphicsRadioButton::operator=(const CGraphicsRadioButton &other)
{
    if (this == &other)
        return *this;
    AGraphicsContainer::operator=(other);
    m_layout->setOrientation(other.CControlData::orientation());
    for (int i = 0; i < count(); ++i)
        if (CGraphicsSwitch *choice = choiceAt(i)) {
            m_layout->removeItem(choice);
            m_layout->addItem(choice);
        }
    return *this;
}

CGraphicsRadioButton::~CGraphicsRadioButton() = default;

CGraphicsRadioButton *CGraphicsRadioButton::createItem(const CGraphicsRadioButton *other)
{
    return other ? new CGraphicsRadioButton(*other) : new CGraphicsRadioButton(0, QString());
}

QGraphicsLinearLayout *CGraphicsRadioButton::createLayout(Qt::Orientation orientation)
{
    auto *layout = new QGraphicsLinearLayout(orientation);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

void CGraphicsRadioButton::init()
{
    setTargetType(TT_DirectAccess);
    setActionType(ActionType(1));
    setWorkMode(WM_Edit);
    setRect(QRectF(0, 0, 100, 24));
}

// Choices.

int CGraphicsRadioButton::count() const
{
    return subItems()->size();
}

CGraphicsSwitch *CGraphicsRadioButton::choiceAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return dynamic_cast<CGraphicsSwitch *>(subItems()->items().at(index));
}

quint64 CGraphicsRadioButton::nextUniqueId() const
{
    quint64 id = 1;
    while (subItems()->item(id))
        ++id;
    return id;
}

void CGraphicsRadioButton::appendValue(const QString &text, const QVariant &value, const QString &)
{
    auto *choice = new CGraphicsSwitch(nextUniqueId(), text, this);
    choice->setData(valueKey, value);
    choice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    choice->setColorIndex(CT_MainColor, colorIndex(CT_MainColor));
    choice->setExternalDragEnabled(externalDragEnabled());
    if (!addControl(choice)) {
        delete choice;
        return;
    }
    const QRectF r = choice->geometry();
    if (CControlData::orientation() == Qt::Vertical)
        choice->setRect(QRectF(r.topLeft(), QSizeF(geometry().width(), r.height())));
    else
        choice->setRect(QRectF(r.topLeft(), QSizeF(r.width(), geometry().height())));
    m_layout->addItem(choice);
    updateRoundCorners();
    connect(choice, &QGraphicsWidget::geometryChanged, this,
            &CGraphicsRadioButton::onChildGeometryChanged);
}

void CGraphicsRadioButton::clearValues(const QString &)
{
    for (int i = count() - 1; i >= 0; --i)
        removeValue(i, QString());
}

void CGraphicsRadioButton::removeValue(int index, const QString &)
{
    CGraphicsSwitch *choice = choiceAt(index);
    if (!choice || !m_layout)
        return;
    m_layout->removeItem(choice);
    removeControl(choice);
    updateRoundCorners();
}

void CGraphicsRadioButton::removeValue(const QString &text, const QString &)
{
    for (int i = count() - 1; i >= 0; --i)
        if (choiceAt(i) && choiceAt(i)->label() == text)
            removeValue(i, QString());
    updateRoundCorners();
}

bool CGraphicsRadioButton::valueAt(int index, QString &text, QVariant &value,
                                   const QString &) const
{
    const CGraphicsSwitch *choice = choiceAt(index);
    if (!choice)
        return false;
    text = choice->label();
    value = choice->data(valueKey);
    return true;
}

int CGraphicsRadioButton::indexOf(const QString &text) const
{
    for (int i = 0; i < count(); ++i)
        if (choiceAt(i) && choiceAt(i)->label() == text)
            return i;
    return -1;
}

int CGraphicsRadioButton::indexOf(const QVariant &value) const
{
    for (int i = 0; i < count(); ++i)
        if (choiceAt(i) && choiceAt(i)->data(valueKey) == value)
            return i;
    return -1;
}

void CGraphicsRadioButton::setCurrentIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    for (int j = 0; j < count(); ++j)
        if (CGraphicsSwitch *choice = choiceAt(j))
            choice->setRemoteValue(QVariant(int(j == index)), QVariant(), false);
}

void CGraphicsRadioButton::setOrientation(Qt::Orientation orientation)
{
    CControlData::setOrientation(orientation);
    if (!m_layout)
        return;
    m_layout->setOrientation(orientation);
    updateRoundCorners();
}

void CGraphicsRadioButton::updateRoundCorners()
{
    const int n = count();
    if (n == 0)
        return;
    const bool vertical = CControlData::orientation() == Qt::Vertical;
    for (int i = 0; i < n; ++i) {
        int corners = 0;
        if (n == 1)
            corners = RC_All;
        else if (i == 0)
            corners = vertical ? RC_TopLeft | RC_TopRight : RC_TopLeft | RC_BottomLeft;
        else if (i == n - 1)
            corners = vertical ? RC_BottomLeft | RC_BottomRight : RC_TopRight | RC_BottomRight;
        if (CGraphicsSwitch *choice = choiceAt(i))
            choice->SetRoundCorners(RoundCorner(corners));
    }
}

void CGraphicsRadioButton::onChildGeometryChanged()
{
    QRectF united;
    for (int i = 0; i < count(); ++i)
        if (const CGraphicsSwitch *choice = choiceAt(i))
            united |= choice->rectangle();
    setRect(QRectF(geometry().topLeft(), united.size()));
}

// Item interface.

QStringList CGraphicsRadioButton::functionKeys() const
{
    return functionKey().isEmpty() ? QStringList() : QStringList { functionKey() };
}

void CGraphicsRadioButton::setFunctionKey(const QString &key)
{
    CControlData::setFunctionKey(key);
    emit functionKeysChanged(uniqueId());
}

QVariant CGraphicsRadioButton::remoteValue(const QVariant &) const
{
    return CControlData::remoteValue(QVariant());
}

void CGraphicsRadioButton::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    if (!value.isValid())
        return;
    const int index = value.userType() == QMetaType::QString ? indexOf(value.toString())
                                                              : indexOf(value);
    if (index < 0)
        return;
    CControlData::setRemoteValue(choiceAt(index)->data(valueKey), key, flag);
    if (workMode() != WM_Operate)
        return;
    setInternalFlag(IF_RemoteUpdate, flag);
    setCurrentIndex(index);
    setInternalFlag(IF_RemoteUpdate, false);
}

void CGraphicsRadioButton::setWorkMode(WorkMode mode)
{
    AGraphicsContainer::setWorkMode(mode);
    if (mode == WM_Operate) {
        setInternalFlag(IF_RemoteUpdate, true);
        setCurrentIndex(indexOf(CControlData::remoteValue(QVariant())));
        setInternalFlag(IF_RemoteUpdate, false);
    } else {
        setCurrentIndex(0);
        if (isItemSelected()) {
            setSelectionVisible(true);
            setSelected(true);
        }
    }
    setInternalFlag(IF_InWorkMode, false);
}

void CGraphicsRadioButton::onColorIndexChanged(ColorType type, int)
{
    if (type != CT_MainColor || count() == 0)
        return;
    for (int i = 0; i < count(); ++i)
        if (CGraphicsSwitch *choice = choiceAt(i))
            choice->setColorIndex(CT_MainColor, colorIndex(CT_MainColor));
    update();
}

void CGraphicsRadioButton::onTryAction(CRemoteActionData &data)
{
    doAction(true, data);
}

void CGraphicsRadioButton::onAction(CRemoteActionData &data)
{
    doAction(false, data);
}

void CGraphicsRadioButton::doAction(bool attempt, CRemoteActionData &data)
{
    static bool busy = false;
    if (busy || count() == 0)
        return;
    busy = true;
    const bool acting = workMode() == WM_Operate && !hasInternalFlag(IF_RemoteUpdate) &&
        !controlFlags().testFlag(CF_Conflicted);
    const CControlData *choice = acting ? subItems()->item(data.senderId.toULongLong()) : nullptr;
    const QGraphicsItem *graphics = choice ? choice->graphicsItem() : nullptr;
    if (graphics) {
        const QVariant value = graphics->data(valueKey);
        CRemoteActionData p;
        p.value = value;
        p.previousValue = remoteValue(QVariant());
        p.functionKey = functionKey();
        p.actionType = actionType();
        p.senderId = QVariant::fromValue<quint64>(uniqueId());
        if (attempt) {
            emit tryAction(p);
            if (p.result == CRemoteActionData::ResultAccepted) {
                setRemoteValue(value, QVariant(), false);
            } else if (p.result == CRemoteActionData::ResultRefused) {
                setRemoteValue(p.previousValue, QVariant(), false);
            } else {
                setRemoteValue(p.value, QVariant(), false);
                emit action(p);
            }
        } else {
            emit action(p);
            setRemoteValue(value, QVariant(), false);
        }
    }
    busy = false;
}

// Drawing and geometry.

void CGraphicsRadioButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                 QWidget *)
{
    if (count() > 0)
        return;
    const QRect e = option->exposedRect.toRect();
    const QRect r(e.x(), e.y(), e.right() - e.left() + 1, e.bottom() - e.top() + 1);
    const QPalette &pal = palette();
    painter->fillRect(r, pal.brush(QPalette::Current, QPalette::Button));
    painter->fillRect(r.adjusted(4, 4, -4, -4), pal.brush(QPalette::Current, QPalette::Mid));
    const QString text =
        painter->fontMetrics().elidedText(QStringLiteral("RadioButton"), Qt::ElideRight, r.width());
    painter->drawText(r, Qt::AlignCenter, text);
}

QSizeF CGraphicsRadioButton::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    if (count() > 0 && m_layout)
        return m_layout->effectiveSizeHint(which, constraint);
    switch (which) {
    case Qt::MinimumSize:
    case Qt::MinimumDescent:
        return QSizeF(24, 24);
    case Qt::PreferredSize:
        return QSizeF(24, 100);
    case Qt::MaximumSize:
        return QSizeF(16777215, 16777215);
    default:
        return constraint;
    }
}

} // namespace quorvel::Gui::Graphics::Items

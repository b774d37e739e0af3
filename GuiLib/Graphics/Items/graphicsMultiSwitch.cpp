#include "graphicsMultiSwitch.h"

#include "Graphics/CGraphicsFlowLayout.h"
#include "graphicsSwitch.h"
#include "remoteControl/CBinarySection.h"
#include "remoteControl/CRemoteActionData.h"

#include <cmath>

namespace quorvel::Gui::Graphics::Items {

const QString CGraphicsMultiSwitch::m_typeId = QStringLiteral("CGraphicsMultiSwitch");

CGraphicsMultiSwitch::CGraphicsMultiSwitch(quint64 uniqueId, QGraphicsItem *parent)
    : AGraphicsContainer(RCT_SwitchMultiple, uniqueId, parent)
{
}

CGraphicsMultiSwitch::CGraphicsMultiSwitch(const CGraphicsMultiSwitch &other)
    : AGraphicsContainer(other)
{
    CControlData::setMinimumSize(other.CControlData::minimumSize());
    m_value = other.m_value;
    setLayout(createLayout());
    setRemoteValue(QVariant::fromValue<quint64>(m_value), QVariant(), true);
    *this = other;
}

CGraphicsMultiSwitch &CGraphicsMultiSwitch::operator=(const CGraphicsMultiSwitch &other)
{
    if (this == &other)
        return *this;
    AGraphicsContainer::operator=(other);
    m_checkable = other.m_checkable;
    setCount(other.count());
    setRemoteValue(other.remoteValue(QVariant()), QVariant(), false);
    showBits(other.m_value);
    return *this;
}

CGraphicsMultiSwitch::~CGraphicsMultiSwitch() = default;

CGraphicsMultiSwitch *CGraphicsMultiSwitch::createItem(const CGraphicsMultiSwitch *other)
{
    auto *item = new CGraphicsMultiSwitch(0, nullptr);
    item->init();
    if (other)
        *item = *other;
    return item;
}

void CGraphicsMultiSwitch::init()
{
    CControlData::setMinimumSize(sizeHint(Qt::MinimumSize, QSizeF(-1, -1)));
    setLayout(createLayout());
    setRemoteValue(QVariant::fromValue<quint64>(0), QVariant(), true);
    setCount(1);
}

QGraphicsLinearLayout *CGraphicsMultiSwitch::createLayout()
{
    auto *layout = new CGraphicsFlowLayout(nullptr);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

void CGraphicsMultiSwitch::setLayout(QGraphicsLinearLayout *layout)
{
    if (!layout)
        return;
    if (!m_layout) {
        m_layout = layout;
        QGraphicsWidget::setLayout(layout);
        return;
    }
    QList<QGraphicsLayoutItem *> kept;
    for (int i = 0; i < m_layout->count(); ++i)
        if (!m_layout->itemAt(i)->isLayout())
            kept.append(m_layout->itemAt(i));
    while (m_layout->count() > 0)
        m_layout->removeAt(0);
    m_layout = layout;
    for (QGraphicsLayoutItem *item : kept)
        m_layout->addItem(item);
    QGraphicsWidget::setLayout(layout);
}

double CGraphicsMultiSwitch::preferredHeight(double width)
{
    return m_layout ? m_layout->effectiveSizeHint(Qt::PreferredSize, QSizeF(width, -1)).width()
                    : 0;
}

// Switches.

int CGraphicsMultiSwitch::count() const
{
    return subItems()->size();
}

bool CGraphicsMultiSwitch::setCount(int n)
{
    if (n < 1 || n > maxCount)
        return false;
    const int c = count();
    for (int i = c; i < n; ++i) {
        auto *sw = new CGraphicsSwitch(quint64(i), QString(), this);
        sw->setFunctionKey(QString::number(i));
        sw->setColorIndex(CT_MainColor, colorIndex(CT_MainColor));
        sw->setExternalDragEnabled(externalDragEnabled());
        if (!addControl(sw)) {
            delete sw;
            continue;
        }
        if (m_layout)
            m_layout->addItem(sw);
    }
    for (int i = c - 1; i >= n; --i) {
        setBit(m_value, i, false);
        if (m_layout && i < m_layout->count())
            m_layout->removeAt(i);
        removeControl(switchAt(i));
    }
    if (n < c && workMode() == WM_Operate)
        setRemoteValue(QVariant::fromValue<quint64>(m_value), QVariant(), false);
    updateGeometry();
    return true;
}

unsigned char CGraphicsMultiSwitch::append(unsigned char n)
{
    const int room = maxCount - count();
    setCount(qMin(count() + int(n), maxCount));
    return int(n) > room ? room : n;
}

void CGraphicsMultiSwitch::removeLast()
{
    if (count() >= 2)
        setCount(count() - 1);
}

CGraphicsSwitch *CGraphicsMultiSwitch::switchAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return dynamic_cast<CGraphicsSwitch *>(subItems()->items().at(index));
}

void CGraphicsMultiSwitch::setChecked(int index, bool on)
{
    CGraphicsSwitch *sw = m_checkable ? switchAt(index) : nullptr;
    if (!sw)
        return;
    sw->SetChecked(on);
    setBit(m_value, index, on);
    if (workMode() == WM_Operate)
        CControlData::setRemoteValue(QVariant::fromValue<quint64>(m_value), QVariant(), true);
}

bool CGraphicsMultiSwitch::isChecked(int index) const
{
    return m_checkable && index >= 0 && index < count() && testBit(m_value, index);
}

void CGraphicsMultiSwitch::setDown(int index, bool down)
{
    CGraphicsSwitch *sw = switchAt(index);
    if (!sw)
        return;
    sw->SetDown(down);
    quint64 bits = m_value;
    setBit(bits, index, down);
    setValue(bits);
    if (workMode() == WM_Operate)
        setRemoteValue(QVariant::fromValue<quint64>(m_value), QVariant(), true);
}

bool CGraphicsMultiSwitch::isDown(int index) const
{
    return index >= 0 && index < count() && testBit(m_value, index);
}

void CGraphicsMultiSwitch::setValue(unsigned long long bits)
{
    showBits(bits);
}

void CGraphicsMultiSwitch::showBits(quint64 bits)
{
    m_value = 0;
    for (int i = 0; i < count(); ++i)
        setChecked(i, testBit(bits, i));
}

void CGraphicsMultiSwitch::setBit(unsigned long long &bits, int index, bool on)
{
    if (index < 0 || index >= maxCount)
        return;
    const quint64 mask = quint64(1) << index;
    bits = on ? bits | mask : bits & ~mask;
}

bool CGraphicsMultiSwitch::testBit(unsigned long long bits, int index)
{
    return index >= 0 && index < maxCount && (bits >> index) & 1u;
}

quint64 CGraphicsMultiSwitch::bitsOf(const QVariant &value)
{
    const int type = value.userType();
    if (type != QMetaType::Double && type != QMetaType::Float)
        return value.toULongLong();
    const double d = value.toDouble();
    // 2^64 and above (and NaN) have no bit set of their own.
    return std::isfinite(d) && d >= 0 && d < 18446744073709551616.0 ? quint64(d) : 0;
}

void CGraphicsMultiSwitch::setCheckable(bool checkable)
{
    if (checkable == m_checkable)
        return;
    m_checkable = checkable;
    for (int i = 0; i < count(); ++i)
        if (CGraphicsSwitch *sw = switchAt(i))
            sw->SetCheckable(checkable);
}

void CGraphicsMultiSwitch::setIcon(int index, const QIcon &icon)
{
    if (CGraphicsSwitch *sw = switchAt(index))
        sw->SetIcon(icon);
}

QIcon CGraphicsMultiSwitch::icon(int index) const
{
    const CGraphicsSwitch *sw = switchAt(index);
    return sw ? sw->GetIcon() : QIcon();
}

void CGraphicsMultiSwitch::setText(const QString &text, int index)
{
    if (CGraphicsSwitch *sw = switchAt(index))
        sw->setLabel(text, Qt::AlignCenter);
}

void CGraphicsMultiSwitch::setText(const QStringList &texts, int first)
{
    const int start = qMax(first, 0);
    for (int k = 0; k < texts.size() && start + k < count(); ++k)
        setText(texts[k], start + k);
}

QString CGraphicsMultiSwitch::text(int index) const
{
    const CGraphicsSwitch *sw = switchAt(index);
    return sw ? sw->label() : QString();
}

QStringList CGraphicsMultiSwitch::textList(int first, int n) const
{
    QStringList texts;
    for (int i = qMax(first, 0); i < count() && (n < 0 || texts.size() < n); ++i)
        texts.append(text(i));
    return texts;
}

// Item interface.

QStringList CGraphicsMultiSwitch::functionKeys() const
{
    return functionKey().isEmpty() ? QStringList() : QStringList { functionKey() };
}

QVariant CGraphicsMultiSwitch::remoteValue(const QVariant &key) const
{
    return CControlData::remoteValue(key);
}

void CGraphicsMultiSwitch::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    CControlData::setRemoteValue(value, key, flag);
    if (workMode() != WM_Operate)
        return;
    setInternalFlag(IF_RemoteUpdate, flag);
    showBits(bitsOf(value));
    setInternalFlag(IF_RemoteUpdate, false);
}

void CGraphicsMultiSwitch::setWorkMode(WorkMode mode)
{
    setInternalFlag(IF_InWorkMode, true);
    AGraphicsContainer::setWorkMode(mode);
    showBits(mode == WM_Operate ? bitsOf(CControlData::remoteValue(QVariant())) : 0xFF);
    setInternalFlag(IF_InWorkMode, false);
}

void CGraphicsMultiSwitch::setColorIndex(ColorType type, int index)
{
    if (colorIndex(type) == index)
        return;
    CControlData::setColorIndex(type, index);
    if (type == CT_MainColor)
        for (int i = 0; i < count(); ++i)
            if (CGraphicsSwitch *sw = switchAt(i))
                sw->setColorIndex(CT_MainColor, index);
}

void CGraphicsMultiSwitch::onItemRectChanged(qulonglong uniqueId, const QRectF &rect)
{
    if (!signalsBlocked())
        emit rectChanged(uniqueId, rect);
}

void CGraphicsMultiSwitch::onTryAction(CRemoteActionData &data)
{
    doAction(true, data);
}

void CGraphicsMultiSwitch::onAction(CRemoteActionData &data)
{
    doAction(false, data);
}

void CGraphicsMultiSwitch::initRemoteActionData(QList<CRemoteActionData> &list,
                                                const CRemoteActionData &data)
{
    CRemoteActionData p;
    p.functionKey = functionKey();
    p.actionType = actionType();
    p.senderId = QVariant::fromValue<quint64>(uniqueId());
    quint64 bits = m_value;
    setBit(bits, data.functionKey.toInt(), data.value.toBool());
    p.value = QVariant::fromValue<quint64>(bits);
    list.append(p);
}

void CGraphicsMultiSwitch::doAction(bool attempt, CRemoteActionData &data)
{
    if (workMode() == WM_Operate && actionType() != AT_None && !hasInternalFlag(IF_RemoteUpdate) &&
        !controlFlags().testFlag(CF_Conflicted)) {
        QList<CRemoteActionData> list;
        initRemoteActionData(list, data);
        for (CRemoteActionData &p : list) {
            if (!attempt) {
                emit action(p);
                setRemoteValue(p.value, QVariant(), true);
                continue;
            }
            emit tryAction(p);
            data.result = CRemoteActionData::ResultAccepted;
            if (p.result == CRemoteActionData::ResultRefused) {
                // Refused: nothing is carried out; the stored value shows again.
                setInternalFlag(IF_RemoteUpdate, true);
                showBits(bitsOf(CControlData::remoteValue(QVariant())));
                continue;
            }
            if (p.result != CRemoteActionData::ResultAccepted) {
                showBits(bitsOf(p.value));
                emit action(p);
            }
            setRemoteValue(p.value, QVariant(p.functionKey), false);
        }
    }
    setInternalFlag(IF_RemoteUpdate, false);
}

// Geometry.

QSizeF CGraphicsMultiSwitch::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    switch (which) {
    case Qt::MinimumSize:
    case Qt::PreferredSize:
        return QSizeF(24, 24);
    case Qt::MaximumSize:
        return QSizeF(16777215, 16777215);
    case Qt::MinimumDescent:
        return QSizeF(5, 5);
    default:
        return constraint;
    }
}

QPainterPath CGraphicsMultiSwitch::shape() const
{
    QPainterPath path;
    for (int i = 0; i < count(); ++i)
        if (const CGraphicsSwitch *sw = switchAt(i))
            path.addRect(sw->rectangle());
    return path;
}

QRectF CGraphicsMultiSwitch::boundingRect() const
{
    const QRectF r = shape().controlPointRect();
    if (!m_layout)
        return QRectF(pos(), r.size());
    qreal left = 0, top = 0, right = 0, bottom = 0;
    m_layout->getContentsMargins(&left, &top, &right, &bottom);
    return QRectF(pos().x() - left, pos().y() - top, r.width() + left + right,
                  r.height() + top + bottom);
}

// Record.

void CGraphicsMultiSwitch::serializeBinary(QDataStream &stream, bool load)
{
    AGraphicsContainer::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, m_typeId, streamVersion, CBinarySection::AnyVersion);
    bool checkable = m_checkable;
    quint64 bits = m_value;
    section.field(checkable).fieldAs<qint64>(bits);
    if (!load || !section.ok())
        return;
    setCheckable(checkable);
    showBits(bits);
}

} // namespace quorvel::Gui::Graphics::Items

#include "graphicsDigital.h"

#include "CQuorvelStyle.h"
#include "itemRules.h"
#include "remoteControl/CBinarySection.h"
#include "remoteControl/CRemoteActionData.h"
#include "valueConversion.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>

#include <algorithm>
#include <cmath>

namespace quorvel::Gui::Graphics::Items {

const QString CGraphicsDigital::m_typeId = QStringLiteral("CGraphicsDigital");

int ValueCompare(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return 1;
    if (a < b)
        return -1;
    return a > b ? 1 : 0;
}

CGraphicsDigital::CGraphicsDigital(RemoteControlType type, quint64 uniqueId,
                                   QGraphicsItem *parent, Qt::WindowFlags flags)
    : CControlDataWidget(type, uniqueId, parent, flags)
{
    commonInit(uniqueId);
}

CGraphicsDigital::CGraphicsDigital(quint64 uniqueId, QGraphicsItem *parent, Qt::WindowFlags flags)
    : CControlDataWidget(RCT_Digital, uniqueId, parent, flags)
{
    commonInit(uniqueId);
}

CGraphicsDigital::CGraphicsDigital(const CGraphicsDigital &other)
    : CControlDataWidget(other.controlType(), other.uniqueId())
{
    commonInit(other.uniqueId());
    *this = other;
}

void CGraphicsDigital::commonInit(quint64 uniqueId)
{
    m_entryField = nullptr;
    m_inGeometry = false;
    setTargetType(TT_DirectAccess);
    m_suffix.clear();
    setFlag(ItemIsFocusable, true);
    setData(1, 3);
    setUniqueId(uniqueId);
    setGeometry(QRectF(QPointF(), sizeHint(Qt::PreferredSize)));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setWorkMode(WM_Edit);
    setFocusPolicy(Qt::StrongFocus);
    updateStyleSettings();
    setAcceptHoverEvents(true);
}

CGraphicsDigital &CGraphicsDigital::operator=(const CGraphicsDigital &other)
{
    if (this == &other)
        return *this;
    CControlDataWidget::operator=(other);
    m_alignment = other.m_alignment;
    m_buttonSymbols = other.m_buttonSymbols;
    m_decimals = other.m_decimals;
    m_maximum = other.m_maximum;
    m_minimum = other.m_minimum;
    m_prefix = other.m_prefix;
    m_step = other.m_step;
    m_suffix = other.m_suffix;
    setGeometry(other.geometry());
    return *this;
}

CGraphicsDigital::~CGraphicsDigital() = default;

CGraphicsDigital *CGraphicsDigital::createItem(const CGraphicsDigital *other)
{
    return other ? new CGraphicsDigital(*other) : new CGraphicsDigital(quint64(0));
}

double CGraphicsDigital::GetValue() const
{
    // The value the item holds in either mode, so that a view being arranged shows what its
    // amplifier holds; only an item that holds none shows editModeValue while it is arranged.
    const QVariant held = remoteValue(QVariant());
    const QVariant shown =
        workMode() == WM_Operate || held.isValid() ? held : QVariant(editModeValue(m_minimum, m_maximum));
    const UnitConverter converter = propertyUnitConverter();
    if (converter)
        return ValueConversion::convert(shown, converter, false).toDouble();
    return shown.toDouble();
}

QString CGraphicsDigital::GetSuffix() const
{
    const UnitConverter converter = propertyUnitConverter();
    return converter ? ValueConversion::unitText(converter) : m_suffix;
}

int CGraphicsDigital::StepEnabled() const
{
    if (workMode() == WM_Edit)
        return 3;
    const double v = GetValue();
    return (v < m_maximum ? 1 : 0) | (v > m_minimum ? 2 : 0);
}

QString CGraphicsDigital::text() const
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return QStringLiteral("%1%2%3").arg(m_prefix, locale.toString(GetValue(), 'f', m_decimals),
                                        GetSuffix());
}

void CGraphicsDigital::textRect(const QRect &field, int textWidth, QRect *rect, QRect *clip)
{
    // (left, right) inset for a slack of 0 to 7 pixels.
    static const int slack[8][2] = { { 1, 0 }, { 1, 0 }, { 1, 1 }, { 1, 1 },
                                     { 2, 2 }, { 1, 4 }, { 2, 4 }, { 3, 4 } };
    const int w = field.width();
    QRect r = field;
    QRect c = field;
    if (textWidth <= w - 8) {
        r.adjust(4, 0, -4, 0);
        c = r;
    } else {
        const int d = w - textWidth;
        if (d < 0) {
            r.setLeft(r.left() + 4);
            r.setWidth(textWidth);
        } else if (d < 4) {
            r.setLeft(r.left() + slack[d][0]);
            r.setWidth(textWidth);
        } else {
            r.adjust(slack[d][0], 0, -slack[d][1], 0);
            c = r;
        }
    }
    if (rect)
        *rect = r;
    if (clip)
        *clip = c;
}

void CGraphicsDigital::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *widget)
{
    QStyle *s = style();
    QStyleOptionSpinBox spin;
    initStyleOption(&spin);
    s->drawComplexControl(QStyle::CC_SpinBox, &spin, painter, widget);

    QStyleOptionFrame frame;
    InitStyleOptionFromWidget(&frame, this);
    const QRect field = s->subControlRect(QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField,
                                          widget);
    frame.rect = field;
    s->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, painter, widget);

    const QString shown = text();
    QRect rect;
    QRect clip;
    textRect(field, spin.fontMetrics.horizontalAdvance(shown), &rect, &clip);
    // Right-aligned or centred, a text of a fractional width would start between two pixels and
    // its last glyph's edge reach a pixel past the clip: it starts on a whole pixel instead.
    Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    if (align & (Qt::AlignRight | Qt::AlignHCenter)) {
        const qreal advance = QFontMetricsF(font()).horizontalAdvance(shown);
        const qreal free = rect.width() - advance;
        const int left = rect.left() + int(std::floor(align & Qt::AlignRight ? free : free / 2));
        rect.setLeft(std::min(left, rect.left() + std::max(0, rect.width() - 1)));
        align = (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    }
    painter->save();
    painter->setClipRect(clip);
    painter->setPen(spin.palette.color(spin.palette.currentColorGroup(), QPalette::Text));
    painter->setFont(font());
    painter->setLayoutDirection(Qt::LeftToRight);
    s->drawItemText(painter, rect, int(align), spin.palette, isEnabled(), shown, QPalette::Text);
    painter->restore();
}

void CGraphicsDigital::initStyleOption(QStyleOption *option) const
{
    InitStyleOptionFromWidget(option, this);
    if (!option)
        return;
    if (!isEnabled())
        option->palette.setCurrentColorGroup(QPalette::Disabled);
    auto *spin = qstyleoption_cast<QStyleOptionSpinBox *>(option);
    if (!spin)
        return;
    spin->activeSubControls = QStyle::SC_None;
    spin->buttonSymbols = m_buttonSymbols;
    spin->subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    if (m_buttonSymbols != QAbstractSpinBox::NoButtons)
        spin->subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    spin->stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    if (workMode() != WM_Edit && style()->styleHint(QStyle::SH_SpinControls_DisableOnBounds)) {
        const double v = GetValue();
        spin->stepEnabled = QAbstractSpinBox::StepNone;
        if (v < m_maximum)
            spin->stepEnabled |= QAbstractSpinBox::StepUpEnabled;
        if (v > m_minimum)
            spin->stepEnabled |= QAbstractSpinBox::StepDownEnabled;
    }
    spin->frame = true;
}

QSizeF CGraphicsDigital::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    return ItemRules::lineSizeHint(which, constraint, 60, "CGraphicsDigital");
}

TrackerMovingDirections CGraphicsDigital::trackerMovingDirections(TrackerHandle handle) const
{
    return ItemRules::widthOnlyDirections(handle);
}

void CGraphicsDigital::updateStyleSettings()
{
    CControlData::updateStyleSettings();
    if (CQuorvelStyle *style = quorvelStyle()) {
        setFont(style->font(5));
        QPalette palette;
        CQuorvelStyle::InitQPalette(palette, CQuorvelStyle::colorMode() == CQuorvelStyle::CM_Night);
        palette.setBrush(QPalette::Base, palette.brush(QPalette::Dark));
        setPalette(palette);
    }
}

Qt::Alignment CGraphicsDigital::alignment() const
{
    return m_alignment;
}

int CGraphicsDigital::decimals() const
{
    return m_decimals;
}

QVariant CGraphicsDigital::limitMaximum(const QString &) const
{
    return m_maximum;
}

QVariant CGraphicsDigital::limitMinimum(const QString &) const
{
    return m_minimum;
}

QString CGraphicsDigital::prefix() const
{
    return m_prefix;
}

QVariant CGraphicsDigital::step(const QString &) const
{
    return m_step;
}

QString CGraphicsDigital::suffix() const
{
    return m_suffix;
}

void CGraphicsDigital::setAlignment(Qt::Alignment alignment)
{
    const Qt::Alignment a = (alignment & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter;
    if (a == m_alignment)
        return;
    m_alignment = a;
    update();
    if (m_entryField)
        m_entryField->setAlignment(a);
}

void CGraphicsDigital::setDecimals(int decimals)
{
    if (decimals == m_decimals)
        return;
    m_decimals = decimals;
    update();
    if (m_entryField)
        m_entryField->setDecimals(decimals);
}

void CGraphicsDigital::setPrefix(const QString &prefix)
{
    if (prefix == m_prefix)
        return;
    m_prefix = prefix;
    if (m_entryField)
        m_entryField->setPrefix(prefix);
}

void CGraphicsDigital::setSuffix(const QString &suffix)
{
    m_suffix = CGraphicsProxyDigital::normalisedSuffix(suffix);
    update();
    if (m_entryField)
        m_entryField->setSuffix(suffix);
}

void CGraphicsDigital::setStep(const QVariant &value, const QString &key)
{
    bool ok = false;
    const double step = value.toDouble(&ok);
    if (!ok || step == m_step)
        return;
    m_step = step;
    if (m_entryField)
        m_entryField->setStep(step, key);
}

void CGraphicsDigital::setLimitMaximum(const QVariant &value, const QString &key)
{
    m_maximum = value.toDouble();
    if (m_entryField)
        m_entryField->setLimitMaximum(m_maximum, key);
}

void CGraphicsDigital::setLimitMinimum(const QVariant &value, const QString &key)
{
    m_minimum = value.toDouble();
    if (m_entryField)
        m_entryField->setLimitMinimum(m_minimum, key);
}

void CGraphicsDigital::setPropertyUnitConverter(UnitConverter converter)
{
    CControlData::setPropertyUnitConverter(converter);
    setSuffix(suffix());
    if (m_entryField)
        m_entryField->setPropertyUnitConverter(converter);
}

void CGraphicsDigital::setFunctionKey(const QString &key)
{
    if (key == functionKey())
        return;
    CControlData::setFunctionKey(key);
    setData(0, key);
    if (m_entryField)
        m_entryField->setFunctionKey(key);
    emit functionKeysChanged(uniqueId());
}

void CGraphicsDigital::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    CControlData::setRemoteValue(value, key, flag);
    if (workMode() == WM_Operate && m_entryField)
        m_entryField->setRemoteValue(value, key, flag);
    update();
}

void CGraphicsDigital::setPos(const QPointF &pos)
{
    setRect(QRectF(pos, size()));
}

void CGraphicsDigital::setRect(const QRectF &rect)
{
    if (m_inGeometry || ItemRules::fuzzyEqual(rect, geometry()))
        return;
    const QSizeF lo = CControlData::minimumSize();
    const QSizeF hi = CControlData::maximumSize();
    const double w = std::min(std::max(rect.width(), lo.width()), hi.width());
    const double h = std::min(std::max(rect.height(), lo.height()), hi.height());
    const QRectF applied(qRound(rect.x()), qRound(rect.y()), qRound(w), qRound(h));
    m_inGeometry = true;
    QGraphicsWidget::setGeometry(applied);
    if (flags() & ItemSendsGeometryChanges)
        emit rectChanged(uniqueId(), applied);
    onRectChanged();
    m_inGeometry = false;
}

void CGraphicsDigital::setWorkMode(WorkMode mode)
{
    DestroyWidget();
    applyWidgetWorkMode(mode);
    // Keyboard focus opens the entry field in operate mode.
    setFlag(ItemIsFocusable, true);
    update();
}

void CGraphicsDigital::CreateWidget()
{
    if (m_entryField)
        return;
    auto *field = new CGraphicsProxyDigital(uniqueId(), this);
    field->setEnabled(isEnabled());
    field->setGeometry(boundingRect());
    field->setStep(m_step, QString());
    field->setAlignment(m_alignment);
    field->setRemoteValue(remoteValue(QVariant()), QVariant(), false);
    field->setLimitMinimum(m_minimum, QString());
    field->setLimitMaximum(m_maximum, QString());
    field->setPrefix(m_prefix);
    field->setPropertyUnitConverter(propertyUnitConverter());
    field->setSuffix(m_suffix);
    field->setDecimals(m_decimals);
    field->setActionType(actionType());
    field->setTargetType(targetType());
    field->setFunctionKey(functionKey());
    field->setWorkMode(WM_Operate);
    field->setControlFlags(controlFlags());
    connect(field, &CGraphicsProxyDigital::tryAction, this, &CGraphicsDigital::tryAction);
    connect(field, &CGraphicsProxyDigital::action, this, &CGraphicsDigital::action);
    m_entryField = field;
}

void CGraphicsDigital::DestroyWidget()
{
    CGraphicsProxyDigital *field = m_entryField;
    if (!field)
        return;
    disconnect(field, nullptr, this, nullptr);
    m_entryField = nullptr;
    field->hide();
    field->deleteLater();
}

void CGraphicsDigital::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    CControlDataWidget::hoverEnterEvent(event);
    if (workMode() == WM_Operate)
        CreateWidget();
}

void CGraphicsDigital::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    CControlDataWidget::hoverLeaveEvent(event);
    CGraphicsProxyDigital *field = m_entryField;
    if (!field)
        return;
    CDigitalSpinBox *box = field->spinBox();
    if (box->focusWidget() == box)
        return;
    box->clearFocus();
    // Qt must not keep a deleted item as grabber or focus item.
    if (QGraphicsScene *s = field->scene()) {
        if (s->mouseGrabberItem() == field)
            field->ungrabMouse();
        if (s->focusItem() == field)
            field->clearFocus();
    }
    m_entryField = nullptr;
    delete field;
}

void CGraphicsDigital::focusInEvent(QFocusEvent *event)
{
    CControlDataWidget::focusInEvent(event);
    if (workMode() != WM_Operate)
        return;
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::BacktabFocusReason && m_entryField) {
        // Backwards from its own field the item is no stop: the focus goes on to the item
        // before it, or, for the first item of the scene, to the widget before the view.
        DestroyWidget();
        if (!focusNextPrevChild(false))
            QMetaObject::invokeMethod(this, [this] { leaveViewBackwards(); }, Qt::QueuedConnection);
        return;
    }
    if (reason == Qt::MouseFocusReason)
        return;
    CreateWidget();
    // Handed on once the scene has finished this focus change: a focus change made inside it
    // would be undone, and the field would take that for a focus loss.
    CGraphicsProxyDigital *field = m_entryField;
    QMetaObject::invokeMethod(
        field, [field, reason] { field->setFocus(reason); }, Qt::QueuedConnection);
}

void CGraphicsDigital::leaveViewBackwards()
{
    QGraphicsScene *s = scene();
    if (!hasFocus() || !s)
        return;
    // The view's own Backtab handling: the scene finds no item before this one, so the view
    // hands the focus to the widget before it in its window.
    for (QGraphicsView *view : s->views()) {
        if (view->hasFocus()) {
            QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
            QCoreApplication::sendEvent(view, &backtab);
            return;
        }
    }
}

void CGraphicsDigital::serializeBinary(QDataStream &stream, bool load)
{
    CControlDataWidget::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, m_typeId, streamVersion, CBinarySection::AnyVersion);
    double maximum = m_maximum;
    double minimum = m_minimum;
    double step = m_step;
    const QVariant stored = remoteValue(QVariant());
    double value = stored.isValid() ? stored.toDouble() : 0.0;
    qint32 decimals = m_decimals;
    QString prefixText = m_prefix;
    QString suffixText = m_suffix;
    QString labelText = label();
    QRectF rect = geometry();
    qint16 labelAlign = qint16(labelAlignment());
    qint16 align = qint16(m_alignment);
    if (!load) {
        section.field(maximum).field(minimum).field(step).field(value).field(decimals)
                .field(prefixText).field(suffixText).field(labelText).field(maximum)
                .field(minimum).field(rect).field(labelAlign).field(align);
        return;
    }
    if (!section.ok() || section.version() <= 0)
        return;
    // The first limits are kept for old readers only.
    double droppedMaximum = 0;
    double droppedMinimum = 0;
    section.field(droppedMaximum).field(droppedMinimum).field(step).field(value);
    section.ranged<qint32>(decimals, 0, CBinarySection::maxDecimals);
    section.field(prefixText).field(suffixText).field(labelText);
    const int version = section.version();
    if (version >= 2)
        section.field(maximum).field(minimum);
    if (version >= 3)
        section.rect(rect);
    if (version >= 4)
        section.field(labelAlign);
    if (version >= 5)
        section.field(align);
    if (!section.ok())
        return;
    setStep(step, QString());
    setRemoteValue(value, QVariant(), false);
    setDecimals(decimals);
    setPrefix(prefixText);
    setSuffix(suffixText);
    setLabel(labelText, Qt::AlignBottom);
    if (version >= 2) {
        setLimitMaximum(maximum, QString());
        setLimitMinimum(minimum, QString());
    }
    if (version >= 3)
        setGeometry(rect);
    if (version >= 4)
        setLabel(labelText, ItemRules::storedAlignment(labelAlign));
    if (version >= 5)
        setAlignment(Qt::Alignment(align));
}

} // namespace quorvel::Gui::Graphics::Items

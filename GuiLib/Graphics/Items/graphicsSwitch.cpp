#include "graphicsSwitch.h"

#include "CQuorvelStyle.h"
#include "CStyleOptionRemoteButton.h"
#include "controlDataWidget.h"
#include "graphicsSelectionTracker.h"
#include "graphicsSplitButton.h"
#include "itemRules.h"
#include "remoteControl/CBinarySection.h"
#include "remoteControl/CRemoteActionData.h"

#include <QFontMetricsF>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QtMath>

namespace quorvel::Gui::Graphics::Items {

const QString CGraphicsSwitch::sm_typeId = QStringLiteral("CGraphicsSwitch");

namespace {
constexpr quint32 toggleFlag = 0x100;
constexpr quint32 confirmOnFlag = 0x400;
constexpr quint32 confirmOffFlag = 0x800;
constexpr quint32 momentaryOneFlag = 0x1000;
constexpr quint32 separatorFlag = 0x4000;
constexpr quint32 noActionFlag = 0x8000;
constexpr int confirmationWanted = 4;

bool has(ControlFlags flags, quint32 flag)
{
    return flags & ControlFlags(flag);
}
} // namespace

CGraphicsSwitch::CGraphicsSwitch(quint64 uniqueId, const QString &text, QGraphicsItem *parent,
                                 Qt::WindowFlags flags)
    : CGraphicsSwitch(RCT_Switch, uniqueId, text, parent, flags)
{
}

CGraphicsSwitch::CGraphicsSwitch(RemoteControlType type, quint64 uniqueId, const QString &text,
                                 QGraphicsItem *parent, Qt::WindowFlags flags)
    : AGraphicsButton(parent, flags)
    , CControlData(type, uniqueId)
{
    CommonInit();
    setUniqueId(uniqueId);
    setLabel(text, Qt::AlignmentFlag(labelAlignmentValue));
}

CGraphicsSwitch::CGraphicsSwitch(const CGraphicsSwitch &other)
    : AGraphicsButton(nullptr)
    , CControlData(other.controlType(), 0)
{
    CommonInit();
    *this = other;
}

CGraphicsSwitch &CGraphicsSwitch::operator=(const CGraphicsSwitch &other)
{
    if (this == &other)
        return *this;
    CControlData::operator=(other);
    setData(1, 3);
    setGeometry(other.geometry());
    SetCheckable(other.IsCheckable());
    SetChecked(other.IsChecked());
    SetDrawBorders(other.GetDrawBorders());
    SetRoundCorners(other.GetRoundCorners());
    setLabel(other.label(), Qt::AlignmentFlag(labelAlignmentValue));
    m_confirmationOn = other.m_confirmationOn;
    m_confirmationOff = other.m_confirmationOff;
    setWorkMode(other.workMode());
    return *this;
}

CGraphicsSwitch::~CGraphicsSwitch()
{
    // Leaving the scene later moves its focus; this object is gone by then.
    if (scene())
        disconnect(scene(), &QGraphicsScene::focusItemChanged, this,
                   &CGraphicsSwitch::OnFocusItemChanged);
    DestroySplitButtons();
}

CGraphicsSwitch *CGraphicsSwitch::createItem(const CGraphicsSwitch *other)
{
    return other ? new CGraphicsSwitch(*other) : new CGraphicsSwitch(0, QString());
}

void CGraphicsSwitch::CommonInit()
{
    setFlag(ItemIsFocusable, true);
    setData(1, 3);
    setColorIndex(CT_MainColor, 1);
    setTargetType(TT_DirectAccess);
    setControlFlags(controlFlags() | ControlFlags(toggleFlag));
    setWorkMode(WM_Edit);
    setRect(QRectF(0, 0, 100, 24));
    QGraphicsLayoutItem::setMinimumSize(QSizeF(24, 24));
    if (style())
        setFocusPolicy(Qt::FocusPolicy(style()->styleHint(QStyle::SH_Button_FocusPolicy)));
    updateStyleSettings();
}

void CGraphicsSwitch::setGeometry(const QRectF &rect)
{
    setRect(rect);
}

void CGraphicsSwitch::setRect(const QRectF &rect)
{
    ItemRules::applyRect(this, rect, geometry(), ItemRules::roundedRect(rect), false,
                         [this](const QRectF &r) { AGraphicsButton::setGeometry(r); });
}

void CGraphicsSwitch::setPos(const QPointF &pos)
{
    setRect(QRectF(pos, geometry().size()));
}

QSizeF CGraphicsSwitch::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    switch (which) {
    case Qt::MinimumSize:
    case Qt::PreferredSize:
    case Qt::MinimumDescent:
        return QSizeF(5, 5);
    case Qt::MaximumSize:
        return QSizeF(16777215, 16777215);
    default:
        return constraint;
    }
}

QRectF CGraphicsSwitch::subItemRect(SubItemRect which) const
{
    return which == SUR_All || which == SUR_Control ? boundingRect() : QRectF();
}

AGraphicsSelectionTracker *CGraphicsSwitch::createSelectionTracker()
{
    return ItemRules::wireTracker(new CGraphicsSelectionTrackerRect(this, trackerHandles(),
                                                                    trackerMovingDirections(TH_All),
                                                                    Qt::NoPen, 0),
                                  this);
}

Qt::AlignmentFlag CGraphicsSwitch::labelAlignment() const
{
    return Qt::AlignmentFlag(labelAlignmentValue);
}

void CGraphicsSwitch::setLabel(const QString &text, Qt::AlignmentFlag)
{
    QString caption = text;
    caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
    SetText(caption);
}

QString CGraphicsSwitch::confirmationMessage(ConfirmationMessageType type) const
{
    switch (type) {
    case CMT_On:
        return m_confirmationOn;
    case CMT_Off:
        return m_confirmationOff;
    default:
        qWarning("Invalid ConfirmationMessageType in %s", "confirmationMessage");
        return QString();
    }
}

void CGraphicsSwitch::setConfirmationMessage(ConfirmationMessageType type, const QString &text)
{
    if (type == CMT_On)
        m_confirmationOn = text;
    else if (type == CMT_Off)
        m_confirmationOff = text;
    else
        qWarning("Invalid ConfirmationMessageType in %s", "setConfirmationMessage");
}

void CGraphicsSwitch::setFunctionKey(const QString &key)
{
    CControlData::setFunctionKey(key);
    setData(0, key);
    emit functionKeysChanged(uniqueId());
}

void CGraphicsSwitch::setControlFlags(ControlFlags flags)
{
    CControlData::setControlFlags(flags);
    const bool visible = has(flags, CF_Visible);
    ControlFlags stored = controlFlags();
    stored.setFlag(CF_Visible, visible);
    CControlData::setControlFlags(stored);
    AGraphicsButton::setVisible(visible);
    const bool checked = IsChecked();
    SetCheckable(workMode() != WM_Operate || has(flags, toggleFlag));
    if (IsCheckable() && checked)
        SetChecked(true);
    SetDrawBorderMid(has(flags, separatorFlag));
}

void CGraphicsSwitch::setControlFlag(ControlFlag flag)
{
    CControlData::setControlFlag(flag);
    if (quint32(flag) == separatorFlag)
        update();
    if (quint32(flag) == toggleFlag)
        SetCheckable(workMode() == WM_Operate);
}

void CGraphicsSwitch::removeControlFlag(ControlFlag flag)
{
    CControlData::removeControlFlag(flag);
    if (quint32(flag) == separatorFlag)
        update();
    if (quint32(flag) == toggleFlag)
        SetCheckable(workMode() != WM_Operate);
}

void CGraphicsSwitch::SetSeparator(bool on)
{
    if (HasSeparator() == on)
        return;
    ControlFlags flags = controlFlags();
    flags.setFlag(ControlFlag(separatorFlag), on);
    setControlFlags(flags);
    SetDrawBorderMid(on);
}

void CGraphicsSwitch::setState(StateFlags flags)
{
    const bool before = differentValues();
    CControlData::setState(flags);
    if (workMode() == WM_Operate && before != differentValues())
        OnDifferentValueStateChanged(differentValues());
}

void CGraphicsSwitch::SetHasDifferentValues(bool on)
{
    StateFlags flags = state();
    flags.setFlag(SF_DifferentValues, on);
    const bool changed = flags != state();
    CControlData::setState(flags);
    if (changed && workMode() == WM_Operate)
        OnDifferentValueStateChanged(on);
}

QList<AGraphicsButton *> CGraphicsSwitch::SplitButtons() const
{
    QList<AGraphicsButton *> halves;
    if (!m_halfLayout)
        return halves;
    if (m_onButton)
        halves.append(m_onButton);
    if (m_offButton)
        halves.append(m_offButton);
    return halves;
}

bool CGraphicsSwitch::hasFocusOrHalves() const
{
    const QGraphicsItem *focus = scene() ? scene()->focusItem() : nullptr;
    return focus && (focus == this || focus == m_onButton || focus == m_offButton);
}

void CGraphicsSwitch::OnDifferentValueStateChanged(bool different)
{
    if (workMode() != WM_Operate) {
        DestroySplitButtons();
    } else if ((scene() && scene()->focusItem() == this) || isUnderMouse()) {
        const bool hadFocus = scene() && scene()->focusItem() == this;
        if (different && !m_halfLayout) {
            if (IsCheckable())
                CreateSplitButtons();
            if (hadFocus && (m_onButton || m_offButton))
                (m_onButton ? m_onButton : m_offButton)->setFocus(Qt::OtherFocusReason);
        } else if (!different && m_halfLayout) {
            DestroySplitButtons();
            if (hadFocus && scene())
                scene()->setFocusItem(this);
        }
    }
    update();
}

void CGraphicsSwitch::CreateSplitButtons()
{
    if (m_splitButtonIcon == 0 || m_halfLayout)
        return;
    using Icon = CQuorvelStyle::ButtonIcon;
    Icon onIcon = CQuorvelStyle::BI_Bar;
    Icon offIcon = CQuorvelStyle::BI_Circle;
    bool withOn = true;
    bool withOff = true;
    switch (m_splitButtonIcon) {
    case 2:
        onIcon = CQuorvelStyle::BI_SpeakerMuted;
        offIcon = CQuorvelStyle::BI_Speaker;
        break;
    case 3:
        withOff = false;
        break;
    case 4:
        withOn = false;
        break;
    default:
        break;
    }
    m_halfLayout = new QGraphicsLinearLayout(Qt::Horizontal);
    m_halfLayout->setContentsMargins(0, 0, 0, 0);
    m_halfLayout->setSpacing(0);
    setLayout(m_halfLayout);
    const bool ltr = layoutDirection() == Qt::LeftToRight;
    const auto makeHalf = [this, ltr](bool on) {
        auto *half = new CGraphicsSplitButton(colorIndex(CT_MainColor), this);
        half->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding,
                            QSizePolicy::DefaultType);
        const bool left = on == ltr;
        half->SetRoundCorners(left ? RoundCorner(RC_TopLeft | RC_BottomLeft)
                                   : RoundCorner(RC_TopRight | RC_BottomRight));
        half->setWorkMode(workMode());
        if (on)
            connect(half, &AGraphicsButton::Clicked, this, &CGraphicsSwitch::OnClickedOn);
        else
            connect(half, &AGraphicsButton::Clicked, this, &CGraphicsSwitch::OnClickedOff);
        m_halfLayout->addItem(half);
        half->installEventFilter(this);
        return half;
    };
    if (withOn)
        m_onButton = makeHalf(true);
    if (withOff)
        m_offButton = makeHalf(false);
    deleteSignalImage();
    if (!qobject_cast<const CQuorvelStyle *>(style()))
        return;
    const int index = colorIndex(CT_MainColor);
    const bool indexed = index >= 0 && index < 23;
    const auto *quorvel = static_cast<const CQuorvelStyle *>(style());
    QColor color = indexed ? quorvel->colorPalette()->colorPair(index).fillColor()
                           : palette().color(QPalette::ButtonText);
    const QSize size = GetIconSize();
    const auto iconOf = [&size](Icon which, const QColor &c) {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        CQuorvelStyle::drawButtonIcon(pixmap, which, QBrush(c, Qt::SolidPattern));
        return QIcon(pixmap);
    };
    if (m_onButton)
        m_onButton->SetIcon(iconOf(onIcon, color));
    if (m_offButton)
        m_offButton->SetIcon(iconOf(offIcon, color));
    if (!indexed)
        return;
    color = quorvel->colorPalette()->textColor(index, true);
    if (m_onButton)
        m_onButton->SetPressedIcon(iconOf(onIcon, color));
    if (m_offButton)
        m_offButton->SetPressedIcon(iconOf(offIcon, color));
}

void CGraphicsSwitch::DestroySplitButtons()
{
    if (!m_halfLayout)
        return;
    for (CGraphicsSplitButton *half : { m_onButton, m_offButton }) {
        if (!half)
            continue;
        disconnect(half, &AGraphicsButton::Clicked, this, nullptr);
        half->removeEventFilter(this);
        m_halfLayout->removeItem(half);
        half->deleteLater();
    }
    // The emptied layout stays the switch's layout until the next creation replaces it.
    m_halfLayout = nullptr;
    m_onButton = nullptr;
    m_offButton = nullptr;
    updateSignalImage();
}

void CGraphicsSwitch::chooseHalf(bool on)
{
    StateFlags flags = state();
    flags.setFlag(SF_DifferentValues, false);
    setState(flags);
    DestroySplitButtons();
    SetChecked(on);
    EmitClicked();
    setFocus(Qt::MouseFocusReason);
}

void CGraphicsSwitch::OnClickedOn(bool)
{
    chooseHalf(true);
}

void CGraphicsSwitch::OnClickedOff(bool)
{
    chooseHalf(false);
}

void CGraphicsSwitch::OnFocusItemChanged(QGraphicsItem *newFocusItem, QGraphicsItem *,
                                         Qt::FocusReason)
{
    if (!newFocusItem || (newFocusItem != m_onButton && newFocusItem != m_offButton))
        DestroySplitButtons();
}

bool CGraphicsSwitch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backtab &&
        (watched == m_onButton || watched == m_offButton)) {
        m_destroyingByKey = true;
        DestroySplitButtons();
        setFocus(Qt::OtherFocusReason);
        m_destroyingByKey = false;
    }
    return AGraphicsButton::eventFilter(watched, event);
}

void CGraphicsSwitch::focusInEvent(QFocusEvent *event)
{
    if (!m_destroyingByKey && isEnabled() && differentValues() && IsCheckable()) {
        CreateSplitButtons();
        if (m_onButton && m_onButton->ItemIsFocusable())
            m_onButton->setFocus(Qt::OtherFocusReason);
        else if (m_offButton && m_offButton->ItemIsFocusable())
            m_offButton->setFocus(Qt::OtherFocusReason);
        else
            AGraphicsButton::focusInEvent(event);
        event->accept();
        return;
    }
    AGraphicsButton::focusInEvent(event);
}

void CGraphicsSwitch::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    AGraphicsButton::hoverEnterEvent(event);
    if (workMode() == WM_Operate && isEnabled() && differentValues() && IsCheckable())
        CreateSplitButtons();
}

void CGraphicsSwitch::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    AGraphicsButton::hoverLeaveEvent(event);
    if (!hasFocusOrHalves())
        DestroySplitButtons();
}

void CGraphicsSwitch::setCheckedFromRemote(bool on)
{
    setInternalFlag(IF_RemoteUpdate, true);
    SetChecked(on);
    setInternalFlag(IF_RemoteUpdate, false);
}

void CGraphicsSwitch::setWorkMode(WorkMode mode)
{
    setInternalFlag(IF_InWorkMode, true);
    setData(4, int(mode));
    ItemRules::applyWorkModeFlags(this, this, mode);
    setFlag(ItemIsFocusable, true);
    setFlag(ItemSendsGeometryChanges, true);
    setFlag(ItemSendsScenePositionChanges, true);
    if (mode == WM_Operate) {
        setInternalFlag(IF_RemoteUpdate, true);
        SetCheckable(has(controlFlags(), toggleFlag));
        SetChecked(remoteValue(QVariant()).toBool());
        setInternalFlag(IF_RemoteUpdate, false);
    } else {
        SetCheckable(true);
        SetChecked(true);
    }
    CControlData::setWorkMode(mode);
    if (mode != WM_Edit) {
        OnDifferentValueStateChanged(differentValues());
    } else {
        OnDifferentValueStateChanged(false);
        if (isItemSelected()) {
            setSelectionVisible(true);
            setSelected(true);
        }
    }
    update();
}

void CGraphicsSwitch::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    CControlData::setRemoteValue(value, key, flag);
    if (workMode() != WM_Operate)
        return;
    setInternalFlag(IF_RemoteUpdate, flag);
    SetChecked(value.toBool());
    setInternalFlag(IF_RemoteUpdate, false);
}

bool CGraphicsSwitch::EmitClicked()
{
    if (!AGraphicsButton::EmitClicked())
        return false;
    const ControlFlags flags = controlFlags();
    if (workMode() != WM_Operate || actionType() == AT_None ||
        hasInternalFlag(IF_RemoteUpdate) || has(flags, noActionFlag))
        return true;
    const bool on = has(flags, toggleFlag) ? IsChecked() : has(flags, momentaryOneFlag);
    CRemoteActionData data;
    data.functionKey = functionKey();
    data.value = QVariant(on ? 1.0 : 0.0);
    data.actionType = actionType();
    data.senderId = QVariant(qulonglong(uniqueId()));
    if ((on && has(flags, confirmOnFlag)) || (!on && has(flags, confirmOffFlag)))
        data.flags |= confirmationWanted;
    QPointer<AGraphicsButton> self(this);
    emit tryAction(data);
    if (!self)
        return false;
    if (data.result == CRemoteActionData::ResultRefused) {
        setCheckedFromRemote(remoteValue(QVariant()).toBool());
        return true;
    }
    if (data.result != CRemoteActionData::ResultAccepted)
        setCheckedFromRemote(data.value.toBool());
    CControlData::setRemoteValue(data.value, QVariant(), true);
    return true;
}

void CGraphicsSwitch::onColorIndexChanged(ColorType type, int)
{
    if (type == CT_MainColor)
        update();
}

void CGraphicsSwitch::updateStyleSettings()
{
    CControlData::updateStyleSettings();
    const auto *quorvel = qobject_cast<const CQuorvelStyle *>(style());
    if (!quorvel)
        return;
    setFont(quorvel->font(1));
    QPalette fresh;
    CQuorvelStyle::InitQPalette(fresh, CQuorvelStyle::colorMode() == CQuorvelStyle::CM_Night);
    setPalette(fresh);
}

void CGraphicsSwitch::initStyleOption(CStyleOptionRemoteButton *option) const
{
    if (!option)
        return;
    CControlDataWidget::InitStyleOptionFromWidget(option, this);
    if (option->type != QStyleOption::SO_Button || option->version < 1)
        return;
    option->features = QStyleOptionButton::None;
    if (IsDown())
        option->state |= QStyle::State_Sunken;
    else
        option->state |= QStyle::State_Raised;
    if (IsChecked())
        option->state |= QStyle::State_On;
    option->text = GetText();
    option->icon = GetIcon();
    option->iconSize = GetIconSize();
    if (option->version >= 2) {
        option->roundCorners = GetRoundCorners();
        option->drawBorders = GetDrawBorders();
        option->colorIndex = colorIndex(CT_MainColor);
    }
    if (option->version >= 3)
        option->differentValues =
            workMode() == WM_Operate && differentValues() && m_splitButtonIcon != 0;
}

int CGraphicsSwitch::wholeTextWidth() const
{
    CStyleOptionRemoteButton option;
    initStyleOption(&option);
    if (option.text.isEmpty())
        return 0;
    // The label's rectangle in a probe as wide as any button, as the style paints it (its text
    // inside the contents inside the frame): what it leaves is the style's.
    constexpr int probe = 10000;
    option.rect = QRect(0, 0, probe, qMax(1, option.rect.height()));
    QStyle *style = this->style();
    CStyleOptionRemoteButton label(option);
    label.rect = style->subElementRect(QStyle::SE_PushButtonContents, &option, nullptr);
    const QRect text = style->subElementRect(CQuorvelStyle::SE_ButtonText, &label, nullptr);
    const int around = text.isValid() && text.width() < probe
        ? probe - text.width()
        : 2 * style->pixelMetric(QStyle::PM_ButtonMargin, &option, nullptr);
    // The style elides by the text's exact advance: its fraction counts as a whole pixel.
    return around + qCeil(QFontMetricsF(font()).horizontalAdvance(option.text));
}

void CGraphicsSwitch::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    CStyleOptionRemoteButton option;
    initStyleOption(&option);
    painter->setFont(font());
    style()->drawControl(QStyle::CE_PushButton, &option, painter, nullptr);
}

QVariant CGraphicsSwitch::itemChange(GraphicsItemChange change, const QVariant &value)
{
    CControlData::itemChange(change, value);
    if (change == ItemSceneHasChanged && scene())
        connect(scene(), &QGraphicsScene::focusItemChanged, this,
                &CGraphicsSwitch::OnFocusItemChanged, Qt::UniqueConnection);
    else if (change == ItemSceneChange && scene())
        disconnect(scene(), &QGraphicsScene::focusItemChanged, this,
                   &CGraphicsSwitch::OnFocusItemChanged);
    return AGraphicsButton::itemChange(change, value);
}

bool CGraphicsSwitch::sceneEvent(QEvent *event)
{
    if (ItemRules::swallowedInEditMode(event, workMode()))
        return true;
    return AGraphicsButton::sceneEvent(event);
}

void CGraphicsSwitch::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (workMode() == WM_Operate) {
        AGraphicsButton::mousePressEvent(event);
    } else {
        if (event->buttons() & Qt::LeftButton)
            setPressPos(event->scenePos());
        QGraphicsItem::mousePressEvent(event);
    }
    event->accept();
}

void CGraphicsSwitch::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const bool reached = ItemRules::handleDragStart(
        this, event->scenePos(), event->buttons() & Qt::LeftButton,
        [this](const QPointF &pos, Qt::DropAction *result) { emit dragRequest(pos, result); });
    if (reached && externalDragEnabled())
        QGraphicsItem::mouseMoveEvent(event);
    else
        AGraphicsButton::mouseMoveEvent(event);
}

void CGraphicsSwitch::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (data(4).toInt() != 0)
        AGraphicsButton::mouseReleaseEvent(event);
    else
        QGraphicsItem::mouseReleaseEvent(event);
}

void CGraphicsSwitch::serializeBinary(QDataStream &stream, bool load)
{
    CControlData::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    // The tail carries the common record's type id and version.
    CBinarySection section(stream, load, CControlData::m_typeId, CControlData::streamVersion,
                           CBinarySection::AnyVersion);
    if (load && !section.ok())
        return;
    const int v = load ? section.version() : CControlData::streamVersion;
    qint32 borders = qint32(GetDrawBorders());
    qint32 corners = qint32(GetRoundCorners());
    qint32 alignment = labelAlignmentValue;
    QString text = GetText();
    QRectF rect = geometry();
    QString on = m_confirmationOn;
    QString off = m_confirmationOff;
    if (v >= 2)
        section.ranged<qint32>(borders, 0, 0x1F).ranged<qint32>(corners, 0, 0xF);
    if (v >= 3)
        section.field(alignment).field(text);
    if (v >= 4)
        section.rect(rect);
    if (v >= 5)
        section.field(on).field(off);
    if (!load || !section.ok())
        return;
    if (v >= 2) {
        SetDrawBorders(DrawBorder(borders));
        SetRoundCorners(RoundCorner(corners));
    }
    if (v >= 3)
        setLabel(text, Qt::AlignmentFlag(labelAlignmentValue));
    if (v >= 4)
        setRect(rect);
    if (v >= 5) {
        m_confirmationOn = on;
        m_confirmationOff = off;
    }
}

} // namespace quorvel::Gui::Graphics::Items

#include "CRemotePushButton.h"

#include "CBinarySection.h"
#include "CColorPalette.h"
#include "CQuorvelStyle.h"
#include "CSignalWindow.h"
#include "CStyleOptionRemoteButton.h"

#include <QButtonGroup>
#include <QDataStream>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace quorvel::Gui {

CRemotePushButton::CRemotePushButton(bool newId, QWidget *parent, const QString &displayName,
                                     const QString &functionKey, int colorIndex)
    : ARemoteControl(newId, parent, functionKey, AT_Value)
{
    setType(RCT_Switch);
    setFlag(CF_Checkable, true);
    setColorIndex(colorIndex);
    textRef() = displayName;
}

CRemotePushButton::CRemotePushButton(const QIcon &, bool newId, QWidget *parent,
                                     const QString &displayName, const QString &functionKey,
                                     int colorIndex)
    : CRemotePushButton(newId, parent, displayName, functionKey, colorIndex)
{
}

CRemotePushButton *CRemotePushButton::createObject(const CRemotePushButton *source)
{
    auto *button = new CRemotePushButton(false, nullptr, QString(), QString(), -1);
    if (source)
        *button = *source;
    return button;
}

CRemotePushButton &CRemotePushButton::operator=(const CRemotePushButton &other)
{
    ARemoteControl::operator=(other);
    m_splitButtonIcon = other.m_splitButtonIcon;
    return *this;
}

CRemotePushButton::CButton *CRemotePushButton::button() const
{
    return qobject_cast<CButton *>(widget());
}

bool CRemotePushButton::createWidget()
{
    if (widget())
        return false;
    setWidget(new CButton(this, colorIndex(), parentWidget()));
    return true;
}

void CRemotePushButton::initWidget()
{
    ARemoteControl::initWidget();
    CButton *b = button();
    if (!b)
        return;
    b->setSplitButtonIcon(m_splitButtonIcon);
    b->setText(text());
    b->setFocusPolicy(Qt::StrongFocus);
    b->setCheckable(flags().testFlag(CF_Checkable));
    connectButton();
}

void CRemotePushButton::connectButton()
{
    connect(button(), &QAbstractButton::clicked, this, &CRemotePushButton::onClicked,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
}

void CRemotePushButton::valueChanged(const QString &functionKey, const QVariant &value)
{
    if (functionKey != this->functionKey() || value.toBool() == flags().testFlag(CF_Checked))
        return;
    setFlag(CF_Checked, value.toBool());
    if (CButton *b = button())
        b->setChecked(value.toBool());
}

void CRemotePushButton::serializeBinary(QDataStream &stream, bool read)
{
    if (!serializeBase(stream, read))
        return;
    CBinarySection section(stream, read, QStringLiteral("CRemotePushButton"), streamVersion);
    section.fieldAs<qint32>(m_splitButtonIcon);
}

void CRemotePushButton::createEditWidget()
{
    ARemoteControl::createEditWidget();
    if (editWidget() && button())
        button()->setDown(true);
}

void CRemotePushButton::destroyEditWidget()
{
    if (editWidget() && button())
        button()->setDown(value().toBool());
    ARemoteControl::destroyEditWidget();
}

void CRemotePushButton::setDisplayName(const QString &name)
{
    textRef() = name;
    if (CButton *b = button())
        b->setText(name);
}

void CRemotePushButton::setCheckable(bool checkable)
{
    if (checkable == flags().testFlag(CF_Checkable))
        return;
    setFlag(CF_Checkable, checkable);
    if (CButton *b = button())
        b->setCheckable(checkable);
}

void CRemotePushButton::setChecked(bool checked)
{
    if (checked == flags().testFlag(CF_Checked))
        return;
    setFlag(CF_Checked, checked);
    if (CButton *b = button())
        b->setChecked(checked);
}

void CRemotePushButton::setDefaultButton(bool isDefault)
{
    setFlag(CF_DefaultButton, isDefault);
    if (CButton *b = button())
        b->setDefault(isDefault);
}

void CRemotePushButton::setSplitButtonIcon(SplitButtonIcon icon)
{
    m_splitButtonIcon = icon;
    if (CButton *b = button())
        b->setSplitButtonIcon(icon);
}

void CRemotePushButton::setStateFlags(StateFlags flags)
{
    setLeafStateFlags(flags);
}

void CRemotePushButton::onClicked(bool checked)
{
    CRemoteActionData data;
    data.functionKey = functionKey();
    data.actionType = actionType();
    data.value = QVariant(checked);
    emit tryAction(data);
    if (data.result != 0 && button())
        button()->setChecked(!checked);
}

// CButton

CRemotePushButton::CButton::CButton(CRemotePushButton *owner, QWidget *parent)
    : CPushButton(parent)
    , m_owner(owner)
    , m_savedBackgroundRole(backgroundRole())
{
}

CRemotePushButton::CButton::CButton(CRemotePushButton *owner, int colorIndex, QWidget *parent)
    : CPushButton(colorIndex, parent)
    , m_owner(owner)
    , m_savedBackgroundRole(backgroundRole())
{
}

CRemotePushButton::CButton::CButton(CRemotePushButton *owner, const QString &text,
                                    int colorIndex, QWidget *parent)
    : CPushButton(text, colorIndex, parent)
    , m_owner(owner)
    , m_savedBackgroundRole(backgroundRole())
{
}

CRemotePushButton::CButton::CButton(CRemotePushButton *owner, const QIcon &icon,
                                    const QString &text, int colorIndex, QWidget *parent)
    : CPushButton(icon, text, colorIndex, parent)
    , m_owner(owner)
    , m_savedBackgroundRole(backgroundRole())
{
}

CRemotePushButton::CButton::~CButton()
{
    destroyRadioButtons();
}

void CRemotePushButton::CButton::initStyleOption(CStyleOptionRemoteButton *option) const
{
    CPushButton::initStyleOption(option);
    option->differentValues = m_owner && m_owner->differentValues();
}

void CRemotePushButton::CButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    CStyleOptionRemoteButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

void CRemotePushButton::CButton::enterEvent(QEvent *event)
{
    CPushButton::enterEvent(event);
    if (isEnabled() && m_owner && m_owner->differentValues())
        createRadioButtons();
}

void CRemotePushButton::CButton::leaveEvent(QEvent *event)
{
    CPushButton::leaveEvent(event);
    destroyRadioButtons();
}

void CRemotePushButton::CButton::focusInEvent(QFocusEvent *event)
{
    if (!isEnabled() || !m_owner || !m_owner->differentValues()) {
        CPushButton::focusInEvent(event);
        return;
    }
    createRadioButtons();
    setFocus(Qt::OtherFocusReason);
    event->accept();
}

bool CRemotePushButton::CButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && m_onButton && m_offButton) {
        QWidget *focus = focusWidget();
        if ((watched == m_onButton && focus != m_offButton)
            || (watched == m_offButton && focus != m_onButton)) {
            destroyRadioButtons();
            return true;
        }
    }
    return CPushButton::eventFilter(watched, event);
}

void CRemotePushButton::CButton::createRadioButtons()
{
    if (m_onButton)
        return;
    m_savedBackgroundRole = backgroundRole();
    if (parentWidget())
        setBackgroundRole(parentWidget()->backgroundRole());
    m_splitGroup = new QButtonGroup;
    m_onButton = new CSplitButtons(colorIndex(), this);
    m_offButton = new CSplitButtons(colorIndex(), this);
    m_splitLayout = new QHBoxLayout(this);
    m_splitLayout->setContentsMargins(0, 0, 0, 0);
    m_splitLayout->setSpacing(0);
    connect(m_onButton, &QAbstractButton::clicked, this, &CButton::onClickedOn);
    connect(m_offButton, &QAbstractButton::clicked, this, &CButton::onClickedOff);
    m_splitGroup->addButton(m_onButton);
    m_splitGroup->addButton(m_offButton);
    m_splitLayout->addWidget(m_onButton);
    m_splitLayout->addWidget(m_offButton);
    m_onButton->installEventFilter(this);
    m_offButton->installEventFilter(this);
    m_onButton->show();
    m_offButton->show();
    if (m_owner && m_owner->signalWindow())
        m_owner->signalWindow()->hide();

    auto *quorvel = qobject_cast<CQuorvelStyle *>(style());
    if (!quorvel || m_splitButtonIcon == SBI_None)
        return;
    const int index = colorIndex();
    const bool indexed = index >= 0 && index < CColorPalette::EntryCount;
    QColor color = palette().color(QPalette::ButtonText);
    if (indexed)
        color = quorvel->colorPalette()->colorPair(index).fillColor();
    const auto on = m_splitButtonIcon == SBI_Speaker ? CQuorvelStyle::BI_SpeakerMuted
                                                     : CQuorvelStyle::BI_Bar;
    const auto off =
        m_splitButtonIcon == SBI_Speaker ? CQuorvelStyle::BI_Speaker : CQuorvelStyle::BI_Circle;
    auto iconOf = [](CQuorvelStyle::ButtonIcon which, const QColor &c) {
        QPixmap pixmap;
        CQuorvelStyle::drawButtonIcon(pixmap, which, QBrush(c));
        return QIcon(pixmap);
    };
    m_onButton->setIcon(iconOf(on, color));
    m_onButton->setCheckedIcon(iconOf(on, color));
    m_offButton->setIcon(iconOf(off, color));
    m_offButton->setCheckedIcon(iconOf(off, color));
    if (indexed) {
        const QColor text = quorvel->colorPalette()->textColor(index, true);
        m_onButton->setCheckedIcon(iconOf(on, text));
        m_offButton->setCheckedIcon(iconOf(off, text));
    }
}

void CRemotePushButton::CButton::destroyRadioButtons()
{
    if (!m_onButton)
        return;
    disconnect(m_onButton, &QAbstractButton::clicked, this, &CButton::onClickedOn);
    disconnect(m_offButton, &QAbstractButton::clicked, this, &CButton::onClickedOff);
    m_onButton->removeEventFilter(this);
    m_offButton->removeEventFilter(this);
    m_onButton->hide();
    m_offButton->hide();
    m_splitGroup->deleteLater();
    m_splitLayout->deleteLater();
    m_onButton->deleteLater();
    m_offButton->deleteLater();
    m_splitGroup = nullptr;
    m_splitLayout = nullptr;
    m_onButton = nullptr;
    m_offButton = nullptr;
    setBackgroundRole(m_savedBackgroundRole);
    if (m_owner && m_owner->signalWindow())
        m_owner->signalWindow()->show();
}

void CRemotePushButton::CButton::pick(bool on)
{
    if (m_owner)
        m_owner->setDifferentValues(false);
    destroyRadioButtons();
    setChecked(on);
    emit clicked(on);
    setFocus(Qt::MouseFocusReason);
}

void CRemotePushButton::CButton::onClickedOn(bool)
{
    pick(true);
}

void CRemotePushButton::CButton::onClickedOff(bool)
{
    pick(false);
}

// CSplitButtons

CRemotePushButton::CSplitButtons::CSplitButtons(int colorIndex, QWidget *parent)
    : CRadioButton(colorIndex, parent)
{
}

CRemotePushButton::CSplitButtons::CSplitButtons(const QString &text, int colorIndex,
                                                QWidget *parent)
    : CRadioButton(text, colorIndex, parent)
{
}

void CRemotePushButton::CSplitButtons::initStyleOption(CStyleOptionButton *option) const
{
    CRadioButton::initStyleOption(option);
    const QBrush mid = option->palette.brush(QPalette::Mid);
    option->palette.setBrush(QPalette::All, QPalette::Button, mid);
    if (option->state & (QStyle::State_On | QStyle::State_Sunken))
        option->icon = m_checkedIcon;
}

} // namespace quorvel::Gui

#include "ARemoteControl.h"

#include "CBinarySection.h"
#include "CEditModeWidget.h"
#include "CRemoteChannelControl.h"
#include "CRemoteControlsList.h"
#include "CRemotePushButton.h"
#include "CRemoteSpinBox.h"
#include "CSignalWindow.h"

#include <QDataStream>
#include <QEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QResizeEvent>

#include <functional>

namespace quorvel::Gui {

quint64 ARemoteControl::m_nextUniqueId = 1;

ARemoteControl::ARemoteControl(bool assignUniqueId, QWidget *parent, const QString &functionKey,
                               ActionType actionType)
    : QObject(parent)
    , m_parentWidget(parent)
    , m_actionType(actionType)
    , m_functionKey(functionKey)
{
    if (assignUniqueId)
        m_uniqueId = nextUniqueId(true);
    // Widget controls start without an action type, whatever the caller passed.
    m_actionType = AT_None;
}

ARemoteControl::~ARemoteControl()
{
    clearSignalWindow();
    destroyEditWidget();
    if (m_widget)
        m_widget->removeEventFilter(this);
    if (m_subControls) {
        m_subControls->clear();
        delete m_subControls;
        m_subControls = nullptr;
    }
    if (m_owningList)
        m_owningList->onDestroyingControl(this);
}

ARemoteControl *ARemoteControl::createObject(RemoteControlType type, const ARemoteControl *source)
{
    using Factory = std::function<ARemoteControl *(const ARemoteControl *)>;
    struct Entry
    {
        RemoteControlType type;
        Factory make;
    };
    static const Entry factories[] = {
        {RCT_Channel,
         [](const ARemoteControl *s) -> ARemoteControl * {
             return CRemoteChannelControl::createObject(
                 qobject_cast<const CRemoteChannelControl *>(s));
         }},
        {RCT_Digital,
         [](const ARemoteControl *s) -> ARemoteControl * {
             return CRemoteSpinBox::createObject(qobject_cast<const CRemoteSpinBox *>(s));
         }},
        {RCT_Switch,
         [](const ARemoteControl *s) -> ARemoteControl * {
             return CRemotePushButton::createObject(qobject_cast<const CRemotePushButton *>(s));
         }},
    };
    for (const Entry &entry : factories) {
        if (entry.type == type)
            return entry.make(source);
    }
    if (type >= RCT_List && type <= RCT_Frame)
        qWarning("Unknown remote control type %d! (%s, %d)", int(type), __FILE__, __LINE__);
    return nullptr;
}

quint64 ARemoteControl::nextUniqueId(bool advance)
{
    const quint64 id = m_nextUniqueId;
    if (advance)
        ++m_nextUniqueId;
    return id;
}

bool ARemoteControl::eventFilter(QObject *watched, QEvent *event)
{
    const bool result = m_widget ? m_widget->eventFilter(watched, event) : false;
    if (watched == m_widget && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        repositionControlLabel();
        if (m_workMode == WM_Edit)
            repositionEditWidget();
        if (event->type() == QEvent::Move)
            m_geometry.moveTopLeft(static_cast<QMoveEvent *>(event)->pos());
        else
            m_geometry.setSize(static_cast<QResizeEvent *>(event)->size());
    }
    return result;
}

bool ARemoteControl::createWidget()
{
    return false;
}

void ARemoteControl::destroyWidget()
{
    // The overlay goes first so that it never outlives its target; show brings it back.
    clearSignalWindow();
    if (m_widget) {
        m_widget->removeEventFilter(this);
        delete m_widget.data();
    }
    m_widget = nullptr;
}

void ARemoteControl::initWidget()
{
    if (!m_widget)
        return;
    m_widget->installEventFilter(this);
    m_widget->setGeometry(m_geometry);
    m_widget->setEnabled(m_flags.testFlag(CF_Enabled));
    if (m_subControls) {
        for (ARemoteControl *control : m_subControls->controls())
            control->initWidget();
    }
    if (!m_toolTip.isEmpty())
        m_widget->setToolTip(m_toolTip);
}

QStringList ARemoteControl::functionKeys() const
{
    QStringList keys;
    if (!m_functionKey.isEmpty())
        keys << m_functionKey;
    if (m_subControls)
        keys << m_subControls->functionKeys();
    return keys;
}

void ARemoteControl::hide()
{
    if (!m_flags.testFlag(CF_Visible))
        return;
    m_flags.setFlag(CF_Visible, false);
    destroyWidget();
}

void ARemoteControl::show()
{
    if (m_flags.testFlag(CF_Visible))
        return;
    if (!m_widget) {
        createWidget();
        initWidget();
        m_flags.setFlag(CF_Visible, true);
        if (m_subControls) {
            for (ARemoteControl *control : m_subControls->controls())
                control->show();
        }
        updateSignalWindow();
    }
    if (m_widget)
        m_widget->show();
    if (m_workMode == WM_Edit)
        createEditWidget();
}

void ARemoteControl::valueChanged(const QString &functionKey, const QVariant &value)
{
    if (m_subControls)
        m_subControls->valueChanged(functionKey, value);
}

void ARemoteControl::serializeBinary(QDataStream &stream, bool read)
{
    serializeBase(stream, read);
}

bool ARemoteControl::serializeBase(QDataStream &stream, bool read)
{
    CBinarySection section(stream, read, QStringLiteral("ARemoteControl"), streamVersion);
    if (!section.ok())
        return false;
    // Read into a copy first: a stream that fails part way leaves the control unchanged.
    int type = m_type;
    quint64 id = m_uniqueId;
    int colors[3] = {m_colorIndex, m_colorIndex2, m_colorIndex3};
    int labelColor = m_labelColorIndex;
    int labelFont = m_labelFontIndex;
    qint32 flags = qint32(m_flags);
    int workMode = m_workMode;
    QString name = m_uniqueUserName;
    QString text = m_text;
    QRect geometry = m_geometry;
    qint16 value16 = m_value16;
    QString viewId = m_viewId;
    qint32 actionType = m_actionType;
    QString key = m_functionKey;
    qint32 state = qint32(m_stateFlags);
    qint32 hasList = m_subControls ? 1 : 0;
    section.fieldAs<qint32>(type).fieldAs<qint64>(id);
    for (int &color : colors)
        section.fieldAs<qint32>(color);
    section.fieldAs<qint32>(labelColor).fieldAs<qint32>(labelFont).field(flags);
    section.fieldAs<qint32>(workMode).field(name).field(text).field(geometry).field(value16);
    section.field(viewId).field(actionType).field(key).field(state).field(hasList);
    if (!section.ok())
        return false;
    if (read) {
        m_type = type;
        m_uniqueId = id;
        m_colorIndex = colors[0];
        m_colorIndex2 = colors[1];
        m_colorIndex3 = colors[2];
        m_labelColorIndex = labelColor;
        m_labelFontIndex = labelFont;
        m_flags = ControlFlags(flags);
        m_workMode = workMode;
        m_uniqueUserName = name;
        m_text = text;
        m_geometry = geometry;
        m_value16 = value16;
        m_viewId = viewId;
        m_actionType = ActionType(actionType);
        m_functionKey = key;
        m_stateFlags = StateFlags(state);
    }
    if (hasList != 0)
        ensureSubControls()->serializeBinary(stream, read);
    return stream.status() == QDataStream::Ok;
}

void ARemoteControl::setStateFlags(StateFlags flags)
{
    if (flags == m_stateFlags)
        return;
    const StateFlags old = m_stateFlags;
    m_stateFlags = flags;
    emit stateChanged(old, flags);
    updateSignalWindow();
}

void ARemoteControl::setLeafStateFlags(StateFlags flags)
{
    if (flags == m_stateFlags)
        return;
    ARemoteControl::setStateFlags(flags);
    if (m_signalWindow)
        m_signalWindow->show();
    if (m_widget)
        m_widget->update();
}

void ARemoteControl::setDifferentValues(bool different)
{
    StateFlags flags = m_stateFlags;
    flags.setFlag(SF_DifferentValues, different);
    setStateFlags(flags);
}

void ARemoteControl::onWorkModeChanging(WorkMode mode)
{
    if (mode == WM_Edit) {
        // Without a widget there is nothing to frame; show creates the frame later.
        if (m_widget)
            createEditWidget();
    } else if (mode == WM_Operate) {
        destroyEditWidget();
    }
}

ARemoteControl &ARemoteControl::operator=(const ARemoteControl &other)
{
    if (this == &other)
        return *this;
    m_uniqueId = other.m_uniqueId;
    m_type = other.m_type;
    m_colorIndex = other.m_colorIndex;
    m_colorIndex2 = other.m_colorIndex2;
    m_colorIndex3 = other.m_colorIndex3;
    m_labelColorIndex = other.m_labelColorIndex;
    m_labelFontIndex = other.m_labelFontIndex;
    m_flags = other.m_flags;
    m_workMode = other.m_workMode;
    m_uniqueUserName = other.m_uniqueUserName;
    m_text = other.m_text;
    m_geometry = other.m_geometry;
    m_value16 = other.m_value16;
    m_viewId = other.m_viewId;
    m_actionType = other.m_actionType;
    m_functionKey = other.m_functionKey;
    m_stateFlags = other.m_stateFlags;
    m_toolTip = other.m_toolTip;
    destroyWidget();
    m_flags.setFlag(CF_Visible, false);
    if (m_imageList != other.m_imageList)
        m_imageList = other.m_imageList;
    updateSignalWindow();
    if (other.m_subControls)
        *ensureSubControls() = *other.m_subControls;
    return *this;
}

void ARemoteControl::setUniqueId(quint64 id)
{
    if (m_owningList && id != m_uniqueId)
        m_owningList->onUniqueIdChanging(this, id);
    m_uniqueId = id;
}

void ARemoteControl::setUniqueUserName(const QString &name)
{
    if (m_owningList && name != m_uniqueUserName)
        m_owningList->onUniqueUserNameChanging(this, name);
    m_uniqueUserName = name;
}

void ARemoteControl::setViewId(const QString &viewId)
{
    if (m_owningList && viewId != m_viewId)
        m_owningList->onViewIdChanging(this, viewId);
    m_viewId = viewId;
}

void ARemoteControl::setEnabled(bool enabled)
{
    m_flags.setFlag(CF_Enabled, enabled);
    if (m_widget)
        m_widget->setEnabled(enabled);
}

void ARemoteControl::setVisible(bool visible)
{
    if (visible == m_flags.testFlag(CF_Visible))
        return;
    if (visible)
        show();
    else
        hide();
}

QRect ARemoteControl::boundingRect() const
{
    QRect rect;
    if (m_widget && m_flags.testFlag(CF_Visible) && m_widget->frameGeometry().isValid())
        rect = m_widget->frameGeometry();
    if (m_label && m_label->frameGeometry().isValid())
        rect = rect.isNull() ? m_label->frameGeometry() : rect.united(m_label->frameGeometry());
    return rect;
}

void ARemoteControl::createSubWidgets()
{
    if (!m_subControls)
        return;
    for (ARemoteControl *control : m_subControls->controls()) {
        control->m_parentWidget = m_widget;
        if (control->m_widget)
            control->m_widget->setParent(m_widget);
        control->createWidget();
    }
}

void ARemoteControl::destroySubWidgets()
{
    if (!m_subControls)
        return;
    for (ARemoteControl *control : m_subControls->controls())
        control->destroyWidget();
}

void ARemoteControl::onDragRequest(QPoint pos, QPoint globalPos)
{
    emit dragRequest(this, pos, globalPos);
}

CRemoteControlsList *ARemoteControl::ensureSubControls()
{
    if (!m_subControls)
        m_subControls = new CRemoteControlsList(this);
    return m_subControls;
}

} // namespace quorvel::Gui

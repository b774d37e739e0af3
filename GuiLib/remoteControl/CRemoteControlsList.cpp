#include "CRemoteControlsList.h"

#include "ARemoteControl.h"
#include "CBinarySection.h"

#include <QDataStream>
#include <QLabel>

#include <memory>

namespace quorvel::Gui {

CRemoteControlsList::CRemoteControlsList(QObject *parent)
    : QObject(parent)
{
}

CRemoteControlsList::~CRemoteControlsList()
{
    clear();
}

bool CRemoteControlsList::addControl(ARemoteControl *control)
{
    if (!control || m_controls.contains(control) || m_ids.contains(control->uniqueId()))
        return false;
    if (m_views.contains(control->viewId(), control))
        return false;
    const QString name = control->uniqueUserName();
    if (!name.isEmpty() && m_names.contains(name))
        return false;
    for (const QString &key : control->functionKeys()) {
        if (!m_keys.contains(key, control))
            m_keys.insert(key, control);
    }
    m_ids.insert(control->uniqueId(), control);
    m_views.insert(control->viewId(), control);
    if (!name.isEmpty())
        m_names.insert(name, control);
    m_controls.append(control);
    control->setOwningList(this);
    return true;
}

void CRemoteControlsList::removeControl(ARemoteControl *control)
{
    if (!control || !m_controls.contains(control))
        return;
    for (const QString &key : control->functionKeys())
        m_keys.remove(key, control);
    if (m_ids.value(control->uniqueId()) == control)
        m_ids.remove(control->uniqueId());
    m_views.remove(control->viewId(), control);
    if (!control->uniqueUserName().isEmpty() && m_names.value(control->uniqueUserName()) == control)
        m_names.remove(control->uniqueUserName());
    m_controls.removeOne(control);
    control->setOwningList(nullptr);
}

void CRemoteControlsList::removeControls(const QString &functionKey)
{
    const QList<ARemoteControl *> controls = m_keys.values(functionKey);
    for (ARemoteControl *control : controls)
        removeControl(control);
}

void CRemoteControlsList::clear()
{
    m_keys.clear();
    m_ids.clear();
    m_views.clear();
    m_names.clear();
    const QList<ARemoteControl *> controls = m_controls;
    for (ARemoteControl *control : controls)
        delete control;
    m_controls.clear();
}

QList<ARemoteControl *> CRemoteControlsList::selectedControls(const QString &viewId) const
{
    QList<ARemoteControl *> selected;
    for (ARemoteControl *control : m_views.values(viewId)) {
        if (control->isSelected())
            selected.append(control);
    }
    return selected;
}

QStringList CRemoteControlsList::functionKeys() const
{
    QStringList keys;
    for (const ARemoteControl *control : m_controls) {
        for (const QString &key : control->functionKeys()) {
            if (!keys.contains(key))
                keys.append(key);
        }
    }
    return keys;
}

void CRemoteControlsList::valueChanged(const QString &functionKey, const QVariant &value)
{
    const QList<ARemoteControl *> controls = m_keys.values(functionKey);
    for (ARemoteControl *control : controls)
        control->valueChanged(functionKey, value);
}

QRect CRemoteControlsList::boundingRect(const QList<ARemoteControl *> &controls, bool withLabels)
{
    QRect rect;
    for (const ARemoteControl *control : controls) {
        rect = rect.united(control->geometry());
        if (withLabels && control->controlLabel()
            && control->controlLabel()->frameGeometry().isValid())
            rect = rect.united(control->controlLabel()->frameGeometry());
    }
    return rect;
}

void CRemoteControlsList::onDestroyingControl(ARemoteControl *control)
{
    if (control)
        removeControl(control);
}

void CRemoteControlsList::onUniqueIdChanging(ARemoteControl *control, quint64 newId)
{
    if (m_ids.value(control->uniqueId()) == control)
        m_ids.remove(control->uniqueId());
    m_ids.insert(newId, control);
}

void CRemoteControlsList::onUniqueUserNameChanging(ARemoteControl *control,
                                                   const QString &newName)
{
    if (!control->uniqueUserName().isEmpty())
        m_names.remove(control->uniqueUserName());
    if (!newName.isEmpty())
        m_names.insert(newName, control);
}

void CRemoteControlsList::onViewIdChanging(ARemoteControl *control, const QString &newViewId)
{
    // Every control stays entered under its view id, an empty one included.
    m_views.remove(control->viewId(), control);
    m_views.insert(newViewId, control);
}

CRemoteControlsList &CRemoteControlsList::operator=(const CRemoteControlsList &other)
{
    if (this == &other)
        return *this;
    clear();
    for (const ARemoteControl *control : other.m_controls) {
        ARemoteControl *copy =
            ARemoteControl::createObject(RemoteControlType(control->type()), control);
        if (copy && !addControl(copy))
            delete copy;
    }
    return *this;
}

void CRemoteControlsList::serializeBinary(QDataStream &stream, bool read)
{
    CBinarySection section(stream, read, QStringLiteral("CRemoteControlsList"),
                           ARemoteControl::streamVersion);
    if (!section.ok())
        return;
    if (!read) {
        writeControls(stream, m_controls);
        return;
    }
    readControls(stream, [this](ARemoteControl *control) {
        if (!addControl(control))
            delete control;
    });
}

void CRemoteControlsList::writeControls(QDataStream &stream,
                                        const QList<ARemoteControl *> &controls)
{
    stream << qint32(controls.size());
    for (ARemoteControl *control : controls) {
        stream << qint32(control->type());
        control->serializeBinary(stream, false);
    }
}

namespace {

// The depth of the lists this thread is reading (a control's sub-list reads through here).
thread_local int t_readDepth = 0;

class ReadDepth
{
public:
    ReadDepth() { ++t_readDepth; }
    ~ReadDepth() { --t_readDepth; }
    ReadDepth(const ReadDepth &) = delete;
    ReadDepth &operator=(const ReadDepth &) = delete;
    bool tooDeep() const { return t_readDepth > CRemoteControlsList::maxStreamDepth; }
};

} // namespace

void CRemoteControlsList::readControls(QDataStream &stream,
                                       const std::function<void(ARemoteControl *)> &take)
{
    const ReadDepth depth;
    if (depth.tooDeep()) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return;
    if (count > maxStreamCount) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        qint32 type = 0;
        stream >> type;
        if (stream.status() != QDataStream::Ok)
            return;
        std::unique_ptr<ARemoteControl> control(
            ARemoteControl::createObject(RemoteControlType(type)));
        if (!control) {
            stream.setStatus(QDataStream::ReadCorruptData);
            return;
        }
        control->serializeBinary(stream, true);
        if (stream.status() != QDataStream::Ok)
            return;
        take(control.release());
    }
}

} // namespace quorvel::Gui

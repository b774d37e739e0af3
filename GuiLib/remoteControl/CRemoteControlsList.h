#pragma once

#include "penvik_global.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QVariant>

#include <functional>

class QDataStream;

namespace quorvel::Gui {

class ARemoteControl;

// Owns widget remote controls and indexes them by function key, unique id, view id and
// unique user name; ids and non-empty names stay unique within the list.
class PENVIK_EXPORT CRemoteControlsList : public QObject
{
    Q_OBJECT
public:
    // Entries above this count mark a stream as corrupt.
    static const int maxStreamCount = 10000;
    // So do lists nested deeper than this (a channel control's buttons are at depth 2): each
    // level of a list read is a level of the reader's stack.
    static constexpr int maxStreamDepth = 16;

    explicit CRemoteControlsList(QObject *parent = nullptr);
    ~CRemoteControlsList() override;

    bool addControl(ARemoteControl *control);
    void removeControl(ARemoteControl *control);
    void removeControls(const QString &functionKey);
    void clear();
    QList<ARemoteControl *> selectedControls(const QString &viewId) const;
    QStringList functionKeys() const;
    void valueChanged(const QString &functionKey, const QVariant &value);
    static QRect boundingRect(const QList<ARemoteControl *> &controls, bool withLabels);

    const QList<ARemoteControl *> &controls() const { return m_controls; }
    ARemoteControl *control(quint64 uniqueId) const { return m_ids.value(uniqueId); }
    ARemoteControl *controlByName(const QString &name) const { return m_names.value(name); }
    QList<ARemoteControl *> controls(const QString &functionKey) const
    {
        return m_keys.values(functionKey);
    }

    void onDestroyingControl(ARemoteControl *control);
    void onUniqueIdChanging(ARemoteControl *control, quint64 newId);
    void onUniqueUserNameChanging(ARemoteControl *control, const QString &newName);
    void onViewIdChanging(ARemoteControl *control, const QString &newViewId);

    CRemoteControlsList &operator=(const CRemoteControlsList &other);

    virtual void serializeBinary(QDataStream &stream, bool read);

    // Writes n, then type and binary form of each control; reads n entries, handing each
    // control to take (which owns it from then on). Reading stops with ReadCorruptData at a
    // type that cannot be made, a count above maxStreamCount or a list nested deeper than
    // maxStreamDepth, and at any stream failure.
    static void writeControls(QDataStream &stream, const QList<ARemoteControl *> &controls);
    static void readControls(QDataStream &stream,
                             const std::function<void(ARemoteControl *)> &take);

private:
    QList<ARemoteControl *> m_controls;
    QMultiHash<QString, ARemoteControl *> m_keys;
    QHash<quint64, ARemoteControl *> m_ids;
    QMultiHash<QString, ARemoteControl *> m_views;
    QHash<QString, ARemoteControl *> m_names;
};

} // namespace quorvel::Gui

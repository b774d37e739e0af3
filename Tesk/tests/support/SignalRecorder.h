#pragma once

// SignalRecorder: every signal of an object recorded as one text line, in the order they
// come: "name(arg, arg, ...)". Arguments of registered types are written with QVariant's text
// (QVariant::toString, or the type name in angle brackets when it has none); reference
// arguments, which a receiver answers, are written as "&". Connections are direct: lines are
// added inside the emit.

#include <QObject>
#include <QStringList>

class SignalRecorder : public QObject
{
public:
    // Records every signal of sender, from now until the recorder or the sender goes.
    explicit SignalRecorder(const QObject *sender);

    // The lines since the last take; forgets them.
    QStringList take();
    // The lines of the signals named (the part before "(").
    QStringList only(const QStringList &names) const;

    QStringList lines;

    int qt_metacall(QMetaObject::Call call, int id, void **arguments) override;

private:
    void record(int signalIndex, void **arguments);

    const QObject *m_sender;
};

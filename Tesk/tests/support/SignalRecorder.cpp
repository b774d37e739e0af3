#include "SignalRecorder.h"

#include <QMetaMethod>
#include <QVariant>

SignalRecorder::SignalRecorder(const QObject *sender)
    : m_sender(sender)
{
    // Every signal goes to the one method that follows QObject's own: qt_metacall tells them
    // apart by the sending signal's index.
    const QMetaObject *meta = sender->metaObject();
    const int slot = QObject::staticMetaObject.methodCount();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // A signal with default arguments has clones that stand for it: connected once.
        if (method.methodType() != QMetaMethod::Signal || (method.attributes() & QMetaMethod::Cloned) ||
            method.name() == "destroyed" || method.name() == "objectNameChanged")
            continue;
        QMetaObject::connect(sender, i, this, slot, Qt::DirectConnection);
    }
}

int SignalRecorder::qt_metacall(QMetaObject::Call call, int id, void **arguments)
{
    id = QObject::qt_metacall(call, id, arguments);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod)
        return id;
    if (id == 0)
        record(senderSignalIndex(), arguments);
    return id - 1;
}

void SignalRecorder::record(int signalIndex, void **arguments)
{
    if (signalIndex < 0)
        return;
    const QMetaMethod signal = m_sender->metaObject()->method(signalIndex);
    QStringList texts;
    for (int i = 0; i < signal.parameterCount(); ++i) {
        const QByteArray typeName = signal.parameterTypes().at(i);
        if (typeName.endsWith('&')) {
            texts << QStringLiteral("&");
            continue;
        }
        const int type = signal.parameterType(i);
        if (type == QMetaType::UnknownType) {
            texts << QStringLiteral("<%1>").arg(QString::fromLatin1(typeName));
            continue;
        }
        if ((QMetaType::typeFlags(type) & QMetaType::IsEnumeration) && QMetaType::sizeOf(type) == int(sizeof(int))) {
            texts << QString::number(*static_cast<const int *>(arguments[i + 1]));
            continue;
        }
        const QVariant value(type, arguments[i + 1]);
        QString text = value.toString();
        if (text.isEmpty() && !value.canConvert<QString>())
            text = QStringLiteral("<%1>").arg(QString::fromLatin1(typeName));
        texts << text;
    }
    lines << QStringLiteral("%1(%2)").arg(QString::fromLatin1(signal.name()), texts.join(QStringLiteral(", ")));
}

QStringList SignalRecorder::take()
{
    QStringList out;
    out.swap(lines);
    return out;
}

QStringList SignalRecorder::only(const QStringList &names) const
{
    QStringList out;
    for (const QString &line : lines) {
        if (names.contains(line.section(QLatin1Char('('), 0, 0)))
            out << line;
    }
    return out;
}

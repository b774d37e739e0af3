#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

// Records every message while it lives. Lines are matched against the printf format the
// code logs: each "%s" takes the next given text exactly ("*": any text), each "%d" any number.
class MessageCapture
{
public:
    struct Message
    {
        QtMsgType type;
        QString text;
    };

    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    static QRegularExpression pattern(const char *format, const QStringList &texts = {});

    const QList<Message> &messages() const { return m_messages; }
    // Messages of type matching the format.
    int count(QtMsgType type, const char *format, const QStringList &texts = {}) const;
    // Everything logged, one message a line.
    QString allText() const;
    void clear() { m_messages.clear(); }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QList<Message> m_messages;
    QtMessageHandler m_previous = nullptr;
};

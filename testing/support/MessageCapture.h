#pragma once

// MessageCapture: the messages a test makes the code log, recorded for its checks.

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records every message logged while it lives, from any thread, and hands the previous
// handler back when it goes. Captures nest: the innermost one records, and the one outside it
// records again once it is gone. Lines are matched against the printf format the code logs:
// each "%s" takes the next given text exactly ("*": any text), each "%d" any number.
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

    // Everything recorded, in order.
    QList<Message> messages() const;
    // The texts of one type, in order.
    QStringList texts(QtMsgType type = QtWarningMsg) const;
    // The texts of every message but debug output, in order.
    QStringList lines() const;
    // Takes the last message that is not debug output out of the record and answers its
    // text; empty when there is none.
    QString takeLast();
    // Messages of type matching the format.
    int count(QtMsgType type, const char *format, const QStringList &texts = {}) const;
    // Everything logged, one message a line.
    QString allText() const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QList<Message> m_messages;
    QtMessageHandler m_previous = nullptr;
    MessageCapture *m_outer = nullptr;
};

#pragma once

// CMailHelperCall: one call of the mail helper library's function on a thread of its own, so
// the GUI thread never waits for the mail program (the helper may take about 10 s).

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

namespace P7742::GUI::Dialogs::SystemInfoDialog {

class CMailHelperCall : public QObject
{
    Q_OBJECT

public:
    struct Message
    {
        QByteArray subject;
        QByteArray receiver;
        QByteArray content;
        QByteArray attachmentFile;
    };

    // Starts the call on a new thread and returns at once. `done` runs later on the thread of
    // `context` (queued) with an empty text when the helper took the message, else with what
    // failed. The call and its thread delete themselves afterwards.
    static void start(const QString &helperPath, const Message &message, QObject *context,
                      std::function<void(const QString &failure)> done);

signals:
    void finished(const QString &failure);

private:
    CMailHelperCall(const QString &helperPath, const Message &message);
    void run();

    QString m_helperPath;
    Message m_message;
};

} // namespace P7742::GUI::Dialogs::SystemInfoDialog

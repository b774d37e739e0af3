#pragma once

// CMailHelperCall: one call of the mail helper library's function on a thread of its own, so
// the GUI thread never waits for the mail program (the helper may take about 10 s).

#include <QByteArray>
#include <QObject>
#include <QString>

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

    // Starts the call on a new thread and returns at once; `finished` reaches receivers on
    // their own threads (queued). The call and its thread delete themselves afterwards.
    static CMailHelperCall *start(const QString &helperPath, const Message &message);

signals:
    // `failure` is empty when the helper took the message, else it says what failed.
    void finished(const QString &failure);

private:
    CMailHelperCall(const QString &helperPath, const Message &message);
    void run();

    QString m_helperPath;
    Message m_message;
};

} // namespace P7742::GUI::Dialogs::SystemInfoDialog

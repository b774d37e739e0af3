#include "Gui/Dialogs/CMailHelperCall.h"

#include <QLibrary>
#include <QThread>

namespace P7742::GUI::Dialogs::SystemInfoDialog {

namespace {
using MelvoMacApi = int (*)(const char *subject, const char *receiver, const char *content,
                            const char *attachmentFile);
} // namespace

CMailHelperCall::CMailHelperCall(const QString &helperPath, const Message &message)
    : m_helperPath(helperPath)
    , m_message(message)
{ }

void CMailHelperCall::start(const QString &helperPath, const Message &message, QObject *context,
                            std::function<void(const QString &failure)> done)
{
    auto *thread = new QThread;
    thread->setObjectName(QStringLiteral("mail helper"));
    auto *call = new CMailHelperCall(helperPath, message);
    call->moveToThread(thread);
    // Connected before the thread starts, so even an answer at once is heard.
    connect(call, &CMailHelperCall::finished, context, std::move(done), Qt::QueuedConnection);
    connect(thread, &QThread::started, call, &CMailHelperCall::run);
    connect(thread, &QThread::finished, call, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void CMailHelperCall::run()
{
    QString failure;
    QLibrary library(m_helperPath);
    if (!library.load()) {
        failure = tr("The mail helper %1 cannot be loaded: %2").arg(m_helperPath, library.errorString());
    } else if (auto api = reinterpret_cast<MelvoMacApi>(library.resolve("melvo_macApi"))) {
        if (api(m_message.subject.constData(), m_message.receiver.constData(), m_message.content.constData(),
                m_message.attachmentFile.constData())
            != 0)
            failure = tr("The mail helper could not open the message with xdg-email.");
        library.unload();
    } else {
        failure = tr("The mail helper %1 has no function melvo_macApi.").arg(m_helperPath);
        library.unload();
    }
    emit finished(failure);
    thread()->quit();
}

} // namespace P7742::GUI::Dialogs::SystemInfoDialog

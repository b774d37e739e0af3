// Starting the help viewer and steering it through its standard input.
#include "Controller/AHelpContentManager.h"

#include <QProcess>
#include <QStringList>

namespace P7742::Controller {

namespace {
constexpr int kStartTimeoutMs = 4000;
constexpr int kStopWaitMs = 1000;
}

AHelpContentManager::AHelpContentManager() = default;

AHelpContentManager::~AHelpContentManager()
{
    if (m_process && m_process->state() == QProcess::Running) {
        m_process->terminate();
        // Deleting a running process object kills and reaps the child; a short bounded wait
        // lets the viewer end on the terminate first.
        m_process->waitForFinished(kStopWaitMs);
    }
}

QString AHelpContentManager::applicationColorMode() const
{
    return QString();
}

void AHelpContentManager::showError(const QString &)
{
}

bool AHelpContentManager::openHelpViewer()
{
    const QString colorMode = applicationColorMode();
    const QString program = locateHelpViewer();
    if (program.isEmpty() || m_filePath.isEmpty())
        return false;
    QStringList arguments = {QStringLiteral("-collectionFile"), m_filePath, QStringLiteral("-enableRemoteControl")};
    if (!colorMode.isEmpty())
        arguments << colorMode;
    m_process = std::make_unique<QProcess>();
    if (m_process->state() != QProcess::Running)
        m_process->start(program, arguments, QIODevice::ReadWrite);
    if (!m_process->waitForStarted(kStartTimeoutMs)) {
        showError(m_process->errorString());
        return false;
    }
    return true;
}

void AHelpContentManager::showHelp(const QString &page)
{
    if ((!m_process || m_process->state() != QProcess::Running) && !openHelpViewer())
        return;
    if (m_process->state() != QProcess::Running)
        return;
    QString url;
    if (page.isEmpty())
        url = m_defaultPage;
    else if (page.startsWith(QLatin1Char('/')))
        url = m_baseUrl + page;
    else
        url = page;
    m_process->write(QByteArray("setSource ") + url.toUtf8() + '\n');
}

} // namespace P7742::Controller

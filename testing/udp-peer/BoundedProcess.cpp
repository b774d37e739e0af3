// External peer programs under a bound.
#include "BoundedProcess.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

BoundedProcess::BoundedProcess(const QString &program, const QStringList &arguments)
    : m_process(std::make_unique<QProcess>()), m_program(program), m_arguments(arguments)
{
    m_process->setProcessChannelMode(QProcess::MergedChannels);
}

BoundedProcess::~BoundedProcess()
{
    if (isRunning()) {
        m_process->kill();
        m_process->waitForFinished(2000);
    }
}

bool BoundedProcess::start()
{
    m_process->start(m_program, m_arguments);
    return m_process->waitForStarted(5000);
}

bool BoundedProcess::isRunning() const
{
    return m_process->state() != QProcess::NotRunning;
}

bool BoundedProcess::wait(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (isRunning() && timer.elapsed() < timeoutMs) {
        QEventLoop loop;
        QObject::connect(m_process.get(),
                         QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                         &QEventLoop::quit);
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!isRunning())
        return true;
    m_process->kill();
    m_process->waitForFinished(2000);
    return false;
}

int BoundedProcess::exitCode() const
{
    return m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
}

QString BoundedProcess::output() const
{
    return QString::fromLocal8Bit(m_process->readAll());
}

int BoundedProcess::run(const QString &program, const QStringList &arguments, int timeoutMs,
                        QString *output)
{
    BoundedProcess process(program, arguments);
    if (!process.start())
        return -1;
    const bool ended = process.wait(timeoutMs);
    if (output)
        *output = process.output();
    return ended ? process.exitCode() : -1;
}

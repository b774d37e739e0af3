#include "Controller/CSettingsWriter.h"

#include <QSettings>
#include <QtDebug>

namespace P7742::Controller {

CSettingsWriter::CSettingsWriter()
    : m_context(std::make_unique<QObject>())
{
    m_thread.setObjectName(QStringLiteral("SettingsWriter"));
    m_context->moveToThread(&m_thread);
}

CSettingsWriter::~CSettingsWriter()
{
    waitForWrites();
    m_thread.quit();
    m_thread.wait();
}

void CSettingsWriter::write(std::unique_ptr<QSettings> settings)
{
    if (!settings)
        return;
    if (!m_thread.isRunning())
        m_thread.start(QThread::LowPriority);
    // The settings' own request to write itself moves along with it.
    settings->moveToThread(&m_thread);
    QSettings *const handed = settings.release();
    QMetaObject::invokeMethod(
        m_context.get(),
        [handed] {
            handed->sync();
            if (handed->status() != QSettings::NoError)
                qWarning("Writing the settings file %s failed", qPrintable(handed->fileName()));
            delete handed;
        },
        Qt::QueuedConnection);
}

void CSettingsWriter::waitForWrites()
{
    // The writes are run in the order handed over: an empty call after them returns once
    // they are done.
    if (m_thread.isRunning() && QThread::currentThread() != &m_thread)
        QMetaObject::invokeMethod(m_context.get(), [] {}, Qt::BlockingQueuedConnection);
}

} // namespace P7742::Controller

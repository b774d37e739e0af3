#include "Controller/CAmpComFirmwareThread.h"

#include "deviceService/CAmpComThread.h"

namespace P7742::Controller {

using quorvel::CoreLib::DeviceService::CAmpComThread;

CAmpComFirmwareThread::CAmpComFirmwareThread(const QString &portName, quorvel::CoreLib::DeviceType model,
                                             const quorvel::CoreLib::DeviceService::CFwUpdateDescriptor &descriptor,
                                             QObject *parent)
    : AServicePortFirmwareThread(parent),
      m_thread(std::make_unique<CAmpComThread>(portName, descriptor.m_folder, model))
{
    m_thread->setAction(CAmpComThread::FirmwareUpdate);
    m_thread->setFwUpdateDescriptor(descriptor);
    // Emitted on the worker: delivered queued on this object's thread.
    connect(m_thread.get(), &CAmpComThread::loggingInfo, this, &AServicePortFirmwareThread::loggingInfo);
    connect(m_thread.get(), &CAmpComThread::statusInfo, this, &AServicePortFirmwareThread::statusInfo);
    connect(m_thread.get(), &CAmpComThread::askRetry, this, &AServicePortFirmwareThread::askRetry);
    connect(m_thread.get(), &QThread::finished, this, &AServicePortFirmwareThread::finished, Qt::QueuedConnection);
}

CAmpComFirmwareThread::~CAmpComFirmwareThread() = default;

void CAmpComFirmwareThread::start()
{
    m_thread->start(QThread::InheritPriority);
}

void CAmpComFirmwareThread::cancelAction()
{
    m_thread->cancelAction();
}

void CAmpComFirmwareThread::sendReplyRetry(int retry)
{
    m_thread->sendReplyRetry(retry);
}

bool CAmpComFirmwareThread::isRunning() const
{
    return m_thread->isRunning();
}

bool CAmpComFirmwareThread::fwUpdateSuccess() const
{
    return m_thread->fwUpdateSuccess();
}

} // namespace P7742::Controller

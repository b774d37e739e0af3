#include "OcaDeviceFixture.h"

#include "OcaBlock.h"
#include "OcaDeviceManager.h"
#include "OcaNetworkManager.h"
#include "OcaSecurityManager.h"
#include "OcaSubscriptionManager.h"
#include "OcfConfigurationHelper.h"
#include "OcfHostInterface.h"

OcaDeviceFixture::OcaDeviceFixture()
{
    OcfHostInterface *host = OcfHostInterface::GetInstance();
    host->Initialize(m_factory, 0, 0, 0, 0);
    OcfHostInterface::GetLogger()->SetLogLevel(IOcfLog::LevelInfo);
    OcfHostInterface::GetLogger()->AddLogger(m_sink);
}

OcaDeviceFixture::~OcaDeviceFixture()
{
    OcaSubscriptionManager::FreeInstance();
    OcaBlock::FreeRootBlock();
    OcaNetworkManager::FreeInstance();
    OcaSecurityManager::FreeInstance();
    OcfConfigurationHelper::UnregisterEventHandler(*OcaDeviceManager::GetInstance());
    OcaDeviceManager::FreeInstance();
    OcfHostInterface::GetLogger()->RemoveLogger(m_sink);
    OcfHostInterface::GetInstance()->Terminate();
    OcfHostInterface::FreeInstance();
}

ScriptedConfiguration &OcaDeviceFixture::config() const
{
    return *dynamic_cast<ScriptedConfiguration *>(
        OcfHostInterface::GetInstance()->GetConfigurationObject());
}

int OcaDeviceFixture::count(const std::string &text) const
{
    int found = 0;
    for (const RecordingLogSink::Entry &entry : m_sink.entries()) {
        found += entry.line.find(text) != std::string::npos ? 1 : 0;
    }
    return found;
}

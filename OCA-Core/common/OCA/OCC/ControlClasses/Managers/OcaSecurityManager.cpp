#include "OcaSecurityManager.h"

#include "IOcfConfigure.h"
#include "OcaMethodTable.h"
#include "OcaNetworkManager.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfHostInterface.h"
#include "OcfLog.h"
#include "OcfWipe.h"

#include <tuple>

namespace {
// Key methods only from a session that the networks carry securely.
bool FromSecureSession(OcaMethodCall const &call)
{
    return OcaNetworkManager::GetInstance()->IsSecureSession(call.sessionID);
}

// The key read from a command is zeroed once the method has run, whatever its outcome; the
// identity is no secret.
void WipeInput(OcaBlob &key)
{
    key.Wipe();
}
void WipeInput(OcaString &) { }

// A key method: the inputs are read strictly first (6), then a session that is not secure
// is refused (9), then the operation runs.
template<auto Operation, typename... Inputs>
OcaStatus KeyMethod(OcaSecurityManager &self, OcaMethodCall const &call)
{
    std::tuple<Inputs...> inputs;
    struct WipeOnExit
    {
        std::tuple<Inputs...> &inputs;
        ~WipeOnExit()
        {
            std::apply([](Inputs &...value) { (WipeInput(value), ...); }, inputs);
        }
    } const wipe { inputs };
    if (!std::apply([&](Inputs &...value) { return OcaReadInputs(call, value...); }, inputs)) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    if (!FromSecureSession(call)) {
        return OCASTATUS_INVALID_REQUEST;
    }
    OcaStatus const status =
        std::apply([&](Inputs &...value) { return (self.*Operation)(value...); }, inputs);
    return status != OCASTATUS_OK ? status : OcaWriteOutputs(call);
}

OcaMethodHandler<OcaSecurityManager> const securityManagerMethods[] = {
    &OcaMethodEntry<&OcaSecurityManager::EnableControlSecurity>,
    &OcaMethodEntry<&OcaSecurityManager::DisableControlSecurity>,
    &KeyMethod<&OcaSecurityManager::ChangePreSharedKey, OcaString, OcaBlob>,
    &KeyMethod<&OcaSecurityManager::AddPreSharedKey, OcaString, OcaBlob>,
    &KeyMethod<&OcaSecurityManager::DeletePreSharedKey, OcaString>,
};
} // namespace

OcaSecurityManager *OcaSecurityManager::GetInstance()
{
    return OcaSingleton<OcaSecurityManager>::Get();
}

void OcaSecurityManager::FreeInstance()
{
    OcaSingleton<OcaSecurityManager>::Free();
}

OcaSecurityManager::OcaSecurityManager()
    : OcaManager(OBJECT_NUMBER, OcaString("SecurityManager"), OcaString("SecurityManager"))
{ }

OcaStatus OcaSecurityManager::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                      unsigned short sessionID, OcaMethodID const &methodID,
                                      OcaMessageParameters const &parameters,
                                      OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaSecurityManager, OcaManager>(
        *this, call, OcaMakeMethodTable(securityManagerMethods));
}

OcaClassID const &OcaSecurityManager::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaSecurityManager::GetClassVersion() const
{
    return OcaManager::GetClassVersion();
}

bool OcaSecurityManager::Initialize()
{
    if (!OcaManager::Initialize()) {
        return false;
    }
    MutexGuard guard(*this);
    m_pConfiguration = OcfHostInterface::GetInstance()->GetConfigurationObject();
    if (m_pConfiguration == nullptr) {
        OCA_LOG_ERROR("%s", "Failed to retrieve configuration object.");
        return false;
    }
    return true;
}

bool OcaSecurityManager::Shutdown()
{
    {
        MutexGuard guard(*this);
        m_pConfiguration = nullptr;
    }
    return OcaManager::Shutdown();
}

bool OcaSecurityManager::IsSecureControlData() const
{
    MutexGuard guard(*this);
    return m_secureControlData;
}

bool OcaSecurityManager::AllowSecureControlData() const
{
    MutexGuard guard(*this);
    return m_allowSecureControlData;
}

bool OcaSecurityManager::SetAllowSecureControlData(bool allow)
{
    MutexGuard guard(*this);
    if (m_pConfiguration != nullptr) {
        return false;
    }
    m_allowSecureControlData = allow;
    return true;
}

OcaStatus OcaSecurityManager::SwitchControlSecurity(bool enable)
{
    MutexGuard guard(*this);
    if (!m_allowSecureControlData) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    if (m_secureControlData == enable) {
        return OCASTATUS_INVALID_REQUEST;
    }
    m_secureControlData = enable;
    guard.Release();
    OcaNetworkManager *networks = OcaNetworkManager::GetInstance();
    bool const switched =
        enable ? networks->EnableControlSecurity() : networks->DisableControlSecurity();
    guard.Take();
    if (!switched) {
        m_secureControlData = !enable;
        return OCASTATUS_INVALID_REQUEST;
    }
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, 1), enable, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

OcaStatus OcaSecurityManager::EnableControlSecurity()
{
    return SwitchControlSecurity(true);
}

OcaStatus OcaSecurityManager::DisableControlSecurity()
{
    return SwitchControlSecurity(false);
}

OcaStatus OcaSecurityManager::CheckKeyStore() const
{
    if (!m_secureControlData) {
        return OCASTATUS_INVALID_REQUEST;
    }
    return m_pConfiguration != nullptr ? OCASTATUS_OK : OCASTATUS_DEVICE_ERROR;
}

OcaStatus OcaSecurityManager::InternalAddKey(std::string const &identity, std::uint8_t const *key,
                                             std::uint16_t length)
{
    return m_pConfiguration->AddPsk(identity, key, length) ? OCASTATUS_OK
                                                           : OCASTATUS_INVALID_REQUEST;
}

OcaStatus OcaSecurityManager::InternalDeleteKey(std::string const &identity,
                                                std::vector<std::uint8_t> *storedKey)
{
    std::vector<std::uint8_t> buffer(KEY_BUFFER_SIZE, 0);
    std::uint16_t const length = m_pConfiguration->GetPsk(identity, buffer.data(), KEY_BUFFER_SIZE);
    OcaStatus status = OCASTATUS_INVALID_REQUEST;
    if (length > 0 && length <= KEY_BUFFER_SIZE &&
        m_pConfiguration->RemovePsk(identity, buffer.data(), length)) {
        status = OCASTATUS_OK;
        if (storedKey != nullptr) {
            storedKey->assign(buffer.begin(), buffer.begin() + length);
        }
    }
    OcfWipe(buffer.data(), buffer.size());
    return status;
}

OcaStatus OcaSecurityManager::AddPreSharedKey(OcaString const &identity, OcaBlob const &key)
{
    MutexGuard guard(*this);
    OcaStatus const status = CheckKeyStore();
    if (status != OCASTATUS_OK) {
        return status;
    }
    return InternalAddKey(identity.GetText(), key.GetData(), key.GetDataSize());
}

OcaStatus OcaSecurityManager::DeletePreSharedKey(OcaString const &identity)
{
    MutexGuard guard(*this);
    OcaStatus const status = CheckKeyStore();
    if (status != OCASTATUS_OK) {
        return status;
    }
    return InternalDeleteKey(identity.GetText(), nullptr);
}

OcaStatus OcaSecurityManager::ChangePreSharedKey(OcaString const &identity, OcaBlob const &key)
{
    MutexGuard guard(*this);
    OcaStatus status = CheckKeyStore();
    if (status != OCASTATUS_OK) {
        return status;
    }
    std::vector<std::uint8_t> oldKey;
    status = InternalDeleteKey(identity.GetText(), &oldKey);
    if (status != OCASTATUS_OK) {
        return status;
    }
    status = InternalAddKey(identity.GetText(), key.GetData(), key.GetDataSize());
    if (status != OCASTATUS_OK) {
        m_pConfiguration->AddPsk(identity.GetText(), oldKey.data(),
                                 static_cast<std::uint16_t>(oldKey.size()));
    }
    OcfWipe(oldKey.data(), oldKey.size());
    return status;
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaSecurityManager, SecureControlData, 3, 1, OCABASEDATATYPE_BOOLEAN,
                               0, 0, 0, 0)

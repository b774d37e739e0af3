#pragma once

#include "OcaBlob.h"
#include "OcaManager.h"
#include "OcaSingleton.h"

#include <cstdint>
#include <vector>

class IOcfConfigure;

// The manager that switches control security for all networks and keeps the pre-shared keys
// in the configuration's key store.
class ASTREL_EXPORT OcaSecurityManager : public OcaManager
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 3, 2 } };
    static constexpr unsigned int OBJECT_NUMBER = 2;
    // The largest stored key that is read back.
    static constexpr std::uint16_t KEY_BUFFER_SIZE = 512;

    static OcaSecurityManager *GetInstance();
    static void FreeInstance();

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;
    bool Initialize() override;
    bool Shutdown() override;

    OcaStatus EnableControlSecurity();
    OcaStatus DisableControlSecurity();
    OcaStatus AddPreSharedKey(OcaString const &identity, OcaBlob const &key);
    // When the new key cannot be stored, the old one is put back.
    OcaStatus ChangePreSharedKey(OcaString const &identity, OcaBlob const &key);
    OcaStatus DeletePreSharedKey(OcaString const &identity);

    bool IsSecureControlData() const;
    bool AllowSecureControlData() const;
    // Only while no configuration object is held (before Initialize, after Shutdown).
    bool SetAllowSecureControlData(bool allow);

    static OcaPropertyDescriptor const &GetSecureControlDataPropertyDescriptor();

private:
    friend class OcaSingleton<OcaSecurityManager>;

    OcaSecurityManager();

    OcaStatus SwitchControlSecurity(bool enable);
    // With the object mutex held.
    OcaStatus CheckKeyStore() const;
    OcaStatus InternalAddKey(std::string const &identity, std::uint8_t const *key,
                             std::uint16_t length);
    // Removes the stored key; hands it out in storedKey when asked.
    OcaStatus InternalDeleteKey(std::string const &identity, std::vector<std::uint8_t> *storedKey);

    IOcfConfigure *m_pConfiguration = nullptr;
    bool m_secureControlData = false;
    bool m_allowSecureControlData = false;
};

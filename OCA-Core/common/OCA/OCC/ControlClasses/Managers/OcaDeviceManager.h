#pragma once

#include "OcaBlobFixedLen.h"
#include "OcaDeviceState.h"
#include "OcaList.h"
#include "OcaManager.h"
#include "OcaManagerDescriptor.h"
#include "OcaModelDescription.h"
#include "OcaModelGUID.h"
#include "OcaNetworkAddress.h"
#include "OcaResetCause.h"
#include "OcaSingleton.h"
#include "OcfConfigurationHelper.h"
#include "ResetCause.h"

#include <atomic>
#include <map>
#include <string>

class IOcfConfigure;

// The manager of the local device (object number 1): identity values from the host's
// configuration, the device state, the registry of managers, the reset key and the
// device-wide lock.
class ASTREL_EXPORT OcaDeviceManager
    : public OcaManager,
      public OcfConfigurationHelper::IConfigurationChangedEventHandler
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 3, 1 } };
    static constexpr unsigned int OBJECT_NUMBER = 1;

    enum OperationalState : unsigned int {
        Operational = 0,
        Initializing = 1,
        Updating = 2,
        ShuttingDown = 3
    };

    static OcaDeviceManager *GetInstance();
    static void FreeInstance();

    OcaStatus Lock(unsigned short sessionID) override;
    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    void SessionLost(unsigned short sessionID) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;
    bool Initialize() override;
    bool Shutdown() override;
    void OnUpgradeStatusChanged(OcfConfigurationHelper::UpgradeStatus status) override;

    OcaStatus GetOcaVersion(unsigned short &version) const;
    OcaStatus GetModelGUID(OcaModelGUID &guid) const;
    OcaStatus GetSerialNumber(OcaString &serialNumber) const;
    OcaStatus GetDeviceName(OcaString &name) const;
    OcaStatus SetDeviceName(OcaString const &name);
    OcaStatus GetModelDescription(OcaModelDescription &description) const;
    OcaStatus GetDeviceRole(OcaString &role) const;
    OcaStatus SetDeviceRole(OcaString const &role);
    OcaStatus GetUserInventoryCode(OcaString &code) const;
    OcaStatus SetUserInventoryCode(OcaString const &code);
    OcaStatus GetMessage(OcaString &message) const;
    OcaStatus SetMessage(OcaString const &message);
    OcaStatus GetEnabled(bool &enabled) const;
    OcaStatus SetEnabled(bool enabled);
    OcaStatus GetState(OcaDeviceState &state) const;
    OcaStatus GetResetCause(OcaResetCause &cause) const;
    OcaStatus ClearResetCause();
    OcaStatus GetManagers(OcaList<OcaManagerDescriptor> &managers) const;
    OcaStatus SetResetKey(OcaBlobFixedLen<16> const &key, OcaNetworkAddress const &address) const;

    // The same without the object mutex, for callers that hold it.
    OcaStatus InternalGetEnabled(bool &enabled) const;
    OcaStatus InternalGetState(OcaDeviceState &state) const;
    OcaStatus InternalGetManagers(OcaList<OcaManagerDescriptor> &managers) const;

    bool AddManager(OcaManager &manager);
    void RemoveManager(OcaManager const &manager);
    OcaManager *GetManager(unsigned int objectNumber) const;

    bool GetErrorState() const;
    void SetErrorState(bool error);
    OperationalState GetOperationalState() const;
    void SetOperationalState(OperationalState state);
    void SetErrorAndOperationalState(bool error, OperationalState state);
    bool GetBusy() const;
    void SetBusy(bool busy);

    // Whether sessions other than the local one may arm the remote reset (method 3.14).
    void SetRemoteResetAllowed(bool allowed) { m_remoteResetAllowed = allowed; }
    bool IsRemoteResetAllowed() const { return m_remoteResetAllowed; }

    void ResetDevice();

    static OcaResetCause ConvertResetCause(ResetCause cause);

    static OcaPropertyDescriptor const &GetModelGUIDPropertyDescriptor();
    static OcaPropertyDescriptor const &GetSerialNumberPropertyDescriptor();
    static OcaPropertyDescriptor const &GetModelDescriptionPropertyDescriptor();
    static OcaPropertyDescriptor const &GetDeviceNamePropertyDescriptor();
    static OcaPropertyDescriptor const &GetOcaVersionPropertyDescriptor();
    static OcaPropertyDescriptor const &GetDeviceRolePropertyDescriptor();
    static OcaPropertyDescriptor const &GetUserInventoryCodePropertyDescriptor();
    static OcaPropertyDescriptor const &GetEnabledPropertyDescriptor();
    static OcaPropertyDescriptor const &GetStatePropertyDescriptor();
    static OcaPropertyDescriptor const &GetBusyPropertyDescriptor();
    static OcaPropertyDescriptor const &GetResetCausePropertyDescriptor();
    static OcaPropertyDescriptor const &GetMessagePropertyDescriptor();
    static OcaPropertyDescriptor const &GetManagersPropertyDescriptor();

private:
    friend class OcaSingleton<OcaDeviceManager>;

    using ConfigGetter = std::string const &(IOcfConfigure::*)() const;
    using ConfigSetter = bool (IOcfConfigure::*)(std::string const &);

    OcaDeviceManager();

    OcaStatus GetConfigString(ConfigGetter getter, OcaString &value) const;
    OcaStatus SetConfigString(ConfigGetter getter, ConfigSetter setter, OcaString const &value,
                              unsigned short propertyIndex);
    // Stores the given states (null keeps one); reports the State property when a state
    // changed and the configuration is there.
    void ChangeStates(bool const *newError, OperationalState const *newState);
    void ReportManagers(OcaStatus status, OcaList<OcaManagerDescriptor> const &managers,
                        bool added);

    IOcfConfigure *m_pConfiguration = nullptr;
    std::map<unsigned int, OcaManager *> m_managers;
    bool m_errorState = false;
    OperationalState m_operationalState = Initializing;
    bool m_busy = false;
    std::atomic<bool> m_remoteResetAllowed { false };
};

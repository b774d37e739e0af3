#pragma once

#include "AOcaDevice.h"

#include "CqvOcaFilterLxBand.h"

#include <QMutex>

#include <mutex>

#include <memory>
#include <unordered_map>

// The device models: each concrete class is one row of constants; the Lx family shares the
// identity check, the login-level rule and the EQ band cache.
namespace quorvel::RemLib::OcaLib {

struct OcaDeviceModelRow
{
    enum AccessRule : int {
        AccessBase = 0, // refused without a session only
        AccessNotOldTovan = 1, // also refused for the old Tovan version
        AccessNotVersion0 = 2, // also refused for driver-GUID version byte 0
    };
    quint8 modelByte;
    quint32 templateGuid; // 0: the driver GUID is not set by the constructors
    int channels;
    quint16 speakerId;
    bool identCheck;
    AccessRule accessRule;
};

// The object of a model byte; null (driver form) or COcaDeviceUnknown (address form) for an
// unknown byte.
AOcaDevice *createModel(quint8 modelByte, COcaDriver *driver, QObject *parent);
AOcaDevice *createModel(quint8 modelByte, const COcaDeviceAddress &address,
                        const COcaDeviceIdent &ident, COcaDriver *driver, QObject *parent);

// A device of a row: channels, model code, identity check and login-level rule.
class TOLVAR_EXPORT AOcaDeviceModel : public AOcaDevice
{
    Q_OBJECT
public:
    int channelCount() const override { return m_row.channels; }
    int guidType() const override { return m_row.modelByte; }
    bool setAccessLevel(quint8 level) override;
    bool setIdent(const COcaDeviceIdent &ident) override;

    const OcaDeviceModelRow &row() const { return m_row; }

protected:
    AOcaDeviceModel(const OcaDeviceModelRow &row, COcaDriver *driver, QObject *parent);
    AOcaDeviceModel(const OcaDeviceModelRow &row, const COcaDeviceAddress &address,
                    const COcaDeviceIdent &ident, COcaDriver *driver, QObject *parent);
    AOcaDeviceModel(const AOcaDeviceModel &other) = default;

private:
    const OcaDeviceModelRow &m_row;
};

class TOLVAR_EXPORT COcaDeviceUnknown : public AOcaDeviceModel
{
    Q_OBJECT
public:
    COcaDeviceUnknown(COcaDriver *driver, QObject *parent);
    COcaDeviceUnknown(const COcaDeviceAddress &address, const COcaDeviceIdent &ident,
                      COcaDriver *driver, QObject *parent);
    COcaDeviceUnknown(const COcaDeviceUnknown &other);
};

class TOLVAR_EXPORT COcaDeviceVantor : public AOcaDeviceModel
{
    Q_OBJECT
public:
    COcaDeviceVantor(COcaDriver *driver, QObject *parent);
    COcaDeviceVantor(const COcaDeviceAddress &address, const COcaDeviceIdent &ident,
                     COcaDriver *driver, QObject *parent);
    COcaDeviceVantor(const COcaDeviceVantor &other) = default;
};

// The Lx family: four channels and a cache of EQ band records shared by the ten properties of
// a band. The cache has its own mutex, taken last and never held while calling out.
class TOLVAR_EXPORT AOcaDeviceLx : public AOcaDeviceModel
{
    Q_OBJECT
public:
    struct CEqBandData
    {
        CqvOcaFilterLxBand band;
        bool hasData = false;
        quint8 users = 0;
    };

    // The ten property names of one band.
    static const char *const eqFunctions[10];

    ~AOcaDeviceLx() override;

    bool monitorPropertyHelper(bool on, COcaDeviceProperty *property) override;

    // Tests and the developer view: users of a band's entry (0 without one), its data flag.
    int bandUsers(quint64 bandKey) const;
    bool bandHasData(quint64 bandKey) const;

    using AOcaDevice::removeProperty;

public slots:
    void onEqBandChanged(uint ono, const CqvOcaFilterLxBand *band) override;
    void onValueChanged(uint ono, QVariant newValue, QVariant oldValue) override;
    void removeProperty(uint ono, bool deleteLater) override;

protected:
    AOcaDeviceLx(const OcaDeviceModelRow &row, COcaDriver *driver, QObject *parent);
    // An EQ band's property counts in its band's entry.
    void propertyCreated(uint ono, COcaDeviceProperty *created) override;
    AOcaDeviceLx(const OcaDeviceModelRow &row, const COcaDeviceAddress &address,
                 const COcaDeviceIdent &ident, COcaDriver *driver, QObject *parent);
    AOcaDeviceLx(const AOcaDeviceLx &other);

private:
    std::unordered_map<quint64, std::unique_ptr<CEqBandData>> m_bandCache;
    mutable std::mutex m_bandMutex;
};

class TOLVAR_EXPORT COcaDeviceTovan : public AOcaDeviceLx
{
    Q_OBJECT
public:
    COcaDeviceTovan(COcaDriver *driver, QObject *parent);
    COcaDeviceTovan(const COcaDeviceAddress &address, const COcaDeviceIdent &ident, COcaDriver *driver,
         QObject *parent);
    COcaDeviceTovan(const COcaDeviceTovan &other) = default;
};

class TOLVAR_EXPORT COcaDeviceLx : public AOcaDeviceLx
{
    Q_OBJECT
public:
    COcaDeviceLx(COcaDriver *driver, QObject *parent);
    COcaDeviceLx(const COcaDeviceAddress &address, const COcaDeviceIdent &ident, COcaDriver *driver,
         QObject *parent);
    COcaDeviceLx(const COcaDeviceLx &other) = default;
};

class TOLVAR_EXPORT COcaDevicePessa : public AOcaDeviceLx
{
    Q_OBJECT
public:
    COcaDevicePessa(COcaDriver *driver, QObject *parent);
    COcaDevicePessa(const COcaDeviceAddress &address, const COcaDeviceIdent &ident, COcaDriver *driver,
         QObject *parent);
    COcaDevicePessa(const COcaDevicePessa &other) = default;
};

class TOLVAR_EXPORT COcaDeviceUlvo : public AOcaDeviceLx
{
    Q_OBJECT
public:
    COcaDeviceUlvo(COcaDriver *driver, QObject *parent);
    COcaDeviceUlvo(const COcaDeviceAddress &address, const COcaDeviceIdent &ident, COcaDriver *driver,
         QObject *parent);
    COcaDeviceUlvo(const COcaDeviceUlvo &other) = default;
};

class TOLVAR_EXPORT COcaDeviceWendo : public AOcaDeviceLx
{
    Q_OBJECT
public:
    COcaDeviceWendo(COcaDriver *driver, QObject *parent);
    COcaDeviceWendo(const COcaDeviceAddress &address, const COcaDeviceIdent &ident, COcaDriver *driver,
         QObject *parent);
    COcaDeviceWendo(const COcaDeviceWendo &other) = default;
};

} // namespace quorvel::RemLib::OcaLib

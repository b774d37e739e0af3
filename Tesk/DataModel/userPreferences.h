#pragma once

// CUserPreferences: the user's application-wide preferences, kept in the group
// "UserPreferences" of the application's settings store; and the dedicated addresses of
// Ethernet-to-CAN boxes among them.

#include "DataModel/projectSettings.h"
#include "DataModel/view.h"

#include "ColorPalette.h"
#include "WebUpdateMode.h"
#include "RemLibTypes.h"
#include "dataTypes/EAccessLevel.h"
#include "dataTypes/UnitTypes.h"

#include <QList>
#include <QObject>
#include <QString>

namespace P7742::DataModel {

// One dedicated box address with a free note.
class CDedicatedOstraAddress
{
public:
    CDedicatedOstraAddress() = default;
    CDedicatedOstraAddress(const QString &address, const QString &note)
        : m_address(address)
        , m_note(note)
    { }

    bool operator==(const CDedicatedOstraAddress &other) const
    {
        return m_address == other.m_address && m_note == other.m_note;
    }
    bool operator!=(const CDedicatedOstraAddress &other) const { return !(*this == other); }

    QString address() const { return m_address; }
    void setAddress(const QString &address) { m_address = address; }
    QString note() const { return m_note; }
    void setNote(const QString &note) { m_note = note; }

private:
    QString m_address;
    QString m_note;
};

// Setters check their ranges and mark the member's bit in changedMembers(). Only the
// registered instance (the first made by the default constructor while none is registered)
// writes to the store; it writes pending changes when destroyed and then frees the
// registration for a later instance. Copies never register.
class CUserPreferences : public QObject
{
    Q_OBJECT

public:
    using CanMaster = quorvel::RemLib::CanMaster;
    using CanDataRate = quorvel::RemLib::CanDataRate;
    using WebUpdateMode = P7742::Controller::WebUpdate::WebUpdateMode;
    using EAccessLevel = quorvel::CoreLib::EAccessLevel;
    using UnitWeight = quorvel::CoreLib::DataTypes::UnitWeight;
    using UnitLength = quorvel::CoreLib::DataTypes::UnitLength;
    using UnitDelay = quorvel::CoreLib::DataTypes::UnitDelay;
    using UnitTemperature = quorvel::CoreLib::DataTypes::UnitTemperature;
    using StartMode = CProjectSettingsRecord::StartMode;
    using DetailViews = CProjectSettingsRecord::DetailViews;

    enum ChangedMember : quint32 {
        CM_CanMaster = 0x1,
        CM_CanDataRate = 0x2,
        CM_WinkTime = 0x4,
        CM_WinkAmplifierBuzz = 0x8,
        CM_DaysBetweenWebSearch = 0x10,
        CM_WebUpdateMode = 0x20,
        CM_LocalFirmwarePath = 0x40,
        CM_AccessLevelSelected = 0x80,
        CM_StartMaximized = 0x200,
        CM_StartView = 0x400,
        CM_StartShowMessage = 0x800,
        CM_GraphicsColorPalette = 0x40000,
        CM_GraphicsScreenSizeHor = 0x400000,
        CM_GraphicsScreenSizeVer = 0x800000,
        CM_DedicatedOstraAddr = 0x1000000,
        CM_UnitWeight = 0x2000000,
        CM_UnitLength = 0x4000000,
        CM_UnitDelay = 0x8000000,
        CM_UnitTemperature = 0x10000000,
        CM_StartMode = 0x20000000,
        CM_DetailView = 0x40000000,
    };
    Q_DECLARE_FLAGS(ChangedMembers, ChangedMember)

    CUserPreferences();
    // Copies every preference; empty mask; never registered.
    CUserPreferences(const CUserPreferences &other);
    // Copies every preference; the target's mask stays as it was.
    CUserPreferences &operator=(const CUserPreferences &other);
    ~CUserPreferences() override;

    // Loads the group with defaults and range checks; ends with an empty mask.
    void read();
    // Stores the group and empties the mask; refused (critical) on any but the registered
    // instance.
    void write();
    ChangedMembers changedMembers() const { return m_changedMembers; }

    CanMaster canMaster() const { return m_canMaster; }
    void setCanMaster(CanMaster master);
    CanDataRate canDataRate() const { return m_canDataRate; }
    void setCanDataRate(CanDataRate rate);

    QList<CDedicatedOstraAddress> listDedicatedOstraAddr() const { return m_dedicatedOstraAddr; }
    // Replaces the list and marks, even when it is the same.
    void setDedicatedOstraAddrList(const QList<CDedicatedOstraAddress> &list);
    // False when the address is in the list already.
    bool addDedicatedOstraAddr(const CDedicatedOstraAddress &entry);
    // Replaces address and note of the entry of oldAddress in place; false (warning) when
    // it is missing or another entry has the new address.
    bool changeDedicatedOstraAddr(const QString &oldAddress, const CDedicatedOstraAddress &entry);
    bool removeDedicatedOstraAddr(const QString &address);
    void clearDedicatedOstraAddrList();

    int winkTime() const { return m_winkTime; }
    void setWinkTime(int seconds);
    bool winkAmplifierBuzz() const { return m_winkAmplifierBuzz; }
    void setWinkAmplifierBuzz(bool on);
    int daysBetweenWebSearch() const { return m_daysBetweenWebSearch; }
    void setDaysBetweenWebSearch(int days);
    WebUpdateMode webUpdateMode() const { return m_webUpdateMode; }
    void setWebUpdateMode(WebUpdateMode mode);
    QString localFirmwarePath() const { return m_localFirmwarePath; }
    void setLocalFirmwarePath(const QString &path);
    EAccessLevel accessLevelSelected() const { return m_accessLevelSelected; }
    void setAccessLevelSelected(EAccessLevel level);
    bool startMaximized() const { return m_startMaximized; }
    void setStartMaximized(bool on);
    ViewType startView() const { return m_startView; }
    // 4 (service view) is kept; anything else becomes 1 (home view).
    void setStartView(quint64 view);
    bool startShowMessage() const { return m_startShowMessage; }
    void setStartShowMessage(bool on);
    P7742::ColorPalette graphicsColorPalette() const { return m_graphicsColorPalette; }
    void setGraphicsColorPalette(P7742::ColorPalette palette);
    int graphicsScreenSizeHor() const { return m_graphicsScreenSizeHor; }
    // Sizes of 0 or below are ignored.
    void setGraphicsScreenSizeHor(int pixels);
    int graphicsScreenSizeVer() const { return m_graphicsScreenSizeVer; }
    void setGraphicsScreenSizeVer(int pixels);
    // Both sizes from the primary screen's available area less title bar, tool bar and
    // navigation buttons. Needs a widget application; without one nothing changes.
    void resetGraphicsScreenSize();
    // Minimum height of a push button polished by the application style, handed in by the GUI
    // once its style is installed; the navigation buttons are squares of that side. Until
    // then (and headless) the application style's own minimum push-button height.
    static void setPushButtonHeight(int pixels);
    static int pushButtonHeight();
    UnitWeight unitWeight() const { return m_unitWeight; }
    void setUnitWeight(UnitWeight unit);
    UnitLength unitLength() const { return m_unitLength; }
    void setUnitLength(UnitLength unit);
    UnitDelay unitDelay() const { return m_unitDelay; }
    void setUnitDelay(UnitDelay unit);
    UnitTemperature unitTemperature() const { return m_unitTemperature; }
    void setUnitTemperature(UnitTemperature unit);
    StartMode startMode() const { return m_startMode; }
    void setStartMode(StartMode mode);
    DetailViews detailView() const { return m_detailView; }
    // Keeps the low six bits.
    void setDetailView(DetailViews views);

private:
    template<typename T> void applyRule(int rule, T &field, quint64 requested);
    template<typename T> void setPlain(T &field, const T &value, ChangedMember bit);
    void copyPreferences(const CUserPreferences &other);

    static CUserPreferences *m_writeProtected;
    // Below 0 until the GUI hands it in.
    static int m_pushButtonHeight;

    ChangedMembers m_changedMembers;
    CanMaster m_canMaster = 2;
    CanDataRate m_canDataRate = 100;
    QList<CDedicatedOstraAddress> m_dedicatedOstraAddr;
    int m_winkTime = 3;
    bool m_winkAmplifierBuzz = false;
    int m_daysBetweenWebSearch = 30;
    WebUpdateMode m_webUpdateMode = P7742::Controller::WebUpdate::WebUpdateEveryNDays;
    QString m_localFirmwarePath;
    EAccessLevel m_accessLevelSelected = EAccessLevel::Standard;
    bool m_startMaximized = false;
    ViewType m_startView = VT_HomeView;
    bool m_startShowMessage = false;
    P7742::ColorPalette m_graphicsColorPalette = P7742::CP_Night;
    int m_graphicsScreenSizeHor = 640;
    int m_graphicsScreenSizeVer = 480;
    UnitWeight m_unitWeight = UnitWeight(0);
    UnitLength m_unitLength = UnitLength::Meter;
    UnitDelay m_unitDelay = UnitDelay::Ms;
    UnitTemperature m_unitTemperature = UnitTemperature::Celsius;
    StartMode m_startMode = CProjectSettingsRecord::SM_Configuration;
    DetailViews m_detailView;
};

} // namespace P7742::DataModel

Q_DECLARE_OPERATORS_FOR_FLAGS(P7742::DataModel::CUserPreferences::ChangedMembers)

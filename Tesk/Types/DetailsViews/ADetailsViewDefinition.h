#pragma once

// ADetailsViewDefinition: what a details view shows of one device or channel: the key, the
// device type, the pages in tab order, the page to start on and two flags. A value type: it
// is copied, assigned, compared and cloned through the base (createObject).

#include "DetailsViews/CPageInfo.h"
#include "dataTypes/DeviceType.h"

#include <QFlags>
#include <QList>
#include <QObject>

#include <memory>

namespace P7742::GUI {

class ADetailsViewDefinition : public QObject
{
    Q_OBJECT

public:
    using CKey = quorvel::CoreLib::DataTypes::CKey;
    using DeviceType = quorvel::CoreLib::DeviceType;

    enum Type : int {
        T_None = 0,
        T_Device = 1,
        T_Channel = 2,
    };

    enum Flag : unsigned int {
        F_DetailsButtonsHidden = 0x1,
        F_DeviceManagerMode = 0x2,
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    // Flags 0, then clear().
    ADetailsViewDefinition();
    // Key, device type, flags, page infos and start page index; no parent.
    ADetailsViewDefinition(const ADetailsViewDefinition &other);
    ADetailsViewDefinition &operator=(const ADetailsViewDefinition &other);
    ~ADetailsViewDefinition() override;

    // Key, device type, flags, pages and start page index. The subclasses compare their
    // own members too.
    bool operator==(const ADetailsViewDefinition &other) const;
    bool operator!=(const ADetailsViewDefinition &other) const { return !(*this == other); }

    // Key cleared, unknown device type, flags 0, no pages, start page -1.
    virtual void clear();
    virtual int speakerWayCount() const;
    // A copy of the key.
    virtual CKey targetKey() const;
    virtual Type type() const;

    int channelNumber() const { return m_key.channelNumber(); }
    void setChannelNumber(int channel) { m_key.setChannelNumber(channel); }
    void setDeviceId(quint16 deviceId) { m_key.setDeviceId(deviceId); }

    DeviceType deviceType() const { return m_deviceType; }
    void setDeviceType(DeviceType type) { m_deviceType = type; }
    Flags flags() const { return m_flags; }
    void setFlags(Flags flags) { m_flags = flags; }

    // The device-manager tabs hide the buttons that open a details window from a page.
    void hideDetailsButtons() { m_flags |= F_DetailsButtonsHidden; }
    void showDetailsButtons() { m_flags &= ~Flags(F_DetailsButtonsHidden); }
    bool isDetailsButtonHidden() const { return m_flags.testFlag(F_DetailsButtonsHidden); }
    void setDeviceManagerMode() { m_flags |= F_DeviceManagerMode; }
    void clearDeviceManagerMode() { m_flags &= ~Flags(F_DeviceManagerMode); }
    bool isDeviceManagerMode() const { return m_flags.testFlag(F_DeviceManagerMode); }

    // The pages in tab order, for filling.
    QList<CPageInfo> &pageInfos() { return m_pageInfos; }
    const QList<CPageInfo> &pageInfos() const { return m_pageInfos; }
    // The first page of that id; null when none. Valid until the list changes.
    const CPageInfo *pageInfo(int pageId) const;

    // The tab the window opens on; -1 for none.
    int startPageIndex() const { return m_startPageIndex; }
    void setStartPageIndex(int index) { m_startPageIndex = index; }

    // A new empty definition: 1 device, 2 channel, any other type none.
    static std::unique_ptr<ADetailsViewDefinition> createObject(Type type);
    // A clone of source with all its members; none for a missing source or one of type 0.
    static std::unique_ptr<ADetailsViewDefinition> createObject(const ADetailsViewDefinition *source);

protected:
    // Makes the key an empty key of that kind.
    void resetKey(const CKey &emptyKey);
    // Copies the subclass's own members from other, which has this object's type.
    virtual void assignOwnMembers(const ADetailsViewDefinition &other);
    // Compares them likewise.
    virtual bool ownMembersEqual(const ADetailsViewDefinition &other) const;

    CKey m_key;

private:
    DeviceType m_deviceType = DeviceType::Unknown;
    Flags m_flags;
    QList<CPageInfo> m_pageInfos;
    int m_startPageIndex = -1;
};

} // namespace P7742::GUI

Q_DECLARE_OPERATORS_FOR_FLAGS(P7742::GUI::ADetailsViewDefinition::Flags)

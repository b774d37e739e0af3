#pragma once

// CPageInfo: one page of a details view (a device or channel page in a tab), as the device
// manager describes it and the details windows and device-manager tabs build it.

#include "dataTypes/CKey.h"

#include <QFlags>
#include <QString>

namespace P7742::GUI {

// Device pages; the numbers are those of the device-manager tabs that show the same page.
enum DeviceDetailsViewPageID : int {
    DDVP_General = 18,
    DDVP_InputMonitoring = 19,
    DDVP_InputGain = 20,
    DDVP_FallbackOverride = 21,
    DDVP_Info = 22,
    DDVP_Diagnostics = 23,
    DDVP_MainsCurrentLimiter = 24,
    DDVP_Gpio = 25,
    DDVP_AutoStandby = 26,
    DDVP_Narvi = 27,
};

// Channel pages, likewise.
enum ChannelDetailsViewPageID : int {
    CDVP_General = 8,
    CDVP_Eq = 9,
    CDVP_Levels = 10,
    CDVP_FrequencyGenerator = 11,
    CDVP_LoadMonitoring = 12,
    CDVP_Stavik = 13,
    CDVP_Diagnostics = 14,
};

class CPageInfo
{
public:
    using CKey = quorvel::CoreLib::DataTypes::CKey;

    enum PageType : int {
        PT_None = 0,
        PT_Empty = 1, // a placeholder page
        PT_Device = 2,
        PT_Channel = 3,
    };

    enum PageFlag : unsigned int {
        PF_Enabled = 0x1, // the page's tab can be selected
    };
    Q_DECLARE_FLAGS(PageFlags, PageFlag)

    // Page id -1, enabled, no title, an empty key.
    explicit CPageInfo(PageType type = PT_None);

    // All five members.
    bool operator==(const CPageInfo &other) const;
    bool operator!=(const CPageInfo &other) const { return !(*this == other); }

    int pageId() const { return m_pageId; }
    DeviceDetailsViewPageID devicePageId() const { return DeviceDetailsViewPageID(m_pageId); }
    ChannelDetailsViewPageID channelPageId() const { return ChannelDetailsViewPageID(m_pageId); }
    void setPageId(DeviceDetailsViewPageID id) { m_pageId = id; }
    void setPageId(ChannelDetailsViewPageID id) { m_pageId = id; }

    PageType pageType() const { return m_pageType; }
    void setPageType(PageType type) { m_pageType = type; }

    PageFlags pageFlags() const { return m_pageFlags; }
    void setPageFlags(PageFlags flags) { m_pageFlags = flags; }
    void setPageFlag(PageFlag flag) { m_pageFlags |= flag; }
    void clearPageFlag(PageFlag flag) { m_pageFlags &= ~PageFlags(flag); }
    void clearPageFlags() { m_pageFlags = {}; }
    bool isEnabled() const { return m_pageFlags.testFlag(PF_Enabled); }
    void setEnabled(bool enabled) { m_pageFlags.setFlag(PF_Enabled, enabled); }

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    const CKey &targetKey() const { return m_targetKey; }
    void setTargetKey(const CKey &key);

private:
    int m_pageId = -1;
    PageFlags m_pageFlags = PF_Enabled;
    QString m_title;
    PageType m_pageType = PT_None;
    CKey m_targetKey;
};

} // namespace P7742::GUI

Q_DECLARE_OPERATORS_FOR_FLAGS(P7742::GUI::CPageInfo::PageFlags)

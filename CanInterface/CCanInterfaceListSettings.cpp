// Interface list: per-interface flags, parameters, descriptions and texts.
#include "CCanInterfaceList.h"

#include "CInterfaceModule.h"

namespace quorvel::Carnit {

namespace {

using FlagGetter = bool (CCanInterfaceEx::*)() const;
using FlagSetter = void (CCanInterfaceEx::*)(bool);

bool flagOf(const CCanInterfaceEx *w, FlagGetter get)
{
    return w && (w->*get)();
}

} // namespace

// Sets a flag on one wrapper, or on every wrapper for 255 (false when there is none).
bool CCanInterfaceList::setFlag(IfcChannel channel, void (CCanInterfaceEx::*set)(bool), bool on)
{
    if (channel == IfcChannelNone)
        return false;
    if (channel == IfcChannelAll) {
        for (auto &item : m_channels)
            (item.second.wrapper.get()->*set)(on);
        return !m_channels.empty();
    }
    CCanInterfaceEx *w = at(channel);
    if (!w)
        return false;
    (w->*set)(on);
    return true;
}

bool CCanInterfaceList::readOnly(IfcChannel channel) const
{
    return flagOf(at(channel), &CCanInterfaceEx::readOnly);
}

bool CCanInterfaceList::readOnly(const QString &name) const
{
    return flagOf(byName(name), &CCanInterfaceEx::readOnly);
}

bool CCanInterfaceList::setReadOnly(IfcChannel channel, bool on)
{
    return setFlag(channel, &CCanInterfaceEx::setReadOnly, on);
}

bool CCanInterfaceList::setReadOnly(const QString &name, bool on)
{
    CCanInterfaceEx *w = byName(name);
    return w && setFlag(w->channel(), &CCanInterfaceEx::setReadOnly, on);
}

bool CCanInterfaceList::masterPollingActive(IfcChannel channel) const
{
    return flagOf(at(channel), &CCanInterfaceEx::masterPollingActive);
}

bool CCanInterfaceList::masterPollingActive(const QString &name) const
{
    return flagOf(byName(name), &CCanInterfaceEx::masterPollingActive);
}

bool CCanInterfaceList::setMasterPollingActive(IfcChannel channel, bool on)
{
    return setFlag(channel, &CCanInterfaceEx::setMasterPollingActive, on);
}

bool CCanInterfaceList::setMasterPollingActive(const QString &name, bool on)
{
    CCanInterfaceEx *w = byName(name);
    return w && setFlag(w->channel(), &CCanInterfaceEx::setMasterPollingActive, on);
}

int CCanInterfaceList::masterPollingActiveCount() const
{
    int n = 0;
    for (const auto &item : m_channels)
        n += item.second.wrapper->masterPollingActive() ? 1 : 0;
    return n;
}

bool CCanInterfaceList::params(IfcChannel channel, CCanInterfaceParams &out) const
{
    CCanInterfaceEx *w = at(channel);
    if (!w)
        return false;
    out = w->params();
    return true;
}

bool CCanInterfaceList::params(const QString &name, CCanInterfaceParams &out) const
{
    CCanInterfaceEx *w = byName(name);
    return w ? params(w->channel(), out) : false;
}

bool CCanInterfaceList::setParams(IfcChannel channel, const CCanInterfaceParams &p) const
{
    if (channel == IfcChannelNone)
        return false;
    if (channel == IfcChannelAll) {
        bool all = true;
        for (const auto &item : m_channels)
            all = item.second.wrapper->setParams(p) && all;
        return all;
    }
    CCanInterfaceEx *w = at(channel);
    return w ? w->setParams(p) : true;
}

bool CCanInterfaceList::setParams(const QString &name, const CCanInterfaceParams &p) const
{
    CCanInterfaceEx *w = byName(name);
    return w ? setParams(w->channel(), p) : false;
}

CCommonInfo CCanInterfaceList::hardwareInfo(IfcChannel channel) const
{
    CCanInterfaceEx *w = at(channel);
    return w ? w->interface()->commonInfo() : CCommonInfo();
}

CCommonInfo CCanInterfaceList::hardwareInfo(const QString &name) const
{
    CCanInterfaceEx *w = byName(name);
    return w ? w->interface()->commonInfo() : CCommonInfo();
}

bool CCanInterfaceList::setHardwareInfo(const CCommonInfo &info)
{
    const IfcChannel ch = channel(info.uniqueName());
    return ch == IfcChannelNone ? false : setHardwareInfo(ch, info);
}

bool CCanInterfaceList::setHardwareInfo(IfcChannel channel, const CCommonInfo &info)
{
    CCanInterfaceEx *w = at(channel);
    return w && w->interface()->setCommonInfo(info) == 0;
}

QString CCanInterfaceList::type(IfcChannel channel) const
{
    CCanInterfaceEx *w = at(channel);
    return w ? w->interface()->type() : QString();
}

QString CCanInterfaceList::type(const QString &name) const
{
    CCanInterfaceEx *w = byName(name);
    return w ? w->interface()->type() : QString();
}

bool CCanInterfaceList::supportsInterfaceType(const QString &type) const
{
    return m_module->supportsInterfaceType(type);
}

int CCanInterfaceList::configDialog(IfcChannel channel, QWidget *parent, Qt::WindowFlags flags)
{
    if (channel == IfcChannelNone || channel == IfcChannelAll)
        return -1;
    CCanInterfaceEx *w = at(channel);
    return w ? w->configDialog(parent, flags) : -2;
}

int CCanInterfaceList::configDialog(const QString &name, QWidget *parent, Qt::WindowFlags flags)
{
    if (name.isEmpty())
        return -1;
    CCanInterfaceEx *w = byName(name);
    return w ? w->configDialog(parent, flags) : -2;
}

QString CCanInterfaceList::errorCodeToString(IfcChannel channel, int code) const
{
    CCanInterfaceEx *w = at(channel);
    return w ? w->interface()->errorCodeToString(code) : QString();
}

QString CCanInterfaceList::interfaceErrorToString(IfcChannel channel, int code) const
{
    CCanInterfaceEx *w = at(channel);
    return w ? w->interface()->interfaceErrorToString(code) : QString();
}

void CCanInterfaceList::setReadMessagesPerBlockCount(int count)
{
    if (count != 0)
        m_readPerBlock = count;
}

void CCanInterfaceList::setSendMessagesPerBlockCount(int count)
{
    if (count != 0)
        m_sendPerBlock = count;
}

} // namespace quorvel::Carnit

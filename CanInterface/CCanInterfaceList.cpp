// Interface list: registry, opening and closing, per-interface settings.
#include "CCanInterfaceList.h"

#include "ATimer.h"
#include "CClock.h"
#include "CInterfaceModule.h"

#include "dataTypes/CMemoryException.h"

#include <new>

namespace quorvel::Carnit {

namespace {
const QString kVirtualName = QStringLiteral("IFC_Virtual");
constexpr int kIdleMs = 100;
} // namespace

CCanInterfaceList::CCanInterfaceList(bool idleTimer, QObject *parent)
    : QObject(parent)
    , m_module(std::make_unique<CInterfaceModule>(nullptr))
{
    connect(m_module.get(), &CInterfaceModule::interfaceScanFinished, this,
            &CCanInterfaceList::onScanFinished);
    m_idleTimer = CClock::newTimer(this);
    if (idleTimer) {
        connect(m_idleTimer, &ATimer::timeout, this, &CCanInterfaceList::onIdle,
                Qt::DirectConnection);
        m_idleTimer->start(kIdleMs);
    }
}

CCanInterfaceList::~CCanInterfaceList()
{
    remove(IfcChannelAll);
    m_module->disconnect(this);
    m_module.reset();
}

CCanInterfaceList::Entry *CCanInterfaceList::entry(IfcChannel channel)
{
    if (!isSingleChannel(channel))
        return nullptr;
    auto it = m_channels.find(channel);
    return it == m_channels.end() ? nullptr : &it->second;
}

const CCanInterfaceList::Entry *CCanInterfaceList::entry(IfcChannel channel) const
{
    return const_cast<CCanInterfaceList *>(this)->entry(channel);
}

CCanInterfaceEx *CCanInterfaceList::byName(const QString &name) const
{
    return name.isEmpty() ? nullptr : m_names.value(name, nullptr);
}

CCanInterfaceEx *CCanInterfaceList::at(IfcChannel channel) const
{
    const Entry *e = entry(channel);
    return e ? e->wrapper.get() : nullptr;
}

CCanInterfaceEx *CCanInterfaceList::at(const QString &name) const
{
    return byName(name);
}

// ---------------------------------------------------------------- registry

void CCanInterfaceList::connectAddLinks(CCanInterfaceEx *w)
{
    connect(w, &CCanInterfaceEx::opening, this, &CCanInterfaceList::onOpening);
    connect(w, &CCanInterfaceEx::opened, this, &CCanInterfaceList::onOpened);
    connect(w, &CCanInterfaceEx::closing, this, &CCanInterfaceList::onClosing);
    connect(w, &CCanInterfaceEx::closed, this, &CCanInterfaceList::onClosed);
    connect(w, QOverload<uint, IfcChannel>::of(&CCanInterfaceEx::messageSent), this,
            QOverload<uint, IfcChannel>::of(&CCanInterfaceList::messageSent));
}

void CCanInterfaceList::connectOpenLinks(Entry &e)
{
    if (!e.openLinks.isEmpty())
        return;
    CCanInterfaceEx *w = e.wrapper.get();
    e.openLinks << connect(w, &CCanInterfaceEx::interfaceError, this,
                           &CCanInterfaceList::interfaceError);
    e.openLinks << connect(
        w, QOverload<qulonglong, ushort, IfcChannel, uchar>::of(&CCanInterfaceEx::messageSent),
        this, &CCanInterfaceList::canMessageSent);
    e.openLinks << connect(
        w, QOverload<CCanTxMessage, IfcChannel>::of(&CCanInterfaceEx::messageSent), this,
        QOverload<CCanTxMessage, IfcChannel>::of(&CCanInterfaceList::messageSent),
        Qt::DirectConnection);
}

void CCanInterfaceList::disconnectOpenLinks(Entry &e)
{
    for (const QMetaObject::Connection &link : qAsConst(e.openLinks))
        disconnect(link);
    e.openLinks.clear();
}

int CCanInterfaceList::add(const CCanInterfaceEx &wrapper)
{
    Q_ASSERT_X(wrapper.openCount() == 0, "CCanInterfaceList::add", "wrapper must be closed");
    const IfcChannel ch = wrapper.channel();
    const QString name = wrapper.name();
    if (ch == IfcChannelNone || name.isEmpty())
        return 1;
    if (m_channels.count(ch) || m_names.contains(name))
        return 2;
    std::unique_ptr<CCanInterfaceEx> copy;
    try {
        copy = std::make_unique<CCanInterfaceEx>(wrapper);
    } catch (CoreLib::CMemoryException &) {
        return 3;
    } catch (CoreLib::CMemoryException *e) {
        if (e && e->m_autoDelete)
            delete e;
        return 3;
    } catch (const std::bad_alloc &) {
        return 3;
    }
    copy->setParent(nullptr);
    copy->setFramesHandler(m_framesHandler);
    CCanInterfaceEx *w = copy.get();
    m_channels[ch].wrapper = std::move(copy);
    m_names.insert(name, w);
    connectAddLinks(w);
    emit interfaceAdded(ch);
    return 0;
}

void CCanInterfaceList::closeAndDelete(Entry &e, bool announceClose)
{
    CCanInterfaceEx *w = e.wrapper.get();
    if (!announceClose)
        w->disconnect(this);
    w->close(CloseForced);
    disconnectOpenLinks(e);
    w->disconnect(this);
    emit interfaceRemoved(w->channel());
}

bool CCanInterfaceList::remove(IfcChannel channel)
{
    if (channel == IfcChannelNone)
        return false;
    if (channel == IfcChannelAll) {
        if (m_channels.empty())
            return false;
        for (auto &item : m_channels) {
            closeAndDelete(item.second, false);
            item.second.wrapper.reset();
        }
        m_channels.clear();
        m_names.clear();
        return true;
    }
    auto it = isSingleChannel(channel) ? m_channels.find(channel) : m_channels.end();
    if (it == m_channels.end())
        return false;
    closeAndDelete(it->second, true);
    m_names.remove(it->second.wrapper->name());
    m_channels.erase(it);
    return true;
}

bool CCanInterfaceList::remove(const QString &name)
{
    CCanInterfaceEx *w = byName(name);
    return w ? remove(w->channel()) : false;
}

int CCanInterfaceList::list(QList<CCanInterfaceListInfo> &out) const
{
    for (const auto &item : m_channels)
        out.append(CCanInterfaceListInfo(IfcChannel(item.first), item.second.wrapper->name()));
    return int(m_channels.size());
}

int CCanInterfaceList::countOpen() const
{
    int n = 0;
    for (const auto &item : m_channels)
        n += item.second.wrapper->isOpen() ? 1 : 0;
    return n;
}

void CCanInterfaceList::setFramesHandler(const std::function<void()> &handler)
{
    m_framesHandler = handler;
    for (auto &item : m_channels)
        item.second.wrapper->setFramesHandler(handler);
}

// A reader asleep until the frames it is told of learns that an interface is open now (each
// opening says opened, however it was asked for): one that announces no frames is looked at
// from here on.
void CCanInterfaceList::announceOpened()
{
    if (m_framesHandler)
        m_framesHandler();
}

bool CCanInterfaceList::openInterfacesAnnounceFrames() const
{
    for (const auto &item : m_channels) {
        const CCanInterfaceEx &w = *item.second.wrapper;
        if (w.isOpen() && !w.announcesFrames())
            return false;
    }
    return true;
}

IfcChannel CCanInterfaceList::nextUnusedIfcChannel() const
{
    for (quint32 ch = IfcChannelFirst; ch <= IfcChannelLast; ++ch) {
        if (!m_channels.count(ch))
            return IfcChannel(ch);
    }
    return IfcChannelNone;
}

bool CCanInterfaceList::contains(const QString &name, IfcChannel *channel) const
{
    CCanInterfaceEx *w = byName(name);
    if (!w)
        return false;
    if (channel)
        *channel = w->channel();
    return true;
}

bool CCanInterfaceList::contains(IfcChannel channel, QString *name) const
{
    CCanInterfaceEx *w = at(channel);
    if (!w)
        return false;
    if (name)
        *name = w->name();
    return true;
}

IfcChannel CCanInterfaceList::channel(const QString &name) const
{
    if (CCanInterfaceEx *w = byName(name))
        return w->channel();
    return name == kVirtualName ? IfcChannelVirtual : IfcChannelNone;
}

QString CCanInterfaceList::name(IfcChannel channel) const
{
    if (channel == IfcChannelVirtual)
        return kVirtualName;
    CCanInterfaceEx *w = at(channel);
    return w ? w->name() : QString();
}

bool CCanInterfaceList::setChannel(IfcChannel oldChannel, IfcChannel newChannel)
{
    if (!isSingleChannel(newChannel))
        return false;
    if (oldChannel == newChannel)
        return true;
    auto it = isSingleChannel(oldChannel) ? m_channels.find(oldChannel) : m_channels.end();
    if (it == m_channels.end() || m_channels.count(newChannel))
        return false;
    if (!it->second.wrapper->setChannel(newChannel))
        return false;
    Entry moved = std::move(it->second);
    m_channels.erase(it);
    m_channels[newChannel] = std::move(moved);
    return true;
}

bool CCanInterfaceList::setName(IfcChannel channel, const QString &name)
{
    CCanInterfaceEx *w = at(channel);
    if (!w || name.isEmpty() || name == w->name() || m_names.contains(name))
        return false;
    const QString old = w->name();
    if (!w->setName(name))
        return false;
    m_names.remove(old);
    m_names.insert(name, w);
    return true;
}

// ---------------------------------------------------------------- opening and closing

void CCanInterfaceList::reemit(void (CCanInterfaceList::*signal)(IfcChannel, uint),
                               uint instance)
{
    if (auto *w = qobject_cast<CCanInterfaceEx *>(sender()))
        emit (this->*signal)(w->channel(), instance);
}

void CCanInterfaceList::onOpening(uint instance)
{
    reemit(&CCanInterfaceList::opening, instance);
}

void CCanInterfaceList::onOpened(uint instance)
{
    announceOpened();
    reemit(&CCanInterfaceList::opened, instance);
}

void CCanInterfaceList::onClosing(uint instance)
{
    reemit(&CCanInterfaceList::closing, instance);
}

void CCanInterfaceList::onClosed(uint instance)
{
    reemit(&CCanInterfaceList::closed, instance);
}

int CCanInterfaceList::open(IfcChannel channel, QString *errorText)
{
    if (channel == IfcChannelAll) {
        QList<IfcChannel> openedNow;
        for (auto &item : m_channels) {
            const IfcChannel ch = IfcChannel(item.first);
            const int result = open(ch, errorText);
            if (result != 0) {
                for (IfcChannel done : qAsConst(openedNow))
                    closeInterface(done, CloseNormal);
                return result;
            }
            openedNow.append(ch);
        }
        return 0;
    }
    Entry *e = entry(channel);
    if (!e)
        return 0;
    const int result = e->wrapper->open();
    if (result == 0)
        connectOpenLinks(*e);
    else if (errorText)
        *errorText = e->wrapper->interface()->errorCodeToString(result);
    return result;
}

int CCanInterfaceList::open(const QString &name, QString *errorText)
{
    if (name.isEmpty())
        return -1;
    CCanInterfaceEx *w = byName(name);
    return w ? open(w->channel(), errorText) : 0;
}

bool CCanInterfaceList::isOpen(IfcChannel channel) const
{
    CCanInterfaceEx *w = at(channel);
    return w && w->isOpen();
}

bool CCanInterfaceList::isOpen(const QString &name) const
{
    CCanInterfaceEx *w = byName(name);
    return w && w->isOpen();
}

quint32 CCanInterfaceList::openCount(IfcChannel channel) const
{
    CCanInterfaceEx *w = at(channel);
    return w ? w->openCount() : 0;
}

quint32 CCanInterfaceList::openCount(const QString &name) const
{
    CCanInterfaceEx *w = byName(name);
    return w ? w->openCount() : 0;
}

bool CCanInterfaceList::closeInterface(IfcChannel channel, CloseMode mode)
{
    Entry *e = entry(channel);
    if (!e)
        return false;
    CCanInterfaceEx *w = e->wrapper.get();
    if (!w->isOpen())
        return true;
    if (mode == CloseForced || w->openCount() == 1)
        setAboutToClose(channel);
    if (!w->close(mode))
        return false;
    if (!w->isOpen())
        disconnectOpenLinks(*e);
    return true;
}

bool CCanInterfaceList::close(IfcChannel channel, CloseMode mode)
{
    if (channel == IfcChannelNone)
        return false;
    if (channel == IfcChannelAll) {
        for (auto &item : m_channels) {
            if (closeInterface(IfcChannel(item.first), mode))
                item.second.wrapper->txClear(nullptr);
        }
        return true;
    }
    if (!closeInterface(channel, mode))
        return false;
    txClear(channel, nullptr);
    return true;
}

bool CCanInterfaceList::close(const QString &name, CloseMode mode)
{
    CCanInterfaceEx *w = byName(name);
    return w ? close(w->channel(), mode) : false;
}

void CCanInterfaceList::setAboutToClose(IfcChannel channel)
{
    if (channel == IfcChannelAll) {
        for (auto &item : m_channels)
            item.second.wrapper->setClosing(true);
    } else if (CCanInterfaceEx *w = at(channel)) {
        w->setClosing(true);
    }
}

bool CCanInterfaceList::reset(IfcChannel channel)
{
    if (channel == IfcChannelAll) {
        for (auto &item : m_channels)
            item.second.wrapper->reset();
        return false;
    }
    CCanInterfaceEx *w = at(channel);
    return w ? w->reset() : false;
}

bool CCanInterfaceList::reset(const QString &name)
{
    CCanInterfaceEx *w = byName(name);
    return w ? w->reset() : false;
}

} // namespace quorvel::Carnit

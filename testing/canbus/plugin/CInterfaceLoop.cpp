// Loopback interface over the virtual CAN bus.
#include "CInterfaceLoop.h"

#include "VirtualCanBus.h"

#include <QSettings>

namespace quorvel::Carnit {

using Testing::CanFrame;
using Testing::VirtualCanBus;

CInterfaceLoop::CInterfaceLoop(const QString &type)
    : m_type(type)
{
}

CInterfaceLoop::~CInterfaceLoop()
{
    if (m_open)
        close();
}

CCanInterface *CInterfaceLoop::copy()
{
    auto *other = new CInterfaceLoop(m_type);
    other->m_commonInfo = m_commonInfo;
    other->m_spyHandler = m_spyHandler;
    other->m_baudrate = m_baudrate;
    return other;
}

int CInterfaceLoop::reset(ESendIfcErrorNoComConnection)
{
    return m_open ? OK : NotOpened;
}

int CInterfaceLoop::open()
{
    if (m_open)
        return AlreadyOpened;
    if (!m_commonInfo.comPort(m_busName))
        return NoBusInPort;
    const int result = VirtualCanBus::openInterface(
        m_busName, m_commonInfo.uniqueName(), [this](int code) {
            QMetaObject::invokeMethod(
                this, [this, code] { emit interfaceError(code); }, Qt::QueuedConnection);
        });
    if (result == 0)
        m_open = true;
    return result;
}

int CInterfaceLoop::close()
{
    if (m_open)
        VirtualCanBus::closeInterface(m_commonInfo.uniqueName());
    m_open = false;
    return OK;
}

int CInterfaceLoop::read(CCanMessage &message)
{
    if (!m_open)
        return NotOpened;
    CanFrame frame;
    const int result = VirtualCanBus::read(m_commonInfo.uniqueName(), frame);
    if (result != 0)
        return result;
    message = CCanMessage(CCanId(frame.id), frame.length, frame.data.data());
    spy(false, message);
    return OK;
}

int CInterfaceLoop::write(const CCanMessage &message)
{
    if (!m_open)
        return NotOpened;
    spy(true, message);
    CanFrame frame;
    frame.id = message.canId.id();
    frame.length = message.length;
    for (int i = 0; i < 8; ++i)
        frame.data[i] = message.data[i];
    return VirtualCanBus::write(m_commonInfo.uniqueName(), frame);
}

int CInterfaceLoop::busload(int &percent)
{
    if (!m_open)
        return NotOpened;
    return VirtualCanBus::busload(m_commonInfo.uniqueName(), percent);
}

QString CInterfaceLoop::errorCodeToString(int code)
{
    switch (code) {
    case NoBusInPort:
        return QStringLiteral("No virtual bus named in the port string.");
    case NoStoredSettings:
        return QStringLiteral("No stored settings for this interface.");
    default:
        return commonErrorCodeToString(code);
    }
}

QString CInterfaceLoop::interfaceErrorToString(int code)
{
    return code == 1 ? QStringLiteral("Connection to the virtual bus lost.") : QString();
}

bool CInterfaceLoop::setBaudrateSetting(unsigned int kbitPerSecond)
{
    if (m_open || kbitPerSecond != 100)
        return false;
    m_baudrate = kbitPerSecond;
    return true;
}

int CInterfaceLoop::loadSettings(const QString &group)
{
    QSettings settings;
    settings.beginGroup(canInterfacesGroup(group));
    if (!settings.childGroups().contains(m_commonInfo.uniqueName()))
        return NoStoredSettings;
    settings.beginGroup(m_commonInfo.uniqueName());
    if (settings.value(QStringLiteral("PluginName")).toString() != m_commonInfo.pluginName())
        return PluginNameChange;
    m_commonInfo.loadSettings(settings);
    m_baudrate = settings.value(QStringLiteral("Baudrate"), m_baudrate).toUInt();
    return OK;
}

int CInterfaceLoop::saveSettings(const QString &group)
{
    QSettings settings;
    settings.beginGroup(canInterfacesGroup(group));
    settings.remove(m_commonInfo.uniqueName());
    settings.beginGroup(m_commonInfo.uniqueName());
    m_commonInfo.saveSettings(settings);
    settings.setValue(QStringLiteral("Baudrate"), m_baudrate);
    return OK;
}

int CInterfaceLoop::configDialog(QWidget *, Qt::WindowFlags)
{
    return m_open ? ConfigChangeWhileOpen : OK;
}

} // namespace quorvel::Carnit

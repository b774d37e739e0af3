#include "COcaInterface.h"

#include <QCoreApplication>

namespace quorvel::RemLib::OcaLib {

namespace {
constexpr quint16 MaxOpenCount = 0xFFFF;

// The texts of the return codes, by code.
constexpr const char *ReturnCodeTexts[] = {
    QT_TRANSLATE_NOOP("COcaInterface", "Success"),
    QT_TRANSLATE_NOOP("COcaInterface", "Interface already opened."),
    QT_TRANSLATE_NOOP("COcaInterface", "Interface not opened."),
    QT_TRANSLATE_NOOP("COcaInterface", "Startup of OCA stack failed."),
    QT_TRANSLATE_NOOP("COcaInterface", "Avahi (DNS-SD) service is not running."),
    QT_TRANSLATE_NOOP("COcaInterface", "Fatal error."),
};
} // namespace

COcaInterface::COcaInterface(QObject *parent)
    : QObject(parent)
{ }

COcaInterface::COcaInterface(const COcaInterface &other)
    : QObject(nullptr)
{
    copyMembers(other);
}

COcaInterface &COcaInterface::operator=(const COcaInterface &other)
{
    if (this != &other) {
        copyMembers(other);
    }
    return *this;
}

COcaInterface::~COcaInterface() = default;

void COcaInterface::copyMembers(const COcaInterface &other)
{
    m_connectionState = other.m_connectionState;
    m_name = other.m_name;
    m_description = other.m_description;
    m_handle = other.m_handle;
    m_openCount = other.m_openCount;
    m_port = other.m_port;
    m_uniqueName = other.m_uniqueName;
}

OcaInterfaceReturnCode COcaInterface::open(QString *errorText)
{
    if (m_openCount == MaxOpenCount) {
        return OcaIfcFatalError;
    }
    int code = isOpen() ? OcaIfcAlreadyOpened : OcaIfcSuccess;
    emit opening(uint(m_openCount) + 1, code);
    if (code == OcaIfcSuccess) {
        ++m_openCount;
        emit opened(m_openCount);
    }
    auto const result = OcaInterfaceReturnCode(code);
    if (errorText) {
        *errorText = returnCodeToString(result);
    }
    return result;
}

bool COcaInterface::close(OcaCloseMode mode)
{
    if (!isOpen()) {
        return false;
    }
    uint instance = 1;
    if (mode == OcaCloseAll) {
        m_openCount = 0;
    } else {
        instance = m_openCount--;
    }
    emit closing(instance);
    emit closed(instance);
    return true;
}

bool COcaInterface::setHandle(OcaIfcHandle handle)
{
    if (handle == IFC_Invalid || isOpen()) {
        return false;
    }
    OcaIfcHandle const old = m_handle;
    m_handle = handle;
    emit handleChanged(old, handle);
    return true;
}

QString COcaInterface::returnCodeToString(OcaInterfaceReturnCode code)
{
    int const index = int(code);
    if (index >= 0 && index < int(std::size(ReturnCodeTexts))) {
        return QCoreApplication::translate("COcaInterface", ReturnCodeTexts[index]);
    }
    return QCoreApplication::translate("COcaInterface", "Unknown error code %1").arg(index);
}

} // namespace quorvel::RemLib::OcaLib

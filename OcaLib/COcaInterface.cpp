#include "COcaInterface.h"

#include <array>

namespace quorvel::RemLib::OcaLib {

namespace {
const std::array<const char *, 6> returnCodeTexts {
    QT_TRANSLATE_NOOP("quorvel::RemLib::OcaLib::COcaInterface", "Success"),
    QT_TRANSLATE_NOOP("quorvel::RemLib::OcaLib::COcaInterface", "Interface already opened."),
    QT_TRANSLATE_NOOP("quorvel::RemLib::OcaLib::COcaInterface", "Interface not opened."),
    QT_TRANSLATE_NOOP("quorvel::RemLib::OcaLib::COcaInterface", "Startup of OCA stack failed."),
    QT_TRANSLATE_NOOP("quorvel::RemLib::OcaLib::COcaInterface", "Bonjour service is not running."),
    QT_TRANSLATE_NOOP("quorvel::RemLib::OcaLib::COcaInterface", "Fatal error."),
};
} // namespace

COcaInterface::COcaInterface(QObject *parent)
    : QObject(parent)
{ }

COcaInterface::COcaInterface(const COcaInterface &other)
    : QObject(nullptr)
{
    *this = other;
}

COcaInterface &COcaInterface::operator=(const COcaInterface &other)
{
    if (this != &other) {
        m_connectionState = other.m_connectionState;
        m_name = other.m_name;
        m_description = other.m_description;
        m_handle = other.m_handle;
        m_openCount = other.m_openCount;
        m_port = other.m_port;
        m_uniqueName = other.m_uniqueName;
    }
    return *this;
}

COcaInterface::~COcaInterface() = default;

QString COcaInterface::returnCodeToString(OcaInterfaceReturnCode code)
{
    if (int(code) >= 0 && std::size_t(code) < returnCodeTexts.size()) {
        return tr(returnCodeTexts[std::size_t(code)]);
    }
    return tr("Unknown error code %1").arg(int(code));
}

OcaInterfaceReturnCode COcaInterface::open(QString *errorText)
{
    if (m_openCount == 0xFFFF) {
        return OcaIfcFatalError;
    }
    int code = m_openCount == 0 ? OcaIfcSuccess : OcaIfcAlreadyOpened;
    emit opening(uint(m_openCount) + 1, code);
    if (code == OcaIfcSuccess) {
        ++m_openCount;
        emit opened(m_openCount);
    }
    if (errorText != nullptr) {
        *errorText = returnCodeToString(OcaInterfaceReturnCode(code));
    }
    return OcaInterfaceReturnCode(code);
}

bool COcaInterface::close(OcaCloseMode mode)
{
    if (m_openCount == 0) {
        return false;
    }
    if (mode == OcaCloseAll) {
        m_openCount = 0;
        emit closing(1);
        emit closed(1);
        return true;
    }
    const uint instance = m_openCount;
    --m_openCount;
    emit closing(instance);
    emit closed(instance);
    return true;
}

bool COcaInterface::setHandle(OcaIfcHandle handle)
{
    if (handle == IFC_Invalid || m_openCount != 0) {
        return false;
    }
    const OcaIfcHandle old = m_handle;
    m_handle = handle;
    emit handleChanged(old, handle);
    return true;
}

} // namespace quorvel::RemLib::OcaLib

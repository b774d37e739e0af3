#include "CDevicesPresentList.h"

namespace quorvel::RemLib::OcaLib {

CDevicesPresentList::~CDevicesPresentList()
{
    clear();
}

void CDevicesPresentList::addDevice(COcaDeviceIdent ident, const COcaDeviceAddress &address)
{
    COcaDeviceIdent *stored = m_idents.value(address.addressKey(), nullptr);
    if (stored == nullptr) {
        m_idents.insert(address.addressKey(), new COcaDeviceIdent(ident));
        return;
    }
    const quint32 index = stored->m_interfaceIndex;
    *stored = ident;
    stored->m_interfaceIndex = index;
}

void CDevicesPresentList::removeDevice(const COcaDeviceAddress &address)
{
    delete m_idents.take(address.addressKey());
}

bool CDevicesPresentList::contains(const COcaDeviceAddress &address) const
{
    return m_idents.contains(address.addressKey());
}

void CDevicesPresentList::clear()
{
    qDeleteAll(m_idents);
    m_idents.clear();
}

CDevicesPresentList::CKeyIterator CDevicesPresentList::erase(CKeyIterator position)
{
    delete position.ident();
    return CKeyIterator(&m_idents, m_idents.erase(position.position()));
}

} // namespace quorvel::RemLib::OcaLib

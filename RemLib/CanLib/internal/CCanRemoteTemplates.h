#pragma once

#include "CCanLib.h"
#include "CanLib/CCanRemote.h"

namespace quorvel::RemLib::CanLib {

// Lock, call, unlock, return: the one helper behind every single-call operation.
template<typename Fn>
auto CCanRemote::locked(Fn &&fn) const -> decltype(fn())
{
    CCanLib::CLocker lock(m_canLib);
    return fn();
}

// The name under which the virtual interface is listed.
inline const QString kVirtualName = QStringLiteral("IFC_Virtual");

} // namespace quorvel::RemLib::CanLib

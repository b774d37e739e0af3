// Registers the frame and channel types when libcarnit is loaded, so the registered
// functions belong to the library that stays; the plug-ins' copies only find the names.
#include "CCanInterface.h"
#include "CCanMessage.h"
#include "CCanRxMessage.h"
#include "CCanTxMessage.h"
#include "CCommonInfo.h"
#include "CarnitTypes.h"

#include <QList>
#include <QMetaType>

namespace quorvel::Carnit {
namespace {

const bool g_registered = [] {
    qRegisterMetaType<CCanMessage>("CCanMessage");
    qRegisterMetaType<CCanMessage>();
    qRegisterMetaType<IfcChannel>("IfcChannel");
    qRegisterMetaType<IfcChannel>();
    qRegisterMetaType<CCanRxMessage>("CCanRxMessage");
    qRegisterMetaType<CCanTxMessage>("CCanTxMessage");
    qRegisterMetaType<CCanTxMessage>();
    qRegisterMetaType<CCommonInfo>("CCommonInfo");
    qRegisterMetaType<CCommonInfo>();
    qRegisterMetaType<ScanState>("ScanState");
    qRegisterMetaType<CCanInterface *>("CCanInterface*");
    qRegisterMetaType<QList<CCanInterface *>>("QList<CCanInterface*>");
    qRegisterMetaType<QList<CCanInterface *>>();
    return true;
}();

} // namespace
} // namespace quorvel::Carnit

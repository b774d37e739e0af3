#include "OcaLibRig.h"

#include "COcaLib.h"

#include "OcaEvent.h"
#include "OcaEventHandler.h"
#include "OcaMethod.h"
#include "OcaRootProxy.h"
#include "Ocp1NetworkAddress.h"

#include <QStringList>

using quorvel::RemLib::OcaLib::COcaLib;

OcaLibRig::OcaLibRig(bool handlers)
    : rig(quorvel::RemLib::OcaLib::OcaLibParameterBufferSize)
{
    COcaLib::freeInstance();
    COcaLib::createInstance(nullptr, nullptr);
    if (handlers) {
        COcaLib::instance()->createDeviceManagerEventHandler();
        COcaLib::instance()->ocaEventHandlersCreateAndAdd();
    }
}

OcaLibRig::~OcaLibRig()
{
    COcaLib::freeInstance();
}

void OcaLibRig::answer(std::uint32_t ono, std::uint16_t level, std::uint16_t index,
                       Bytes countAndBytes, OcaStatus status)
{
    ScriptedOcaDevice::Reply reply;
    reply.status = status;
    reply.countAndBytes = std::move(countAndBytes);
    rig.device.Script(ono, OcaMethodID(level, index), reply);
}

std::vector<ScriptedOcaDevice::Command> OcaLibRig::sent(std::uint32_t ono, std::uint16_t level,
                                                        std::uint16_t index) const
{
    std::vector<ScriptedOcaDevice::Command> found;
    for (const auto &command : rig.device.Commands()) {
        if (command.targetONo == ono &&
            (level == 0 || (command.level == level && command.index == index))) {
            found.push_back(command);
        }
    }
    return found;
}

OcaLibRig::Bytes OcaLibRig::addSubscriptionBytes(std::uint32_t emitter, std::uint32_t handler)
{
    return ProxyWire(OcaEvent(emitter, OcaRootProxy::EventHandler::GetPropertyChangedEventID()),
                     OcaMethod(handler, OcaEventHandler::GetOnEventMethodID()), OcaBlob(),
                     OCANOTIFICATIONDELIVERYMODE_RELIABLE,
                     static_cast<const OcaNetworkAddress &>(Ocp1NetworkAddress(OcaString(""), 0)));
}

QString describe(const std::vector<ScriptedOcaDevice::Command> &commands)
{
    QStringList texts;
    for (const auto &command : commands) {
        texts << QStringLiteral("%1 %2.%3")
                     .arg(command.targetONo)
                     .arg(command.level)
                     .arg(command.index);
    }
    return texts.join(QStringLiteral(", "));
}

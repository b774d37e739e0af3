#pragma once

#include "OcaClassIdentification.h"
#include "OcaCommandHandlerController.h"
#include "OcaEventHandler.h"
#include "OcaEventID.h"
#include "OcaNetwork.h"
#include "OcaPropertyID.h"
#include "OcaProxyBuffer.h"
#include "OcaProxyForms.h"
#include "OcaString.h"
#include "OcfLog.h"
#include "astrel_global.h"

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

// The value an output is read into before the caller gets it: the output type itself, unless
// a type names another wire form by specialising this.
template<typename T> struct OcaProxyLocal
{
    using Type = T;
};

// Outputs of a call as default-constructed values, whatever references the caller passed.
template<typename Tuple> struct OcaProxyLocals;
template<typename... T> struct OcaProxyLocals<std::tuple<T...>>
{
    using Type = std::tuple<typename OcaProxyLocal<std::decay_t<T>>::Type...>;
};

// Hands a read value to the caller's output; a wire form overloads this for its output type.
template<typename T, typename Local> void OcaProxyStore(T &output, Local const &local)
{
    output = local;
}
template<typename Out, typename Locals, std::size_t... I>
void OcaProxyStoreEach(Out &outputs, Locals const &locals, std::index_sequence<I...>)
{
    (OcaProxyStore(std::get<I>(outputs), std::get<I>(locals)), ...);
}
template<typename Out, typename Locals> void OcaProxyStoreAll(Out &outputs, Locals const &locals)
{
    OcaProxyStoreEach(outputs, locals, std::make_index_sequence<std::tuple_size<Locals>::value>());
}

// Controller-side proxy of OcaRoot (class 1): the command templates through which every proxy
// call travels, and the root methods. Static operations only.
class ASTREL_EXPORT OcaRootProxy
{
public:
    using IAsyncDelegate = OcaCommandHandlerController::IAsyncDelegate;
    static constexpr std::uint16_t Level = 1;

    class EventHandler;

    OcaRootProxy() = delete;

    // Blocking call. Session 1 runs in-process; outputs reach the caller only on status 0.
    template<typename In, typename Out>
    static OcaStatus SendCommandWithResponse(std::uint16_t sessionID, std::uint32_t targetONo,
                                             OcaMethodID const &methodID, In const &inputs,
                                             Out &outputs, bool wipe = false);
    // Sends the command; the response is collected with EndSendCommandWithResponse.
    template<typename In>
    static bool BeginSendCommandWithResponse(std::uint16_t sessionID, std::uint32_t targetONo,
                                             OcaMethodID const &methodID, std::uint32_t &handle,
                                             In const &inputs, IAsyncDelegate &delegate,
                                             void *context, bool wipe = false);
    template<typename Out>
    static OcaStatus EndSendCommandWithResponse(std::uint16_t sessionID, std::uint32_t handle,
                                                Out &outputs, bool wipe = false);
    // A command without response; session 1 runs in-process and is always true.
    template<typename In>
    static bool SendCommand(std::uint16_t sessionID, std::uint32_t targetONo,
                            OcaMethodID const &methodID, In const &inputs, bool wipe = false);

    OCA_PROXY_METHOD(GetClassIdentification, 1, (), (OcaClassIdentification));
    OCA_PROXY_METHOD(GetLockable, 2, (), (bool));
    OCA_PROXY_METHOD(Lock, 3, (), ());
    OCA_PROXY_METHOD(Unlock, 4, (), ());
    OCA_PROXY_METHOD(GetRole, 5, (), (OcaString));

private:
    // The network of a remote session; null for session 1, unknown or closed sessions.
    static OcaNetwork *FindNetwork(std::uint16_t sessionID);
    // The three calls over marshalling thunks of the inputs, the locals read and the store
    // into the caller's outputs, kept behind void pointers: their bodies compile once in the
    // library, each method adds only its thunks.
    using WriteFunction = bool (*)(OcaMessageParameters &, IOcaWriter const &, void const *);
    using ReadFunction = bool (*)(OcaMessageParameters const &, IOcaReader const &, void *, bool);
    using StoreFunction = void (*)(void *, void const *);
    template<typename In>
    static bool WriteThunk(OcaMessageParameters &buffer, IOcaWriter const &writer,
                           void const *inputs)
    {
        return buffer.WriteParameters(*static_cast<In const *>(inputs), writer);
    }
    template<typename Locals>
    static bool ReadThunk(OcaMessageParameters const &buffer, IOcaReader const &reader,
                          void *locals, bool allowMore)
    {
        return buffer.ReadParameters(*static_cast<Locals *>(locals), reader, allowMore);
    }
    template<typename Out, typename Locals>
    static void StoreThunk(void *outputs, void const *locals)
    {
        OcaProxyStoreAll(*static_cast<Out *>(outputs), *static_cast<Locals const *>(locals));
    }
    static OcaStatus SendErased(std::uint16_t sessionID, std::uint32_t targetONo,
                                OcaMethodID const &methodID, WriteFunction write,
                                void const *inputs, ReadFunction read, void *locals,
                                StoreFunction store, void *outputs, bool wipe);
    static bool BeginErased(std::uint16_t sessionID, std::uint32_t targetONo,
                            OcaMethodID const &methodID, std::uint32_t &handle, WriteFunction write,
                            void const *inputs, IAsyncDelegate &delegate, void *context, bool wipe);
    static OcaStatus EndErased(std::uint16_t sessionID, std::uint32_t handle, ReadFunction read,
                               void *locals, StoreFunction store, void *outputs, bool wipe);
    // Marshals the inputs; logs when they do not fit.
    template<typename In>
    static bool WriteInputs(OcaMessageParameters &command, OcaNetwork const &network,
                            In const &inputs);
    // Finds the network, borrows one buffer, marshals the inputs and hands the buffer to send.
    template<typename In, typename Send>
    static bool SendWithOneBuffer(std::uint16_t sessionID, In const &inputs, bool wipe, Send send);
    static void LogUnwritable();
    static void LogUnreadable();
};

// Receives the property-changed notifications of remote objects and hands them down the
// chain of OnPropertyChangedEvent, one level per class, to the hook of the property.
class ASTREL_EXPORT OcaRootProxy::EventHandler : public OcaEventHandler
{
public:
    EventHandler(std::uint32_t objectNumber, bool lockable, OcaString const &role);
    ~EventHandler() override;

    void OnEvent(unsigned short sessionID, OcaBlob const &context, OcaEventData const &eventData,
                 IOcaReader const &reader, IOcaWriter const &writer,
                 OcaMessageParameters const &parameters) override;
    // The root class reports no property: 6 for every one.
    virtual OcaStatus OnPropertyChangedEvent(std::uint16_t sessionID, OcaBlob const &context,
                                             std::uint32_t emitterONo,
                                             OcaPropertyID const &propertyID,
                                             IOcaReader const &reader, IOcaWriter const &writer,
                                             OcaMessageParameters const &parameters);

    // Event 1.1, the same object on every call.
    static OcaEventID const &GetPropertyChangedEventID();

protected:
    static void LogInvalidEvent(OcaStatus status);
};

template<typename In, typename Out>
OcaStatus OcaRootProxy::SendCommandWithResponse(std::uint16_t sessionID, std::uint32_t targetONo,
                                                OcaMethodID const &methodID, In const &inputs,
                                                Out &outputs, bool wipe)
{
    using Locals = typename OcaProxyLocals<Out>::Type;
    Locals locals {};
    return SendErased(sessionID, targetONo, methodID, &WriteThunk<In>, &inputs, &ReadThunk<Locals>,
                      &locals, &StoreThunk<Out, Locals>, &outputs, wipe);
}

template<typename In>
bool OcaRootProxy::BeginSendCommandWithResponse(std::uint16_t sessionID, std::uint32_t targetONo,
                                                OcaMethodID const &methodID, std::uint32_t &handle,
                                                In const &inputs, IAsyncDelegate &delegate,
                                                void *context, bool wipe)
{
    return BeginErased(sessionID, targetONo, methodID, handle, &WriteThunk<In>, &inputs, delegate,
                       context, wipe);
}

template<typename Out>
OcaStatus OcaRootProxy::EndSendCommandWithResponse(std::uint16_t sessionID, std::uint32_t handle,
                                                   Out &outputs, bool wipe)
{
    using Locals = typename OcaProxyLocals<Out>::Type;
    Locals locals {};
    return EndErased(sessionID, handle, &ReadThunk<Locals>, &locals, &StoreThunk<Out, Locals>,
                     &outputs, wipe);
}

template<typename In>
bool OcaRootProxy::SendCommand(std::uint16_t sessionID, std::uint32_t targetONo,
                               OcaMethodID const &methodID, In const &inputs, bool wipe)
{
    if (sessionID == 1) {
        OcaCommandHandler *handler = OcaCommandHandler::GetInstance();
        if (handler != nullptr) {
            handler->ExecuteLocalCommand(targetONo, methodID, inputs);
        }
        return true;
    }
    return SendWithOneBuffer(sessionID, inputs, wipe, [&](OcaMessageParameters const &command) {
        return OcaCommandHandlerController::GetInstance()->SendCommand(sessionID, targetONo,
                                                                       methodID, command);
    });
}

template<typename In>
bool OcaRootProxy::WriteInputs(OcaMessageParameters &command, OcaNetwork const &network,
                               In const &inputs)
{
    if (command.WriteParameters(inputs, network.GetWriter())) {
        return true;
    }
    LogUnwritable();
    return false;
}

template<typename In, typename Send>
bool OcaRootProxy::SendWithOneBuffer(std::uint16_t sessionID, In const &inputs, bool wipe,
                                     Send send)
{
    OcaNetwork *network = FindNetwork(sessionID);
    if (network == nullptr) {
        return false;
    }
    OcaProxyBuffer command(*network, wipe);
    return command && WriteInputs(*command, *network, inputs) && send(*command);
}

#pragma once

#include "OcaCommandHandlerController.h"
#include "OcaMethodID.h"
#include "OcaStatus.h"

#include <cstdint>
#include <tuple>
#include <type_traits>

// Input and output type lists of one proxy method.
template<typename... T> struct OcaIn
{
};
template<typename... T> struct OcaOut
{
};

// Numbers and enumerations go by value, everything else by constant reference.
template<typename T>
using OcaProxyArg =
    std::conditional_t<std::is_arithmetic<T>::value || std::is_enum<T>::value, T, T const &>;

// Holds the command templates the forms call.
class OcaRootProxy;

// The blocking, Begin and End forms of one AES70 method (level, index, inputs, outputs),
// written once over the command templates. FixedONo names the object of a proxy whose
// target does not vary; Wipe zeroes the buffers before they go back to the pool.
template<typename Commands, std::uint16_t Level, std::uint16_t Index, typename In, typename Out,
         std::uint32_t FixedONo = 0, bool Wipe = false>
struct OcaProxyForms;

template<typename Commands, std::uint16_t Level, std::uint16_t Index, typename... I, typename... O,
         std::uint32_t FixedONo, bool Wipe>
struct OcaProxyForms<Commands, Level, Index, OcaIn<I...>, OcaOut<O...>, FixedONo, Wipe>
{
    using Delegate = OcaCommandHandlerController::IAsyncDelegate;
    using Inputs = std::tuple<I...>;
    using Outputs = std::tuple<O...>;

    static OcaMethodID MethodID() { return OcaMethodID(Level, Index); }

    static OcaStatus Call(std::uint16_t sessionID, std::uint32_t targetONo, OcaProxyArg<I>... in,
                          O &...out)
    {
        std::tuple<O &...> outputs(out...);
        return Commands::SendCommandWithResponse(sessionID, targetONo, MethodID(),
                                                 std::forward_as_tuple(in...), outputs, Wipe);
    }
    static bool Begin(std::uint16_t sessionID, std::uint32_t targetONo, OcaProxyArg<I>... in,
                      std::uint32_t &handle, Delegate &delegate, void *context)
    {
        return Commands::BeginSendCommandWithResponse(sessionID, targetONo, MethodID(), handle,
                                                      std::forward_as_tuple(in...), delegate,
                                                      context, Wipe);
    }
    static OcaStatus End(std::uint16_t sessionID, std::uint32_t handle, O &...out)
    {
        std::tuple<O &...> outputs(out...);
        return Commands::EndSendCommandWithResponse(sessionID, handle, outputs, Wipe);
    }
    static OcaStatus CallFixed(std::uint16_t sessionID, OcaProxyArg<I>... in, O &...out)
    {
        return Call(sessionID, FixedONo, in..., out...);
    }
    static bool BeginFixed(std::uint16_t sessionID, OcaProxyArg<I>... in, std::uint32_t &handle,
                           Delegate &delegate, void *context)
    {
        return Begin(sessionID, FixedONo, in..., handle, delegate, context);
    }
    // The Begin form with the handle right after the session.
    static bool BeginFixedHandleFirst(std::uint16_t sessionID, std::uint32_t &handle,
                                      OcaProxyArg<I>... in, Delegate &delegate, void *context)
    {
        return Begin(sessionID, FixedONo, in..., handle, delegate, context);
    }
    // Sends without waiting for an answer: 0 when the command went out, 10 when not.
    static OcaStatus Send(std::uint16_t sessionID, std::uint32_t targetONo, OcaProxyArg<I>... in)
    {
        static_assert(sizeof...(O) == 0, "a command without response has no outputs");
        return Commands::SendCommand(sessionID, targetONo, MethodID(), std::forward_as_tuple(in...),
                                     Wipe)
            ? OCASTATUS_OK
            : OCASTATUS_PROCESSING_FAILED;
    }
};

// One declaration per AES70 method of a proxy class: name, index, (inputs), (outputs); the
// level is the class's Level. OCA_PROXY_METHOD(GetRole, 5, (), (OcaString)) gives GetRole,
// BeginGetRole and EndGetRole.
#define OCA_PROXY_LIST_(...) __VA_ARGS__
#define OCA_PROXY_FORMS_(Name, Index, In, Out, FixedONo, Wipe)                                     \
    using Name##Forms = OcaProxyForms<OcaRootProxy, Level, Index, OcaIn<OCA_PROXY_LIST_ In>,       \
                                      OcaOut<OCA_PROXY_LIST_ Out>, FixedONo, Wipe>

#define OCA_PROXY_METHOD(Name, Index, In, Out)                                                     \
    OCA_PROXY_FORMS_(Name, Index, In, Out, 0, false);                                              \
    OCA_PROXY_NAMES_(Name)
#define OCA_PROXY_NAMES_(Name)                                                                     \
    static constexpr auto &Name = Name##Forms::Call;                                               \
    static constexpr auto &Begin##Name = Name##Forms::Begin;                                       \
    static constexpr auto &End##Name = Name##Forms::End

// The same with the input and output lists given as types (OcaIn<...>, OcaOut<...>), for a
// class template whose tuples depend on its parameters.
#define OCA_PROXY_METHOD_TYPES(Name, Index, InList, OutList)                                       \
    using Name##Forms = OcaProxyForms<OcaRootProxy, Level, Index, InList, OutList>;                \
    OCA_PROXY_NAMES_(Name)

// A proxy of an object with a fixed number: no target argument; Wipe for keys.
#define OCA_PROXY_FIXED_METHOD(Name, Index, FixedONo, Wipe, In, Out)                               \
    OCA_PROXY_FORMS_(Name, Index, In, Out, FixedONo, Wipe);                                        \
    static constexpr auto &Name = Name##Forms::CallFixed;                                          \
    static constexpr auto &Begin##Name = Name##Forms::BeginFixed;                                  \
    static constexpr auto &End##Name = Name##Forms::End

// A fixed-object proxy whose Begin forms take the handle right after the session.
#define OCA_PROXY_FIXED_METHOD_HANDLE_FIRST(Name, Index, FixedONo, In, Out)                        \
    OCA_PROXY_FORMS_(Name, Index, In, Out, FixedONo, false);                                       \
    static constexpr auto &Name = Name##Forms::CallFixed;                                          \
    static constexpr auto &Begin##Name = Name##Forms::BeginFixedHandleFirst;                       \
    static constexpr auto &End##Name = Name##Forms::End

// A method whose blocking form sends without waiting (0 sent, 10 not); Begin and End as usual.
#define OCA_PROXY_SEND_METHOD(Name, Index, In)                                                     \
    OCA_PROXY_FORMS_(Name, Index, In, (), 0, false);                                               \
    static constexpr auto &Name = Name##Forms::Send;                                               \
    static constexpr auto &Begin##Name = Name##Forms::Begin;                                       \
    static constexpr auto &End##Name = Name##Forms::End

// Fewer forms, for proxies that do not offer all three.
#define OCA_PROXY_ASYNC_ONLY(Name, Index, In, Out)                                                 \
    OCA_PROXY_FORMS_(Name, Index, In, Out, 0, false);                                              \
    static constexpr auto &Begin##Name = Name##Forms::Begin;                                       \
    static constexpr auto &End##Name = Name##Forms::End
#define OCA_PROXY_END_ONLY(Name, Index, In, Out)                                                   \
    OCA_PROXY_FORMS_(Name, Index, In, Out, 0, false);                                              \
    static constexpr auto &End##Name = Name##Forms::End

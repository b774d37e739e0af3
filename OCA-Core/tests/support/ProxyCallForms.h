#pragma once

#include "OcaCommandHandlerController.h"
#include "OcaRootProxy.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

// One proxy method as its blocking, Begin and End forms with sample inputs and default outputs,
// so that a table of rows can drive any method.
struct ProxyCallForms
{
    using Delegate = OcaCommandHandlerController::IAsyncDelegate;
    std::function<OcaStatus(std::uint16_t)> sync;
    std::function<bool(std::uint16_t, std::uint32_t &, Delegate &)> begin;
    std::function<OcaStatus(std::uint16_t, std::uint32_t)> end;
};

// The per-method parts of a bound call: plain functions over the inputs kept behind a
// void pointer, so that every row shares the same three std::function targets (a row's own
// lambdas would instantiate three std::function handlers per row, most of a table's compile).
// Outputs is the tuple the outputs are read into.
template<typename Tuple> void ProxyDeleteInputs(void const *inputs)
{
    delete static_cast<Tuple const *>(inputs);
}
// The calls spread the tuples by index, not through std::apply: one function per method in
// place of apply's and its lambdas' chain of instantiations.
template<typename Forms, bool Fixed, typename Outputs, typename... In, std::size_t... I,
         std::size_t... O>
OcaStatus ProxyCallSyncAt(std::tuple<In...> const &in, Outputs &out, std::uint32_t ono,
                          std::uint16_t session, std::index_sequence<I...>,
                          std::index_sequence<O...>)
{
    if constexpr (Fixed) {
        return Forms::CallFixed(session, std::get<I>(in)..., std::get<O>(out)...);
    } else {
        return Forms::Call(session, ono, std::get<I>(in)..., std::get<O>(out)...);
    }
}
template<typename Forms, bool Fixed, typename Outputs, typename... In>
OcaStatus ProxyCallSync(void const *inputs, std::uint32_t ono, std::uint16_t session)
{
    Outputs outputs {};
    return ProxyCallSyncAt<Forms, Fixed>(
        *static_cast<std::tuple<In...> const *>(inputs), outputs, ono, session,
        std::index_sequence_for<In...>(),
        std::make_index_sequence<std::tuple_size<Outputs>::value>());
}
template<typename Forms, bool Fixed, typename... In, std::size_t... I>
bool ProxyCallBeginAt(std::tuple<In...> const &in, std::uint32_t ono, std::uint16_t session,
                      std::uint32_t &handle, ProxyCallForms::Delegate &delegate,
                      std::index_sequence<I...>)
{
    if constexpr (Fixed) {
        return Forms::BeginFixed(session, std::get<I>(in)..., handle, delegate, nullptr);
    } else {
        return Forms::Begin(session, ono, std::get<I>(in)..., handle, delegate, nullptr);
    }
}
template<typename Forms, bool Fixed, typename... In>
bool ProxyCallBegin(void const *inputs, std::uint32_t ono, std::uint16_t session,
                    std::uint32_t &handle, ProxyCallForms::Delegate &delegate)
{
    return ProxyCallBeginAt<Forms, Fixed>(*static_cast<std::tuple<In...> const *>(inputs), ono,
                                          session, handle, delegate,
                                          std::index_sequence_for<In...>());
}
template<typename Forms, typename Outputs, std::size_t... O>
OcaStatus ProxyCallEndAt(Outputs &out, std::uint16_t session, std::uint32_t handle,
                         std::index_sequence<O...>)
{
    return Forms::End(session, handle, std::get<O>(out)...);
}
template<typename Forms, typename Outputs>
OcaStatus ProxyCallEnd(std::uint16_t session, std::uint32_t handle)
{
    Outputs outputs {};
    return ProxyCallEndAt<Forms>(outputs, session, handle,
                                 std::make_index_sequence<std::tuple_size<Outputs>::value>());
}

// A call from the per-method functions and the inputs they read (not a template: its
// lambdas are the same types for every row).
using ProxySyncFunction = OcaStatus (*)(void const *, std::uint32_t, std::uint16_t);
using ProxyBeginFunction = bool (*)(void const *, std::uint32_t, std::uint16_t, std::uint32_t &,
                                    ProxyCallForms::Delegate &);
using ProxyEndFunction = OcaStatus (*)(std::uint16_t, std::uint32_t);
inline ProxyCallForms ProxyMakeCall(std::shared_ptr<void const> inputs, std::uint32_t ono,
                                    ProxySyncFunction sync, ProxyBeginFunction begin,
                                    ProxyEndFunction end)
{
    ProxyCallForms call;
    call.sync = [=](std::uint16_t session) {
        return sync(inputs.get(), ono, session);
    };
    call.begin = [=](std::uint16_t session, std::uint32_t &handle,
                     ProxyCallForms::Delegate &delegate) {
        return begin(inputs.get(), ono, session, handle, delegate);
    };
    call.end = end;
    return call;
}

// The forms of one method bound to the inputs, read into Outputs; Fixed for a proxy without
// an object number argument.
template<typename Forms, bool Fixed, typename Outputs, typename... In>
ProxyCallForms ProxyBindInputs(std::uint32_t ono, In... in)
{
    using Inputs = std::tuple<In...>;
    return ProxyMakeCall(std::shared_ptr<void const>(new Inputs(in...), &ProxyDeleteInputs<Inputs>),
                         ono, &ProxyCallSync<Forms, Fixed, Outputs, In...>,
                         &ProxyCallBegin<Forms, Fixed, In...>, &ProxyCallEnd<Forms, Outputs>);
}

// The outputs read as the method declares them.
template<typename Forms, typename... In> ProxyCallForms ProxyBindMethod(std::uint32_t ono, In... in)
{
    return ProxyBindInputs<Forms, false, typename Forms::Outputs>(ono, in...);
}

// The outputs read into each type's wire form (OcaProxyLocal), as the proxies' own forms do.
template<typename Forms, bool Fixed, typename... In>
ProxyCallForms ProxyBindForms(std::uint32_t ono, In... in)
{
    return ProxyBindInputs<Forms, Fixed, typename OcaProxyLocals<typename Forms::Outputs>::Type>(
        ono, in...);
}

inline std::vector<unsigned char> ProxyHex(char const *text)
{
    const QByteArray bytes = QByteArray::fromHex(text);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

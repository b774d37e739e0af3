#pragma once

#include "OcaCommandHandlerController.h"
#include "OcaRootProxy.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <tuple>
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

template<typename Forms, typename... In> ProxyCallForms ProxyBindMethod(std::uint32_t ono, In... in)
{
    ProxyCallForms call;
    call.sync = [=](std::uint16_t session) {
        typename Forms::Outputs outputs {};
        return std::apply([&](auto &...out) { return Forms::Call(session, ono, in..., out...); },
                          outputs);
    };
    call.begin = [=](std::uint16_t session, std::uint32_t &handle,
                     ProxyCallForms::Delegate &delegate) {
        return Forms::Begin(session, ono, in..., handle, delegate, nullptr);
    };
    call.end = [](std::uint16_t session, std::uint32_t handle) {
        typename Forms::Outputs outputs {};
        return std::apply([&](auto &...out) { return Forms::End(session, handle, out...); },
                          outputs);
    };
    return call;
}

inline std::vector<unsigned char> ProxyHex(char const *text)
{
    const QByteArray bytes = QByteArray::fromHex(text);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

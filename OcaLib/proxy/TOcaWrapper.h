#pragma once

#include "AOcaAsyncProperty.h"

#include <tuple>
#include <type_traits>

namespace quorvel::RemLib::OcaLib::Proxy {

// A single-value wrapper over one row: Row::Get and Row::Set are the proxy's method forms
// (Set void for a class that is only read), Row::HandlerObjectNumber the local handler its
// subscriptions name (0: never subscribes), Row::read converts the first output of Get into
// the property's value, Row::write the value into Set's input (false refuses the value).
template<typename Row> class TOcaWrapper : public AOcaAsyncProperty
{
public:
    TOcaWrapper() = default;
    explicit TOcaWrapper(const COcaObjectNumber &objectNumber)
        : AOcaAsyncProperty(objectNumber)
    { }
    // Ends every handle while this class's End operations still exist.
    ~TOcaWrapper() override { TOcaWrapper::clearHandles(); }

    int addSubscription() override { return subscribeSingle(Row::HandlerObjectNumber); }
    int removeSubscription() override { return unsubscribeSingle(Row::HandlerObjectNumber); }

protected:
    bool beginGetValue(unsigned int &handle) override
    {
        return Row::Get::Begin(m_sessionId, objectNumber(), handle, asyncDelegate(),
                               asyncContext());
    }
    int endGetValue(unsigned int handle, QVariant &value) override
    {
        typename Row::Get::Outputs outputs {};
        const OcaStatus status = std::apply(
            [&](auto &...out) { return Row::Get::End(m_sessionId, handle, out...); }, outputs);
        if (status == OCASTATUS_OK) {
            value = Row::read(std::get<0>(outputs));
        }
        return status;
    }
    bool beginSetValue(const QVariant &value, unsigned int &handle) override
    {
        if constexpr (std::is_void_v<typename Row::Set>) {
            return COcaDeviceProperty::beginSetValue(value, handle);
        } else {
            std::decay_t<std::tuple_element_t<0, typename Row::Set::Inputs>> input {};
            if (!Row::write(value, input)) {
                return false;
            }
            return Row::Set::Begin(m_sessionId, objectNumber(), input, handle, asyncDelegate(),
                                   asyncContext());
        }
    }
    int endSetValue(unsigned int handle) override
    {
        if constexpr (std::is_void_v<typename Row::Set>) {
            return COcaDeviceProperty::endSetValue(handle);
        } else {
            return Row::Set::End(m_sessionId, handle);
        }
    }
};

} // namespace quorvel::RemLib::OcaLib::Proxy

#pragma once

#include "OcaMethodCall.h"
#include "OcaValueTemplates.h"
#include "astrel_global.h"

#include <cstddef>
#include <type_traits>

// One method of a class level: handles a call on an object of class C.
template<typename C> using OcaMethodHandler = OcaStatus (*)(C &self, OcaMethodCall const &call);

// While one lives on a thread, the method tables of that thread run reads only: the method
// entries of const operations (OcaMethodEntry). Every other method is refused with 3 (Locked)
// without running, and the scope records the refusal, which tells it from a read's own status.
class ASTREL_EXPORT OcaReadOnlyScope
{
public:
    OcaReadOnlyScope();
    ~OcaReadOnlyScope();
    OcaReadOnlyScope(OcaReadOnlyScope const &) = delete;
    OcaReadOnlyScope &operator=(OcaReadOnlyScope const &) = delete;

    // True when a method of this scope was refused as no read.
    bool WriteRefused() const { return m_writeRefused; }

    // The innermost scope of the calling thread, or null.
    static OcaReadOnlyScope *Current();
    void NoteWriteRefused() { m_writeRefused = true; }

private:
    OcaReadOnlyScope *const m_outer;
    bool m_writeRefused = false;
};

namespace OcaMethodDetail {
using AnyHandler = void (*)();
// The handlers that only read their object, registered by each method entry of a const
// operation when its library loads.
ASTREL_EXPORT bool RegisterReader(AnyHandler handler);
ASTREL_EXPORT bool IsReader(AnyHandler handler);

template<typename C> bool RunsHere(OcaMethodHandler<C> handler)
{
    OcaReadOnlyScope *const scope = OcaReadOnlyScope::Current();
    if (scope == nullptr || IsReader(reinterpret_cast<AnyHandler>(handler))) {
        return true;
    }
    scope->NoteWriteRefused();
    return false;
}
} // namespace OcaMethodDetail

// The methods of one class level, by index from 1; a null entry is an undefined index.
template<typename C> struct OcaMethodTable
{
    OcaMethodHandler<C> const *methods;
    std::size_t count;

    OcaStatus Dispatch(C &self, OcaMethodCall const &call) const
    {
        std::size_t const index = call.methodID.GetIndex();
        if (index == 0 || index > count || methods[index - 1] == nullptr) {
            return OCASTATUS_BAD_METHOD;
        }
        if (!OcaMethodDetail::RunsHere(methods[index - 1])) {
            return OCASTATUS_LOCKED;
        }
        return methods[index - 1](self, call);
    }
};

template<typename C, std::size_t N>
constexpr OcaMethodTable<C> OcaMakeMethodTable(OcaMethodHandler<C> const (&methods)[N])
{
    return { methods, N };
}

// The common dispatch of a class level: the lock test first, other levels to the base class,
// then the method by index. Table: anything with Dispatch(C &, OcaMethodCall const &).
template<typename C, typename Base, typename Table>
OcaStatus OcaExecuteLevel(C &self, OcaMethodCall const &call, Table const &table)
{
    if (self.IsLocked(call.sessionID)) {
        return OCASTATUS_LOCKED;
    }
    if (call.methodID.GetDefLevel() != C::CLASS_ID.GetLevel()) {
        return self.Base::Execute(call.reader, call.writer, call.sessionID, call.methodID,
                                  call.parameters, call.response);
    }
    return table.Dispatch(self, call);
}

namespace OcaMethodDetail {
// A parameter of a public operation that it fills: a non-const lvalue reference.
template<typename A>
constexpr bool IsOutput =
    std::is_lvalue_reference<A>::value && !std::is_const<std::remove_reference_t<A>>::value;

template<bool Output, typename A, typename V> auto Pick(V &value)
{
    if constexpr (IsOutput<A> == Output) {
        return std::tuple<V &>(value);
    } else {
        return std::tuple<>();
    }
}

// References to the inputs (Output false) or the outputs of the operation's parameters.
template<bool Output, typename... A, typename Values, std::size_t... I>
auto Select(Values &values, std::index_sequence<I...>)
{
    return std::tuple_cat(Pick<Output, A>(std::get<I>(values))...);
}

template<typename M> struct Signature;
template<typename C, typename... A> struct Signature<OcaStatus (C::*)(A...)>
{
    using Class = C;
    static constexpr bool Reads = false;
};
template<typename C, typename... A> struct Signature<OcaStatus (C::*)(A...) const>
{
    using Class = C;
    static constexpr bool Reads = true;
};

template<typename C, typename... A, typename Fn>
OcaStatus Run(C &self, OcaMethodCall const &call, Fn function)
{
    std::tuple<std::decay_t<A>...> values(GetDefaultValue<std::decay_t<A>>()...);
    auto inputs = OcaParameterTuple(Select<false, A...>(values, std::index_sequence_for<A...>()));
    if (!call.parameters.ReadParameters(inputs, call.reader, false)) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    OcaStatus const status =
        std::apply([&](auto &...value) { return (self.*function)(value...); }, values);
    if (status != OCASTATUS_OK) {
        return status;
    }
    if (call.response == nullptr) {
        return OCASTATUS_OK;
    }
    auto const outputs =
        OcaParameterTuple(Select<true, A...>(values, std::index_sequence_for<A...>()));
    OcaMessageParameters *parameters = call.response->GetParameters();
    return parameters != nullptr && parameters->WriteParameters(outputs, call.writer)
        ? OCASTATUS_OK
        : OCASTATUS_BUFFER_OVERFLOW;
}

template<typename C, typename... A>
OcaStatus RunMember(C &self, OcaMethodCall const &call, OcaStatus (C::*function)(A...))
{
    return Run<C, A...>(self, call, function);
}
template<typename C, typename... A>
OcaStatus RunMember(C &self, OcaMethodCall const &call, OcaStatus (C::*function)(A...) const)
{
    return Run<C, A...>(self, call, function);
}
} // namespace OcaMethodDetail

template<auto Operation>
OcaStatus OcaMethodEntry(typename OcaMethodDetail::Signature<decltype(Operation)>::Class &self,
                         OcaMethodCall const &call);

namespace OcaMethodDetail {
template<auto Operation> struct ReaderMark
{
    static inline bool const registered =
        RegisterReader(reinterpret_cast<AnyHandler>(&OcaMethodEntry<Operation>));
};
} // namespace OcaMethodDetail

// A method that calls a public operation: its const-reference and value parameters are read
// strictly as the inputs, its non-const reference parameters written as the outputs. The entry
// of a const operation is a read (see OcaReadOnlyScope).
template<auto Operation>
OcaStatus OcaMethodEntry(typename OcaMethodDetail::Signature<decltype(Operation)>::Class &self,
                         OcaMethodCall const &call)
{
    if constexpr (OcaMethodDetail::Signature<decltype(Operation)>::Reads) {
        static_cast<void>(OcaMethodDetail::ReaderMark<Operation>::registered);
    }
    return OcaMethodDetail::RunMember(self, call, Operation);
}

// An action without inputs or outputs that does not look at the command's parameters: any
// sent along are ignored. An empty output list is written after status 0.
template<auto Operation>
OcaStatus OcaActionEntry(typename OcaMethodDetail::Signature<decltype(Operation)>::Class &self,
                         OcaMethodCall const &call)
{
    OcaStatus const status = (self.*Operation)();
    return status != OCASTATUS_OK ? status : OcaWriteOutputs(call);
}

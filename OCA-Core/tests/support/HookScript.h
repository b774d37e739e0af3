#pragma once

#include "OcaStatus.h"

#include <memory>
#include <string>
#include <vector>

// What the value hooks of a scripted test object do: apply hooks record their name and
// answer a scripted status; getter hooks succeed a scripted number of times and then fail.
struct HookScript
{
    OcaStatus Apply(char const *hook)
    {
        applied.push_back(hook);
        return applyStatus;
    }
    // Status of the next getter call.
    OcaStatus Read()
    {
        if (readsOk == 0) {
            return readFailure;
        }
        if (readsOk > 0) {
            --readsOk;
        }
        return OCASTATUS_OK;
    }

    std::vector<std::string> applied;
    OcaStatus applyStatus = OCASTATUS_OK;
    // Getter calls that succeed before every further one fails; -1: all succeed.
    int readsOk = -1;
    OcaStatus readFailure = OCASTATUS_DEVICE_ERROR;
};

// One getter hook that follows the script, then the class's own; one apply hook that
// records and answers the script. Inside a class with a member `script` and a base Base.
#define SCRIPTED_GETTER(Name, Type)                                                                \
    OcaStatus Get##Name##Value(Type &value) const override                                         \
    {                                                                                              \
        OcaStatus const status = script.Read();                                                    \
        return status != OCASTATUS_OK ? status : Base::Get##Name##Value(value);                    \
    }
#define SCRIPTED_APPLY(Name, Argument)                                                             \
    OcaStatus Set##Name##Value(Argument) override                                                  \
    {                                                                                              \
        return script.Apply(#Name);                                                                \
    }
#define SCRIPTED_PAIR(Name, Type, Argument)                                                        \
    SCRIPTED_GETTER(Name, Type)                                                                    \
    SCRIPTED_APPLY(Name, Argument)

// A scripted subclass of a class whose constructor takes the usual four worker arguments
// first; the test passes the rest.
#define SCRIPTED_CLASS(Name, Class, ...)                                                           \
    class Name : public Class                                                                      \
    {                                                                                              \
    public:                                                                                        \
        using Base = Class;                                                                        \
        template<typename... A>                                                                    \
        explicit Name(unsigned int objectNumber, A... arguments)                                   \
            : Class(objectNumber, true, OcaString("scripted"), OcaList<OcaPort>(), arguments...)   \
        { }                                                                                        \
        mutable HookScript script;                                                                 \
        __VA_ARGS__                                                                                \
    }

// A scripted object of class S with object number 4096 and the given further arguments.
template<typename S, typename... A> std::unique_ptr<S> NewScripted(A... arguments)
{
    return std::unique_ptr<S>(new S(4096, arguments...));
}

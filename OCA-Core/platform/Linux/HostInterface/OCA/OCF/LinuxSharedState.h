#pragma once

#include <memory>
#include <utility>

// State shared by a platform object and its OS thread, held by std::shared_ptr: the last of
// the two to let go deletes it. The thread's reference travels as the pthread argument.
namespace LinuxSharedState {

// A new reference to the state for a thread about to start; give it back with Drop when the
// thread was not created.
template<typename T> void *HandOver(const std::shared_ptr<T> &state)
{
    return new std::shared_ptr<T>(state);
}

// The reference that HandOver made, taken over by the thread.
template<typename T> std::shared_ptr<T> TakeOver(void *argument)
{
    const std::unique_ptr<std::shared_ptr<T>> reference(static_cast<std::shared_ptr<T> *>(argument));
    return std::move(*reference);
}

template<typename T> void Drop(void *argument)
{
    TakeOver<T>(argument);
}

} // namespace LinuxSharedState

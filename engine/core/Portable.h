#pragma once
// What the C++20 library of every toolchain the game builds with may lack (the browser build's libc++ 13
// has no <coroutine>, std::bit_cast or from_chars for floating point), in one place.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif

namespace engine {

template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

// A whole decimal number in plain notation ("-12.5e3"), all of `text`; false when it is not one or is out of
// range. Independent of the C locale.
bool ParseDouble(std::string_view text, double& out);

}  // namespace engine

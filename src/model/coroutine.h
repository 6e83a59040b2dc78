#pragma once
// The coroutine support the handlers need, from <coroutine> where the
// standard library has it, else from the C++ library's earlier
// <experimental/coroutine> (the WebAssembly toolchain's), which the same
// compiler accepts for C++20 coroutines.
#if __has_include(<coroutine>)
#include <coroutine>
namespace kd::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace kd::co
#else
#include <experimental/coroutine>
namespace kd::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace kd::co
#endif

#pragma once
// One owner for a Win32 handle: it is closed exactly once, when the owner
// goes or is given another handle, so no path can leak or close it twice.
#include <windows.h>

namespace qn::misc {

template <typename Traits>
class ScopedHandle {
public:
    using Handle = typename Traits::Handle;

    ScopedHandle() = default;
    explicit ScopedHandle(Handle handle) : handle_(handle) {}
    ~ScopedHandle() { Reset(); }
    ScopedHandle(ScopedHandle&& other) noexcept : handle_(other.Release()) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    Handle Get() const { return handle_; }
    explicit operator bool() const { return Traits::Valid(handle_); }
    // Closes the handle held and takes the new one.
    void Reset(Handle handle = Traits::Empty())
    {
        if (Traits::Valid(handle_))
            Traits::Close(handle_);
        handle_ = handle;
    }
    // Gives the handle up without closing it.
    Handle Release()
    {
        const Handle handle = handle_;
        handle_ = Traits::Empty();
        return handle;
    }
    // For a call that returns the handle through a pointer (RegOpenKeyExW).
    Handle* Receive()
    {
        Reset();
        return &handle_;
    }

private:
    Handle handle_ = Traits::Empty();
};

// Kernel objects: files, mutexes, events, processes, tokens. Both null and
// INVALID_HANDLE_VALUE mean none (CreateFile returns the latter).
struct KernelHandleTraits {
    using Handle = HANDLE;
    static HANDLE Empty() { return nullptr; }
    static bool Valid(HANDLE h) { return h && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::CloseHandle(h); }
};

struct RegistryKeyTraits {
    using Handle = HKEY;
    static HKEY Empty() { return nullptr; }
    static bool Valid(HKEY h) { return h != nullptr; }
    static void Close(HKEY h) { ::RegCloseKey(h); }
};

using UniqueHandle = ScopedHandle<KernelHandleTraits>;
using UniqueRegistryKey = ScopedHandle<RegistryKeyTraits>;

}  // namespace qn::misc

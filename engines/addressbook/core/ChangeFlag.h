#pragma once
// The book's "changed since saved" flag. Besides the flag it counts changes and
// notes when the last one happened, so that backups can tell whether anything
// changed since they ran and how long the book has been idle.
#include <chrono>
#include <cstdint>

namespace qn::adl {

class ChangeFlag {
public:
    using Clock = std::chrono::steady_clock;

    ChangeFlag& operator=(bool on)
    {
        if (on) {
            ++serial_;
            at_ = Clock::now();
        }
        on_ = on;
        return *this;
    }
    operator bool() const { return on_; }

    std::uint64_t serial() const { return serial_; }
    Clock::time_point lastChange() const { return at_; }
    // Starts the idle time again without counting a change (a book was opened).
    void restartClock() { at_ = Clock::now(); }

private:
    bool on_ = false;
    std::uint64_t serial_ = 0;
    Clock::time_point at_ = Clock::now();
};

}  // namespace qn::adl

#pragma once
// The greeting frame of the card being designed: a message frame whose text
// is the current record's greeting of one kind and year. The greeting
// panel's page inserts, deletes and turns it and makes it follow the kind
// and year it shows. The card side installs the frame at start-up; without
// one the page has no card to put a frame on.
#include <cstdint>

struct GreetingFrameState {
    bool exists = false;
    int kind = 0;       // the greeting kind (1 New Year cards ...)
    int year = 0;
    int direction = 0;  // 1 vertical, 2 horizontal
    bool selected = false;  // the frame is the one selected on the card
};

class IGreetingFrame {
public:
    virtual ~IGreetingFrame() = default;
    // False when no card is open.
    virtual bool Read(GreetingFrameState& state) const = 0;
    // The direction a new text frame takes on the card (1 or 2).
    virtual int NewTextDirection() const = 0;
    // Each returns 0, or the code of the message to show; a failure leaves
    // the card as it was.
    virtual std::uint32_t Insert(int kind, int year, int direction) = 0;
    virtual std::uint32_t Remove() = 0;
    virtual std::uint32_t ChangeDirection(int direction) = 0;
    // The frame shows another kind or year; the card does not count as
    // changed by it.
    virtual std::uint32_t Follow(int kind, int year) = 0;
};

void SetGreetingFrame(IGreetingFrame* frame);
IGreetingFrame* GreetingFrame();

// The record item of a kind's greeting in a frame's element list.
inline constexpr int kGreetingItemBase = 163;

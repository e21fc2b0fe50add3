#pragma once
// Status notifications and command conditions of the engine. After each call
// the engine compares what the program was last told with the book's state
// and sends only what changed; while display is off nothing is sent, and the
// first flush after it comes back always sends the record count once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qn::adl {

class Book;

// Conditions of the main frame's command status the engine keeps.
inline constexpr uint32_t kCondNoChanges = 0x0F800036;
inline constexpr uint32_t kCondFiltered = 0x0F80002E;
inline constexpr uint32_t kCondNoRecordClip = 0x0F80002C;
inline constexpr uint32_t kCondNoCellClip = 0x0F800035;
inline constexpr uint32_t kCondListUsable = 0x0F800027;
inline constexpr uint32_t kCondNoNewRecord = 0x0F80003B;
// Set while the combined undo command undoes (clear: it redoes).
inline constexpr uint32_t kCondUndoing = 0x0F800049;

struct StatusSinks {
    std::function<void(int kind, int value, const std::u16string& text)> status;
    std::function<void(int state)> index;
    std::function<void(uint32_t id, bool set)> condition;
};

class Notifier {
public:
    void setStatus(decltype(StatusSinks::status) fn);
    void setIndex(decltype(StatusSinks::index) fn);
    // A new command-status object is told every condition at the next flush.
    void setCondition(decltype(StatusSinks::condition) fn);

    // Sends what changed since the last flush; holds back while !display.
    void flush(Book& book, bool display);
    // A redraw asked for: sends now, the record count included.
    void flushNow(Book& book)
    {
        heldBack_ = true;
        flush(book, true);
    }
    // The record-count text: "position/count件", "新規" on the null line.
    static std::u16string CountText(Book& book);

private:
    struct Sent {
        std::optional<bool> group, condition;
        std::optional<int> kana, indexRow;
        std::optional<std::u16string> count;
    };
    struct SentConditions {
        std::optional<bool> noChanges, filtered, listUsable, noNewRecord, undoing;
        bool recordClipCleared = false, cellClipCleared = false;
    };

    StatusSinks sinks_;
    Sent sent_;
    SentConditions conditions_;
    bool heldBack_ = false;
    bool flushing_ = false;
};

}  // namespace qn::adl

#pragma once
// Where the card's record stands in the list shown: its number, and whether
// it is the first, the last or the blank record after the last.
#include <cstdint>

struct RecordPosition {
    int number = 0;      // 1-based in the list shown; the count + 1 for the blank record
    bool isNew = false;  // the blank record
    bool isFirst = false;
    bool isLast = false;
    bool anyRecord = false;  // the list shows at least one record
};

RecordPosition ReadRecordPosition(std::int32_t rid);

// Which of the first/previous/next/last buttons can move.
struct RecordNavigation {
    bool first = false;
    bool previous = false;
    bool next = false;
    bool last = false;
};
RecordNavigation NavigationFor(const RecordPosition& position);

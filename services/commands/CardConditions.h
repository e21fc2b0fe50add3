#pragma once
// What the command status asks of the card shown (its sheets, frames,
// sender and background). The card commands answer it and register their
// answerer at start-up; the frame passes the status's questions on. With
// none registered there is no card to ask.
#include <cstdint>

class ICardConditions {
public:
    // 0x0F800008-0x0F80000B: 1 unavailable, 0 available, -1 no card document.
    virtual int GetSheetCondition(std::uint32_t id) = 0;
    // Frames of the active card; -1 when there is none or they cannot be counted.
    virtual int GetAreaCount() = 0;
    // The sender frames of the active card can be shown (差出人の追加).
    virtual bool SenderCheckAllows() = 0;
    // The card or its selected frame has a background picture to edit.
    virtual bool BackgroundCheckAllows() = 0;

protected:
    ~ICardConditions() = default;
};

void SetCardConditions(ICardConditions* answerer);
ICardConditions* GetCardConditions();

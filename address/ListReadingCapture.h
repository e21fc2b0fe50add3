#pragma once
// The reading (フリガナ) of a name typed in the list's cell editor. While a
// name is edited, every reading the editor reports is added to the reading
// so far and becomes the pending reading that the name's write takes along
// (where the book fills readings in). An edit that keeps the old name goes
// on from the record's reading; a name typed over the old one, or emptied,
// starts afresh.
#include <string>

class CListReadingCapture {
public:
    // Starts capturing with the reading so far.
    void Begin(std::u16string readingSoFar);
    // Stops capturing; with giveUp the pending reading goes too (the edit
    // wrote nothing, so the next name written elsewhere must not take it).
    void End(bool giveUp);
    bool IsActive() const { return m_active; }
    // A reading the editor reported; null: the name was emptied and its
    // reading is void.
    void OnReading(const char16_t* reading);
    const std::u16string& Reading() const { return m_reading; }

private:
    bool m_active = false;
    std::u16string m_reading;
};

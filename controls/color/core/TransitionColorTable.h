#pragma once
// The colour course of a gradation: a start colour at 0, an end colour at
// 100 and intermediate stops in insertion order (1-based). Every change is
// told to the table's listener, which the window layer turns into the
// registered change messages of the control that shows the course.
#include <cstdint>
#include <memory>
#include <vector>

namespace qn::color {

using ColorRef = std::uint32_t;

class CQxTransitionColorTable;

class ITransitionColorListener {
public:
    enum Change { kColorInfo, kAddColor, kRemoveColor, kRemoveAll, kCopy };
    // wParam and the stop (or null) as the change messages carry them.
    virtual void OnTransitionChange(Change change, std::intptr_t wParam, const void* stop) = 0;

protected:
    ~ITransitionColorListener() = default;
};

class CQxTransitionColor {
public:
    CQxTransitionColor(ColorRef color, int position, CQxTransitionColorTable* table)
        : m_color(color), m_position(position), m_table(table) {}
    ColorRef GetColor() const { return m_color; }
    int GetPosition() const { return m_position; }
    void SetColor(ColorRef color);
    void SetPosition(int position);

private:
    ColorRef m_color;
    int m_position;
    CQxTransitionColorTable* m_table;
};

class CQxTransitionColorTable {
public:
    CQxTransitionColorTable() = default;
    CQxTransitionColorTable(const CQxTransitionColorTable&) = delete;
    CQxTransitionColorTable& operator=(const CQxTransitionColorTable&) = delete;

    ColorRef GetStartColor() const { return m_start; }
    ColorRef GetEndColor() const { return m_end; }
    int GetCount() const { return static_cast<int>(m_stops.size()); }
    // 1 when the colour changed.
    int SetStartColor(ColorRef color);
    int SetEndColor(ColorRef color);
    // The new stop's 1-based index.
    int AddColor(ColorRef color, int position);
    // 1-based; null outside.
    CQxTransitionColor* GetAt(int index);
    const CQxTransitionColor* GetAt(int index) const;
    int RemoveColor(int index);
    void RemoveAll();
    // Both colours and copies of the stops; one copy notice.
    void Copy(const CQxTransitionColorTable& other);

    void SetListener(ITransitionColorListener* listener) { m_listener = listener; }
    void Notify(ITransitionColorListener::Change change, std::intptr_t wParam, const void* stop) const;

private:
    ColorRef m_end = 0xFFFFFF;
    ColorRef m_start = 0;
    std::vector<std::unique_ptr<CQxTransitionColor>> m_stops;
    ITransitionColorListener* m_listener = nullptr;
};

// Positions in percent of the inner colours of an n-colour course, n - 2
// of them, evenly spread (three colours: 50; four: 33 and 67).
std::vector<int> EvenStopPositions(int colours);
// The course through colours, first to last, the inner ones evenly spread;
// fewer than two colours leave it as it was.
void SetEvenCourse(CQxTransitionColorTable& course, const std::vector<ColorRef>& colours);

}  // namespace qn::color

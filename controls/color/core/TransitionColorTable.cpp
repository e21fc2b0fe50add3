/*
 * Holds and edits a gradation's colour course and tells one listener about effective changes. The
 * table owns its stops and each stop points back to it, so a change made on a stop itself also
 * travels through the table's Notify. For kColorInfo the number passed tells the cases apart: 0
 * start colour, 1 end colour, 2 a stop's colour, 3 a stop's position. Values are stored before the
 * notice goes out, so a listener reading the table sees the new state.
 */
#include "controls/color/core/TransitionColorTable.h"

namespace qn::color {

using Change = ITransitionColorListener::Change;

void CQxTransitionColor::SetColor(ColorRef color)
{
    if (color == m_color)
        return;
    m_color = color;
    if (m_table)
        m_table->Notify(Change::kColorInfo, 2, this);
}

void CQxTransitionColor::SetPosition(int position)
{
    if (position == m_position)
        return;
    m_position = position;
    if (m_table)
        m_table->Notify(Change::kColorInfo, 3, this);
}

void CQxTransitionColorTable::Notify(Change change, std::intptr_t wParam, const void* stop) const
{
    if (m_listener)
        m_listener->OnTransitionChange(change, wParam, stop);
}

int CQxTransitionColorTable::SetStartColor(ColorRef color)
{
    if (color == m_start)
        return 0;
    m_start = color;
    Notify(Change::kColorInfo, 0, nullptr);
    return 1;
}

int CQxTransitionColorTable::SetEndColor(ColorRef color)
{
    if (color == m_end)
        return 0;
    m_end = color;
    Notify(Change::kColorInfo, 1, nullptr);
    return 1;
}

int CQxTransitionColorTable::AddColor(ColorRef color, int position)
{
    // The stops are held by pointer, so a stop got from GetAt keeps its address when the vector
    // grows.
    m_stops.push_back(std::make_unique<CQxTransitionColor>(color, position, this));
    Notify(Change::kAddColor, GetCount(), nullptr);
    return GetCount();
}

CQxTransitionColor* CQxTransitionColorTable::GetAt(int index)
{
    return index >= 1 && index <= GetCount() ? m_stops[static_cast<std::size_t>(index - 1)].get() : nullptr;
}

const CQxTransitionColor* CQxTransitionColorTable::GetAt(int index) const
{
    return index >= 1 && index <= GetCount() ? m_stops[static_cast<std::size_t>(index - 1)].get() : nullptr;
}

int CQxTransitionColorTable::RemoveColor(int index)
{
    if (index < 1 || index > GetCount())
        return 0;
    m_stops.erase(m_stops.begin() + (index - 1));
    // The stop is already gone here: index is its former place, and later stops have moved down by
    // one.
    Notify(Change::kRemoveColor, index, nullptr);
    return 1;
}

void CQxTransitionColorTable::RemoveAll()
{
    m_stops.clear();
    Notify(Change::kRemoveAll, 0, nullptr);
}

void CQxTransitionColorTable::Copy(const CQxTransitionColorTable& other)
{
    if (&other == this)
        return;
    m_start = other.m_start;
    m_end = other.m_end;
    m_stops.clear();
    // The copies are bound to this table, so their later changes reach this table's listener, not
    // other's.
    for (const auto& stop : other.m_stops)
        m_stops.push_back(std::make_unique<CQxTransitionColor>(stop->GetColor(), stop->GetPosition(), this));
    Notify(Change::kCopy, GetCount(), nullptr);
}

std::vector<int> EvenStopPositions(int colours)
{
    std::vector<int> positions;
    if (colours < 3)
        return positions;
    // Works in tenths of a percent so the division loses less: four colours give a step of 333,
    // then (333 + 5) / 10 = 33 and (666 + 5) / 10 = 67.
    const int step = 1000 / (colours - 1);
    for (int i = 1; i <= colours - 2; ++i)
        positions.push_back((step * i + 5) / 10);
    return positions;
}

void SetEvenCourse(CQxTransitionColorTable& course, const std::vector<ColorRef>& colours)
{
    if (colours.size() < 2)
        return;
    course.RemoveAll();
    course.SetStartColor(colours.front());
    course.SetEndColor(colours.back());
    const std::vector<int> positions = EvenStopPositions(static_cast<int>(colours.size()));
    // Goes through the ordinary calls, so the listener gets a notice for each step, not a single
    // one.
    for (std::size_t i = 0; i < positions.size(); ++i)
        course.AddColor(colours[i + 1], positions[i]);
}

}  // namespace qn::color

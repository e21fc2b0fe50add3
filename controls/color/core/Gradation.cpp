/*
 * Checks the values of gradation shapes and keeps the shapes in an ordered table. The table owns
 * each shape through its own heap allocation, so a pointer from GetAt or Add survives later
 * additions and ends with the shape's removal. Append and Copy duplicate shapes and never share
 * them between tables.
 */
#include "controls/color/core/Gradation.h"

namespace qn::color {

CxqnGradation::CxqnGradation(int type, int x, int y, int angle)
{
    // The member defaults are in place before these calls: 7, 120, 30, 360 ends as linear, 50, 30,
    // 0.
    SetType(type);
    SetPointX(x);
    SetPointY(y);
    SetAngle(angle);
}

void CxqnGradation::SetType(int type)
{
    if (type >= kLinear && type <= kRectangle)
        m_type = type;
}

void CxqnGradation::SetPointX(int x)
{
    if (x >= 0 && x <= 100)
        m_x = x;
}

void CxqnGradation::SetPointY(int y)
{
    if (y >= 0 && y <= 100)
        m_y = y;
}

void CxqnGradation::SetAngle(int angle)
{
    if (angle >= 0 && angle <= 359)
        m_angle = angle;
}

bool CxqnGradation::IsEqual(const CxqnGradation& other) const
{
    if (m_type != other.m_type || m_x != other.m_x || m_y != other.m_y)
        return false;
    // Linear and box shapes still compare the angle. Two ellipses with the same centre but angles
    // 0 and 90 are equal.
    const bool angleFree = m_type == kRadial || m_type == kEllipse || m_type == kRectangle;
    return angleFree || m_angle == other.m_angle;
}

CxqnGradation* CxqnGradationTable::GetAt(int index)
{
    return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

const CxqnGradation* CxqnGradationTable::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

CxqnGradation* CxqnGradationTable::Add(int type, int x, int y, int angle)
{
    m_items.push_back(std::make_unique<CxqnGradation>(type, x, y, angle));
    return m_items.back().get();
}

void CxqnGradationTable::AddCopy(const CxqnGradation& gradation)
{
    m_items.push_back(std::make_unique<CxqnGradation>(gradation));
}

void CxqnGradationTable::Append(const CxqnGradationTable& other)
{
    // Appending to itself would grow the vector under a running iteration and invalidate its
    // iterators, so the count is fixed first.
    if (&other == this) {
        const int count = GetCount();
        for (int i = 0; i < count; ++i)
            AddCopy(*GetAt(i));
        return;
    }
    for (const auto& item : other.m_items)
        AddCopy(*item);
}

void CxqnGradationTable::Copy(const CxqnGradationTable& other)
{
    // Clearing first would destroy the source when both are the same table.
    if (&other == this)
        return;
    RemoveAll();
    Append(other);
}

void CxqnGradationTable::RemoveAt(int index)
{
    if (index >= 0 && index < GetCount())
        m_items.erase(m_items.begin() + index);
}

int CxqnGradationTable::Find(const CxqnGradation& gradation) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_items[static_cast<std::size_t>(i)]->IsEqual(gradation))
            return i;
    return -1;
}

}  // namespace qn::color

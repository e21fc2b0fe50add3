#pragma once
// A gradation shape (kind, centre, angle) and the ordered table of them that
// the gradation pickers offer. Out-of-range values never get in: the setters
// keep the old value.
#include <memory>
#include <vector>

namespace qn::color {

class CxqnGradation {
public:
    enum Type { kLinear = 1, kRadial = 2, kBox = 3, kEllipse = 4, kRectangle = 5 };

    CxqnGradation() = default;
    // Each value through its setter, so a bad one leaves the default.
    CxqnGradation(int type, int x, int y, int angle);

    int GetType() const { return m_type; }
    int GetPointX() const { return m_x; }
    int GetPointY() const { return m_y; }
    int GetAngle() const { return m_angle; }
    void SetType(int type);
    void SetPointX(int x);
    void SetPointY(int y);
    void SetAngle(int angle);
    void Copy(const CxqnGradation& other) { *this = other; }
    // Radial, ellipse and rectangle shapes ignore the angle.
    bool IsEqual(const CxqnGradation& other) const;

private:
    int m_type = kLinear;
    int m_x = 50;
    int m_y = 50;
    int m_angle = 0;
};

class CxqnGradationTable {
public:
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Null outside 0..count-1.
    CxqnGradation* GetAt(int index);
    const CxqnGradation* GetAt(int index) const;
    CxqnGradation* Add(int type, int x, int y, int angle);
    void AddCopy(const CxqnGradation& gradation);
    void Append(const CxqnGradationTable& other);
    void Copy(const CxqnGradationTable& other);
    void RemoveAt(int index);
    void RemoveAll() { m_items.clear(); }
    // The first equal gradation, -1 when none.
    int Find(const CxqnGradation& gradation) const;

private:
    std::vector<std::unique_ptr<CxqnGradation>> m_items;
};

}  // namespace qn::color

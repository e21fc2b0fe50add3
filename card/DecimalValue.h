#pragma once
// CDecimalValue: a decimal number as the layout dialogs show it, either a
// scaled integer with its number of places or the text the user typed.
#include <cstdint>
#include <string>

class CDecimalValue {
public:
    CDecimalValue(std::int32_t scaled, int places) : m_isNumber(true), m_scaled(scaled), m_places(places) {}
    explicit CDecimalValue(std::wstring text) : m_isNumber(false), m_text(std::move(text)) {}

    // The digits without the point, as an integer.
    std::int32_t GetScaled() const;
    int GetPlaces() const;
    // "12.5"; a value below one gets its leading "0" (".5" -> "0.5").
    std::wstring Format() const;
    std::int32_t GetInteger() const;
    double GetDouble() const;

private:
    bool m_isNumber;
    std::wstring m_text;
    std::int32_t m_scaled = 0;
    int m_places = 0;
};

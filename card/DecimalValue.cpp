#include "card/DecimalValue.h"

#include <cstdlib>

std::int32_t CDecimalValue::GetScaled() const {
    if (m_isNumber)
        return m_scaled;
    std::wstring digits;
    for (wchar_t c : m_text)
        if (c != L'.')
            digits.push_back(c);
    return static_cast<std::int32_t>(std::wcstol(digits.c_str(), nullptr, 10));
}

int CDecimalValue::GetPlaces() const {
    if (m_isNumber)
        return m_places;
    const std::size_t point = m_text.find(L'.');
    return point == std::wstring::npos ? 0 : static_cast<int>(m_text.size() - point - 1);
}

std::wstring CDecimalValue::Format() const {
    std::wstring text = m_text;
    if (m_isNumber) {
        const bool negative = m_scaled < 0;
        std::wstring digits = std::to_wstring(negative ? -static_cast<std::int64_t>(m_scaled) : m_scaled);
        if (m_places > 0) {
            if (static_cast<int>(digits.size()) <= m_places)
                digits.insert(0, static_cast<std::size_t>(m_places) - digits.size() + 1, L'0');
            digits.insert(digits.size() - static_cast<std::size_t>(m_places), 1, L'.');
        }
        text = (negative ? L"-" : L"") + digits;
    }
    if (!text.empty() && text[0] == L'.')
        text.insert(0, 1, L'0');
    return text;
}

std::int32_t CDecimalValue::GetInteger() const {
    std::int32_t value = GetScaled();
    for (int i = 0; i < GetPlaces(); ++i)
        value /= 10;
    return value;
}

double CDecimalValue::GetDouble() const {
    double value = GetScaled();
    for (int i = 0; i < GetPlaces(); ++i)
        value *= 0.1;
    return value;
}

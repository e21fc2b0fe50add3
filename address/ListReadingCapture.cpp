#include "address/ListReadingCapture.h"

#include "address/assist/core/NameQuery.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"

namespace {

// The book's option that readings follow the names typed.
bool BookFillsReadings()
{
    CSprData value;
    return ADL_GetInfoStr(2, value) == 0 && value.Deref().ToInt32() != 0;
}

}  // namespace

void CListReadingCapture::Begin(std::u16string readingSoFar)
{
    m_active = true;
    m_reading = std::move(readingSoFar);
}

void CListReadingCapture::End(bool giveUp)
{
    if (m_active && giveUp)
        ClearPendingReading();
    m_active = false;
    m_reading.clear();
}

void CListReadingCapture::OnReading(const char16_t* reading)
{
    if (!m_active || !BookFillsReadings())
        return;
    const std::u16string before = reading ? m_reading : std::u16string();
    const std::u16string rest = reading ? qn::assist::WithoutUnreadMarks(reading) : std::u16string();
    const std::u16string_view restView = rest;
    SetPendingReading(before, &restView);
    m_reading = before + rest;
}

#include "address/ListReadingCapture.h"

#include "address/card/core/NameReading.h"
#include "services/records/RecordItems.h"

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
    if (!m_active)
        return;
    if (std::optional<std::u16string> whole = PendNameReading(m_reading, reading))
        m_reading = std::move(*whole);
}

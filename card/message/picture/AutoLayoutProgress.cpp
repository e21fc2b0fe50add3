/*
 * Passes the run's progress calls on to a progress dialog, which is given Percent to word its
 * text.
 */
#include "card/message/picture/AutoLayoutProgress.h"

#include <string>

namespace {

// Whole percentages, rounded down: 1 of 8 gives 12%.
std::wstring Percent(int n, int total) { return total > 0 ? std::to_wstring(n * 100 / total) + L"%" : L""; }

}  // namespace

const CProgressDialog::Look CAutoLayoutProgress::kLook{kTemplateId, kBar, kPercent, &Percent};

void CAutoLayoutProgress::Begin(int total) {
    m_dialog.SetRange(0, total);
    m_dialog.Open();
}

void CAutoLayoutProgress::Step(int n) {
    if (m_dialog.Total() > 0)
        m_dialog.SetPos(n);
}

void CAutoLayoutProgress::End() { m_dialog.Close(); }

void CAutoLayoutProgress::Pump() { m_dialog.PumpMessages(); }

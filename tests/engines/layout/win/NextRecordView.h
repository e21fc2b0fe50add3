#pragma once
// Stands in for the card view in print tests: the engine's next-record
// event (50) is answered by a function, as the program's handler would.
#include <functional>

#include "layout/core/DocumentView.h"

namespace pcxtest {

class NextRecordView final : public qn::pcx::DocumentView {
public:
    std::function<bool()> next;
    int asked = 0;

    void Redraw() override {}
    void OnSize() override {}
    void Scroll(int, int) override {}
    void ResetInputMode(int) override {}
    void RaiseInquiry(std::uint32_t, std::int32_t, std::int32_t) override {}
    void DocumentClosing() override {}
    bool NextRecord() override
    {
        ++asked;
        return next && next();
    }
};

}  // namespace pcxtest

#pragma once
// CFontNamePage (1532): the face list with its bold and italic boxes that
// the address-side font dialog shows under either of its tabs. Moving
// through the list takes the face 300 ms after the last move, so that
// typing through it lays the card out once; the boxes take it at once.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "card/format/FontListChoice.h"
#include "card/format/FormatPage.h"
#include "layout/Pcx.h"

class CFontNamePage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = 1532;
    static constexpr UINT_PTR kFontTimer = 3;
    static constexpr UINT kFontDelay = 300;
    enum : int { kList = 8023, kBold = 8035, kItalic = 8036 };
    // Told the text of the face and style chosen.
    using Handler = std::function<void(const std::wstring& spec)>;
    explicit CFontNamePage(Handler chosen) : CFormatPage(kTemplateId), m_chosen(std::move(chosen)) {}

    // The faces of a requester kind, with spec shown;
    // spec becomes the face shown when its own is missing.
    void Fill(PCXDOC document, int requester, std::wstring& spec);
    void Refresh() override {}
    // A face chosen and not yet taken is taken now.
    void TakePending();
    void DropPending();
    bool Pending() const { return m_pending; }

private:
    void OnCommand(int id, int code) override;
    void OnTimer(UINT_PTR timer) override;
    void Take();
    Handler m_chosen;
    std::vector<std::wstring> m_faces;
    bool m_pending = false;
    bool m_filling = false;
};

#include "addressbook/win/PostalCandidateDialog.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

#include "addressbook/api/AdlPostalAdapter.h"
#include "misc/win/MemoryDialogTemplate.h"

namespace qn::adl {

namespace {

using CandidateTemplate = misc::CMemoryDialogTemplate;
constexpr WORD kButtonClass = CandidateTemplate::kButtonClass, kStaticClass = CandidateTemplate::kStaticClass,
               kListBoxClass = CandidateTemplate::kListBoxClass;
// What the dialog ends with; apart from 0 and -1, which mean it could not be shown.
constexpr INT_PTR kEndSkip = 2, kEndStop = 3, kEndFirstChoice = 10;

struct CandidateChoice {
    const AddressData* record;
    const std::vector<PostalCandidate>* found;
};

INT_PTR CALLBACK CandidateProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto* choice = reinterpret_cast<const CandidateChoice*>(lParam);
        const AddressData& r = *choice->record;
        std::u16string who = r.name.empty() ? r.company : r.name;
        who += u"　" + r.line1 + r.line2;
        SetDlgItemTextW(dialog, kPostalChoiceRecord, reinterpret_cast<const wchar_t*>(who.c_str()));
        HWND list = GetDlgItem(dialog, kPostalChoiceList);
        for (const PostalCandidate& c : *choice->found) {
            const std::u16string line = u"〒" + c.code + u"　" + c.address;
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        }
        SendMessageW(list, LB_SETCURSEL, 0, 0);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            const LRESULT chosen = SendDlgItemMessageW(dialog, kPostalChoiceList, LB_GETCURSEL, 0, 0);
            EndDialog(dialog, chosen == LB_ERR ? kEndSkip : kEndFirstChoice + chosen);
            return TRUE;
        }
        case kPostalChoiceList:
            if (HIWORD(wParam) == LBN_DBLCLK) SendMessageW(dialog, WM_COMMAND, IDOK, 0);
            return TRUE;
        case kPostalChoiceSkipButton: EndDialog(dialog, kEndSkip); return TRUE;
        case IDCANCEL: EndDialog(dialog, kEndStop); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

}  // namespace

int ChoosePostalCandidate(HWND owner, const AddressData& record, const std::vector<PostalCandidate>& found)
{
    if (found.empty()) return kPostalChoiceSkip;
    CandidateTemplate t(L"郵便番号一括入力", 260, 150);
    t.Item(kStaticClass, L"複数の候補が存在します。候補一覧から選択してください。", -1, SS_LEFT, 7, 7, 246, 10);
    t.Item(kStaticClass, L"", kPostalChoiceRecord, SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 7, 20, 246, 10);
    t.Item(kListBoxClass, L"", kPostalChoiceList, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
           7, 34, 246, 88);
    t.Item(kButtonClass, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 97, 128, 50, 14);
    t.Item(kButtonClass, L"スキップ", kPostalChoiceSkipButton, BS_PUSHBUTTON | WS_TABSTOP, 150, 128, 50, 14);
    t.Item(kButtonClass, L"中止(&A)", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 203, 128, 50, 14);
    CandidateChoice choice{&record, &found};
    const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.Get(), owner, &CandidateProc,
                                                   reinterpret_cast<LPARAM>(&choice));
    if (answer >= kEndFirstChoice) return static_cast<int>(answer - kEndFirstChoice);
    if (answer == kEndSkip) return kPostalChoiceSkip;
    return kPostalChoiceStop;  // stopped, or the dialog could not be shown: do not guess for the user
}

}  // namespace qn::adl

namespace qn::adl::api {

PostalChooser DefaultPostalChooser()
{
    // Owned by the window the user is working in (the main window during a command).
    return [](const AddressData& record, const std::vector<PostalCandidate>& found) {
        return ChoosePostalCandidate(GetActiveWindow(), record, found);
    };
}

}  // namespace qn::adl::api

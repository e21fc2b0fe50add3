#pragma once
// The small dialog that asks a photo box's name (名前の変更, 新しい分類箱).
// OK is checked before the dialog closes: a refused name keeps it open with
// the reason shown and the text selected for typing over.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace qn::iview {

class CBoxNameDialog {
public:
    static constexpr int kNameEdit = 1001;
    // The reason a name is refused; empty when it may be taken.
    using Check = std::function<std::wstring(const std::wstring& entered)>;

    CBoxNameDialog(std::wstring caption, std::wstring start, Check check)
        : caption_(std::move(caption)), start_(std::move(start)), check_(std::move(check)) {}
    // The name as entered; nothing when cancelled.
    std::optional<std::wstring> Run(HWND owner);

private:
    static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    bool TryAccept(HWND dialog);

    std::wstring caption_;
    std::wstring start_;
    Check check_;
    std::wstring entered_;
};

}  // namespace qn::iview

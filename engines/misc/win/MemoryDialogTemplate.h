#pragma once
// A dialog template built in memory, for the libraries' small dialogs that
// carry no resources of their own: the header, then items, each on a DWORD
// boundary; the font is MS UI Gothic 9.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <vector>

namespace qn::misc {

class CMemoryDialogTemplate {
public:
    static constexpr WORD kButtonClass = 0x0080, kEditClass = 0x0081, kStaticClass = 0x0082, kListBoxClass = 0x0083;

    CMemoryDialogTemplate(const wchar_t* caption, int cx, int cy)
    {
        DLGTEMPLATE head{};
        head.style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        head.cx = static_cast<short>(cx);
        head.cy = static_cast<short>(cy);
        Raw(&head, sizeof head);
        Word(0);  // no menu
        Word(0);  // the dialog class
        Text(caption);
        Word(9);
        Text(L"MS UI Gothic");
        countAt_ = offsetof(DLGTEMPLATE, cdit);
    }
    void Item(WORD cls, const wchar_t* text, int id, DWORD style, int x, int y, int cx, int cy)
    {
        Align();
        DLGITEMTEMPLATE item{};
        item.style = style | WS_CHILD | WS_VISIBLE;
        item.x = static_cast<short>(x);
        item.y = static_cast<short>(y);
        item.cx = static_cast<short>(cx);
        item.cy = static_cast<short>(cy);
        item.id = static_cast<WORD>(id);
        Raw(&item, sizeof item);
        Word(0xFFFF);
        Word(cls);
        Text(text);
        Word(0);  // no creation data
        ++count_;
        std::memcpy(bytes_.data() + countAt_, &count_, sizeof count_);
    }
    const DLGTEMPLATE* Get()
    {
        Align();
        return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data());
    }

private:
    void Raw(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }
    void Word(WORD w) { Raw(&w, sizeof w); }
    void Text(const wchar_t* text) { Raw(text, (wcslen(text) + 1) * sizeof(wchar_t)); }
    void Align()
    {
        while (bytes_.size() % 4) bytes_.push_back(0);
    }

    std::vector<std::uint8_t> bytes_;
    std::size_t countAt_ = 0;
    WORD count_ = 0;
};

}  // namespace qn::misc

#include "card/FrameTipText.h"

#include <windows.h>

#include "services/records/RecordItems.h"
#include "card/LayoutDataHelpers.h"

namespace {

constexpr UINT kAddressItemsTip = 42014, kSenderItemsTip = 42015;

std::wstring Resource(UINT id) {
    const wchar_t* text = nullptr;
    const int length = ::LoadStringW(::GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 && text ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

}  // namespace

std::wstring AddressItemName(int item) {
    std::u16string name;
    if (!GetItemDefText(item, kDefGroupLabel, name))
        return {};
    return std::wstring(name.begin(), name.end());
}

std::wstring InsertedItemTipText(const PcxAreaRecord& area, const ItemNameLookup& itemName) {
    const PcxElementList& list = area.elementList;
    if (list.elementCount <= 0 || !list.elements)
        return {};
    // A list that starts with a sender item names the sender items; otherwise the address items.
    const bool sender = list.elements[0].source >= 0;
    std::wstring tip = Resource(sender ? kSenderItemsTip : kAddressItemsTip) + L"：";
    for (int i = 0; i < list.elementCount; ++i) {
        const PcxListElement& element = list.elements[i];
        if (i > 0)
            tip += L"＋";
        tip += sender ? EngineText(element.senderName) : itemName(element.item);
    }
    return tip;
}

std::wstring FrameTipText(const PcxAreaRecord& area, const ItemNameLookup& itemName) {
    struct TypeTip {
        int type;
        UINT text;
    };
    static constexpr TypeTip kTips[] = {{0, 42008}, {1, 42009}, {2, 42010}, {3, 42011},
                                        {4, 42012}, {5, 42007}, {6, 42013}, {10, 42024}};
    if (area.areaType == 9)
        return InsertedItemTipText(area, itemName);
    for (const TypeTip& tip : kTips)
        if (tip.type == area.areaType)
            return Resource(tip.text);
    return {};
}

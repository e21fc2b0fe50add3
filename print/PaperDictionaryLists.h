#pragma once
// The paper dictionary as the paper panels and dialogs list it: keys in
// display order, makers and postcard kinds for list boxes, the key of a
// chosen paper, and the texts that show a paper's size and label count.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "card/PaperPreview.h"
#include "card/PaperClass.h"
#include "layout/Pcx.h"

inline constexpr std::uint32_t kPaperListFailed = 0x0F800001;


// Every entry's key in display order (item 35), keys that hold no entry
// left out; nullopt when the dictionary or an entry cannot be read.
std::optional<std::vector<int>> GetPaperKeyList();
// A text item of an entry; nullopt when it cannot be read.
std::optional<std::u16string> PaperText(int key, int item);

// Makers (item 1) of the category's listed entries, a name repeated by the
// entry right before it left out; firstKey: the first such entry's key.
std::uint32_t FillPaperMakerList(const std::u16string& category, HWND list, int* firstKey);
// Postcard kinds (item 1) of the category: return postcards only or all
// others; firstKey: the first listed entry's key. firstFour stops at four
// names; otherwise "４面付はがき" (not with returnOnly) and "市販はがき" end the list.
std::uint32_t FillPostcardKindList(const std::u16string& category, HWND list, int* firstKey, bool returnOnly,
                                   bool firstFour);
// The key of the paper chosen on a panel (1 postcards, 2 envelopes, 3 labels).
std::uint32_t FindPaperKey(int& key, int panel, const std::u16string& name, const std::u16string& product,
                           const std::u16string& maker, const std::u16string& makerProduct);
// A panel's list choice as a paper code value; -1 for a code without one.
int MapPaperChoice(int choice, int code, int offset);

// "148.0" from 0.1 mm.
std::wstring FormatTenths(std::int32_t tenths);
// "100.0 x 148.0 mm" from 0.1 mm.
std::wstring FormatPaperSizeMm(std::int32_t width, std::int32_t height);
std::wstring FormatLabelCount(const PcxDocumentData& data);
// A number item of an entry; nullopt when it cannot be read.
std::optional<std::int32_t> PaperNumber(int key, int item);

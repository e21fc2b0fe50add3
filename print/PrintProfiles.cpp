#include "print/PrintProfiles.h"

#include "uilib/text/WideString.h"

CPrintDlgProfile::CPrintDlgProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CPrintDlgProfile::ExchangeItem(int item, int kind, int mode)
{
    std::int32_t* const fields[] = {&sendRecord, &sendKindCode, &sendYear,    &confirmEach,
                                    &skipPrinted, &skipMourning, &receiveYear};
    if (kind == kItemInt && item >= 1 && item <= 7)
        ExchangeInt(item, *fields[item - 1], kind, mode);
}

COutputSettingsProfile::COutputSettingsProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void COutputSettingsProfile::ExchangeItem(int item, int kind, int mode)
{
    std::int32_t* const fields[] = {&outputMethod, &gradationOutput};
    if (kind == kItemInt && item >= 1 && item <= 2)
        ExchangeInt(item, *fields[item - 1], kind, mode);
}

CPaperSelectProfile::CPaperSelectProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CPaperSelectProfile::ExchangeItem(int item, int kind, int mode)
{
    if (item == 1 && kind == kItemShort)
        ExchangeShort(item, reposition, kind, mode);
    if (item == 2 && kind == kItemString) {
        // Kept as 8-bit text: the usage names are all in code page 932.
        CString text(WideToCp932(usage).c_str());
        ExchangeString(item, text, kind, mode);
        usage = Cp932ToWide(static_cast<const char*>(text));
    }
}

CPaperUnderlayProfile::CPaperUnderlayProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CPaperUnderlayProfile::ExchangeItem(int item, int kind, int mode)
{
    std::int32_t* const values[] = {&left, &top, &width, &height, &tab};
    if (item >= 1 && item <= 5 && kind == kItemInt)
        ExchangeInt(item, *values[item - 1], kind, mode);
}

CPaperSizeProfile::CPaperSizeProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CPaperSizeProfile::ExchangeItem(int item, int kind, int mode)
{
    if (item == 1 && kind == kItemShort)
        ExchangeShort(item, reposition, kind, mode);
}

CListPrintToolProfile::CListPrintToolProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CListPrintToolProfile::ExchangeItem(int item, int kind, int mode)
{
    if (item == 1 && kind == kItemShort)
        ExchangeShort(item, cardArea, kind, mode);
}

CListPrintPanelProfile::CListPrintPanelProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CListPrintPanelProfile::ExchangeItem(int item, int kind, int mode)
{
    std::int16_t* const shorts[] = {&shrinkToWidth, nullptr, &style, nullptr, nullptr, nullptr, nullptr, nullptr, &stripes};
    std::int32_t* const ints[] = {nullptr, &sizeUnit, nullptr, &fontTenths, nullptr, &keepHeaderUnwrapped, &lineSpacing};
    std::wstring* const texts[] = {nullptr, nullptr, nullptr, nullptr, &fontName, nullptr, nullptr, &registrationName};
    if (item < 1 || item > 9)
        return;
    const auto at = static_cast<std::size_t>(item - 1);
    if (kind == kItemShort && shorts[at])
        ExchangeShort(item, *shorts[at], kind, mode);
    else if (kind == kItemInt && at < std::size(ints) && ints[at])
        ExchangeInt(item, *ints[at], kind, mode);
    else if (kind == kItemString && at < std::size(texts) && texts[at]) {
        // Stored as 8-bit text: font and list names are in code page 932.
        CString text(WideToCp932(*texts[at]).c_str());
        ExchangeString(item, text, kind, mode);
        *texts[at] = Cp932ToWide(static_cast<const char*>(text));
    }
}

CListPrintWidthProfile::CListPrintWidthProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CListPrintWidthProfile::ExchangeItem(int item, int kind, int mode)
{
    std::int16_t* const shorts[] = {&shrinkToWidth, nullptr, &style};
    std::int32_t* const ints[] = {nullptr, &sizeUnit, nullptr, &fontTenths, nullptr, &keepHeaderUnwrapped, &lineSpacing};
    std::wstring* const texts[] = {nullptr, nullptr, nullptr, nullptr, &fontName, nullptr, nullptr, &registrationName};
    if (item < 1 || item > 8)
        return;
    const auto at = static_cast<std::size_t>(item - 1);
    if (kind == kItemShort && at < std::size(shorts) && shorts[at])
        ExchangeShort(item, *shorts[at], kind, mode);
    else if (kind == kItemInt && at < std::size(ints) && ints[at])
        ExchangeInt(item, *ints[at], kind, mode);
    else if (kind == kItemString && texts[at]) {
        CString text(WideToCp932(*texts[at]).c_str());
        ExchangeString(item, text, kind, mode);
        *texts[at] = Cp932ToWide(static_cast<const char*>(text));
    }
}

CListPrintDecorProfile::CListPrintDecorProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CListPrintDecorProfile::ExchangeItem(int item, int kind, int mode)
{
    if (item >= 1 && item <= 17 && kind == kItemInt)
        ExchangeInt(item, values[item - 1], kind, mode);
}

CListPrintTitleProfile::CListPrintTitleProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CListPrintTitleProfile::ExchangeItem(int item, int kind, int mode)
{
    std::int32_t* const ints[] = {&titleAlign, nullptr, &fontTenths, &sizeUnit, &style, &color, &shadowColor,
                                  &shadow, &fill, &fillColor, &firstPageOnly, &pageNumberPos, &headerPos, &footerPos};
    std::wstring* const wides[] = {&headerText, &footerText, &titleText};
    if (item >= 1 && item <= 14 && kind == kItemInt && ints[item - 1]) {
        ExchangeInt(item, *ints[item - 1], kind, mode);
    } else if (item == 2 && kind == kItemString) {
        CString text(WideToCp932(fontName).c_str());
        ExchangeString(item, text, kind, mode);
        fontName = Cp932ToWide(static_cast<const char*>(text));
    } else if (item >= 15 && item <= 17 && kind == kItemWideString) {
        ExchangeWideString(item, *wides[item - 15], kind, mode);
    }
}

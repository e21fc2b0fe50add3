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

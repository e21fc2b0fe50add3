#include "print/PrintProfiles.h"

CPrintDlgProfile::CPrintDlgProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CPrintDlgProfile::ExchangeItem(int item, int kind, int mode)
{
    std::int32_t* const fields[] = {&sendRecord, &sendKindCode, &sendYear,    &confirmEach,
                                    &skipPrinted, &skipMourning, &receiveYear};
    if (kind == kItemInt && item >= 1 && item <= 7)
        ExchangeInt(item, *fields[item - 1], kind, mode);
}

CPaperPositionProfile::CPaperPositionProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CPaperPositionProfile::ExchangeItem(int item, int kind, int mode)
{
    std::int32_t* const fields[] = {&vertical, &horizontal};
    if (kind == kItemInt && item >= 1 && item <= 2)
        ExchangeInt(item, *fields[item - 1], kind, mode);
}

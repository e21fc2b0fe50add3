#include "card/PaperPositionProfile.h"

CPaperPositionProfile::CPaperPositionProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CPaperPositionProfile::ExchangeItem(int item, int kind, int mode)
{
    std::int32_t* const fields[] = {&vertical, &horizontal};
    if (kind == kItemInt && item >= 1 && item <= 2)
        ExchangeInt(item, *fields[item - 1], kind, mode);
}

PrintShift PrintShiftOfProfile(const CPaperPositionProfile& profile)
{
    // Up and left in tenths become down and right in hundredths.
    return PrintShift{-profile.horizontal * 10, -profile.vertical * 10};
}

void StorePrintShift(CPaperPositionProfile& profile, const PrintShift& shift)
{
    profile.horizontal = -(shift.horizontal / 10);
    profile.vertical = -(shift.vertical / 10);
}

int ApplyPaperPositionProfile(PcxDocumentData& record)
{
    const PrintShift shift = PrintShiftOfProfile(CPaperPositionProfile());
    record.printParams.values[4] = shift.horizontal;
    record.printParams.values[5] = shift.vertical;
    return 0;
}

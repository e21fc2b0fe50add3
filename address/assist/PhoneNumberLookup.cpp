#include "address/assist/PhoneNumberLookup.h"

#include <new>

#include "address/assist/AreaCodeSearchDialog.h"
#include "address/assist/PostalEntrySource.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr DWORD kPhoneOutOfMemory = 0x0F80000A;
constexpr DWORD kPhoneLookupFailed = 0x01010001;

int RunLookup(HWND owner, qn::assist::PhoneLookupRecord& in, qn::assist::PhoneLookupRecord& out) {
    using namespace qn::assist;
    HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));
    in.phone = HalfWidthPhone(in.phone);
    const AreaSearchGroups groups = PrepareAreaSearchGroups(PhoneAscii(in.phone));
    CAreaCodeSearchDlg dialog;
    dialog.first.assign(groups.first.begin(), groups.first.end());
    dialog.second.assign(groups.second.begin(), groups.second.end());
    const INT_PTR answer = dialog.DoModal(owner);
    ::SetCursor(previous);
    if (answer != IDOK)
        return 0;
    const std::string number = NumberAfterAreaSearch(dialog.foundNumber, groups);
    const std::u16string chosen(dialog.chosenPlace.begin(), dialog.chosenPlace.end());
    const CPostalEntry postal = ProgramPostalEntry();
    std::u16string address = chosen;
    if (!in.address.empty())
        address = postal.Merge(in.address, chosen).value_or(chosen);
    std::u16string postalCode = in.postalCode;
    if (postalCode.empty()) {
        const CodeOfAddressAnswer code = postal.CodeOfAddress(address, u"");
        if (code.status == LookupStatus::Found)
            postalCode = code.postalCode;
    }
    out = PhoneLookupRecord{};
    out.reading = in.reading;
    out.name = in.name;
    out.postalCode = postalCode;
    out.address = address;
    out.phone.assign(number.begin(), number.end());
    out.kind = PhoneLookupRecord::kUndetermined;
    return 1;
}

}  // namespace

int LookupPhoneNumber(HWND owner, qn::assist::PhoneLookupRecord& in, qn::assist::PhoneLookupRecord& out) {
    try {
        return RunLookup(owner, in, out);
    } catch (const std::bad_alloc&) {
        ShowMessageCode(kPhoneOutOfMemory);
    } catch (...) {
        ShowErrorCode(kPhoneLookupFailed);
    }
    return 0;
}

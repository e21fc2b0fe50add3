/*
 * Replaces old addresses with current ones in the address tabs picked in a dialog.
 * RunOldAddressConversion takes the options, loads the dictionary, opens the progress window and
 * has the engine walk one tab after another, calling VisitAddress for the records. VisitAddress
 * searches the dictionary and leaves the record, asks the user, or passes one candidate to Apply,
 * which writes it into the engine's record. The return value of both steers the walk, and a
 * WalkContext on the stack carries the shared objects and options into the callback for one tab.
 */
#include "address/tools/OldAddressRun.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "address/AddressUndoGroup.h"
#include "address/assist/DictionaryFolders.h"
#include "address/tools/OldAddressDialogs.h"
#include "addressbook/Adl.h"
#include "services/commands/DialogRegistry.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr DWORD kNoDictionaryFolder = 0x0F8011BC;
constexpr DWORD kDictionaryUnreadable = 0x0F8011BB;
constexpr DWORD kSearchFailed = 0x0F8011BD;

struct WalkContext {
    const qn::tools::COldAddressDictionary* dictionary;
    COldAddrProgressDlg* progress;
    bool confirm;
    bool tabHasCompany;
};

// 1 on to the next record, 0 stop the walk.
int Apply(const qn::tools::OldAddressCandidate& c, ADLT_ADDRESS_DATA& record, const WalkContext& context)
{
    const std::array<std::u16string, 3> was{record.postal.Str(), record.line1.Str(), record.line2.Str()};
    // The note is a company's name for the user to see, never part of the address.
    std::array<std::u16string, 3> now{c.postal, c.parts[0] + c.parts[1] + c.parts[2] + c.parts[3], u""};
    if (context.confirm) {
        COldAddrEditDlg check(now, was);
        const INT_PTR answer = check.DoModal();
        // Skip leaves the record as it was and the walk goes on; an answer that is neither skip
        // nor OK ends the walk with this record unchanged.
        if (answer == kOldAddrSkip)
            return 1;
        if (answer != IDOK)
            return 0;
        now = check.Now();
    }
    context.progress->AddConverted(was, now);
    record.postal = CSprString(now[0]);
    record.line1 = CSprString(now[1]);
    record.line2 = CSprString(now[2]);
    return 1;
}

int ADL_API VisitAddress(ADLT_ADDRESS_DATA* record, void* raw)
{
    const WalkContext& context = *static_cast<const WalkContext*>(raw);
    // Comes first, so that a stop clicked since the last record takes effect before this one is
    // searched or changed.
    if (!context.progress->CanGoOn())
        return 0;
    context.progress->ShowPosition(record->position);
    const std::vector<qn::tools::OldAddressCandidate> found =
        context.dictionary->Search(record->line1.Str() + record->line2.Str(), record->company.Str());
    if (found.empty())
        return 1;
    if (found.size() == 1)
        return Apply(found[0], *record, context);
    // In a tab without a company, candidates of kind 2 do not count. Kinds {2, 1, 2} leave one
    // candidate of kind 1, applied without a question; {2, 2} leave none and the record is passed
    // over; {1, 1} still go to the choice.
    if (!context.tabHasCompany) {
        int others = 0;
        const qn::tools::OldAddressCandidate* other = nullptr;
        for (const auto& c : found)
            if (c.kind != 2) {
                ++others;
                other = &c;
            }
        if (others == 0)
            return 1;
        if (others == 1 && other->kind == 1)
            return Apply(*other, *record, context);
    }
    COldAddrCandidateDlg choice(found,
                                {record->postal.Str(), record->line1.Str(), record->line2.Str(), record->name.Str(),
                                 record->company.Str()},
                                context.tabHasCompany);
    // The dialog gets the full list, kind 2 included, so the index it returns fits found directly.
    const INT_PTR answer = choice.DoModal();
    if (answer == IDOK && choice.Chosen() >= 0)
        return Apply(found[static_cast<std::size_t>(choice.Chosen())], *record, context);
    return answer == kOldAddrSkip ? 1 : 0;
}

// The dictionary beside the program (or in the dictionaries' folder); the
// message code when it cannot be had, 0 when it was read.
DWORD OpenDictionary(qn::tools::COldAddressDictionary& dictionary)
{
    const std::filesystem::path file = OldAddressDictionaryFile();
    if (file.parent_path().empty())
        return kNoDictionaryFolder;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return kDictionaryUnreadable;
    // Binary mode hands Load the bytes as stored; text mode would translate line ends on the way.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return dictionary.Load(text) ? 0 : kDictionaryUnreadable;
}

}  // namespace

void RunOldAddressConversion(const std::function<void(int)>& notifyItem)
{
    const int all = ADL_GetRecordCount(-2, -2, 0);
    // Stands until the function returns, so the changes of all tabs fall within one scope.
    CAddressUndoGroup undo;
    COldAddrConvertDlg options;
    if (options.DoModal() != IDOK)
        return;
    qn::tools::COldAddressDictionary dictionary;
    // Read before the progress window opens and before undo data is saved, so a failure leaves
    // neither behind.
    if (const DWORD failure = OpenDictionary(dictionary)) {
        ShowErrorCode(failure);
        return;
    }
    // The one progress window: a new run closes the one an earlier run left open.
    CDialogRegistry& dialogs = CDialogRegistry::Instance();
    dialogs.Close(COldAddrProgressDlg::kTemplateId);
    auto* progress = new COldAddrProgressDlg(all);
    // Over the window the command came from, as the other dialogs are.
    if (!progress->Create(COldAddrProgressDlg::kTemplateId, CFwWnd::FromHandle(::GetActiveWindow())))
        return;  // a window that never came deleted its object
    // Kept apart from the object, which deletes itself with its window: after the walk the handle
    // can be compared without touching a pointer that may be dead.
    const HWND window = progress->m_hWnd;
    dialogs.Add(COldAddrProgressDlg::kTemplateId, progress, false);
    progress->CenterWindow();
    ::ShowWindow(window, SW_SHOW);
    ::UpdateWindow(window);
    ADL_SaveUndoData();
    for (const AddressTab& tab : options.Tabs()) {
        // A tab without a first address line ends the run with a message; tabs already walked keep
        // their changes.
        const int line1 = ADL_GetAddrTab2Item(tab.tab, kRoleAddress1);
        if (line1 <= 0) {
            ShowErrorCode(kSearchFailed);
            break;
        }
        WalkContext context{&dictionary, progress, options.Confirm(), ADL_GetAddrExistKaisya(tab.tab) == 1};
        ADL_SetAddressFunc(&VisitAddress, &context);
        const int result = ADL_SeekAddress(line1, options.RangeCode(), options.From(), options.To());
        // The context dies with this pass of the loop, so the engine must not keep its address.
        ADL_SetAddressFunc(nullptr, nullptr);
        // Announced even when the walk was stopped, since records before the stop may have been
        // changed.
        for (int role : {kRolePostalCode, kRoleAddress1, kRoleAddress2})
            if (const int item = ADL_GetAddrTab2Item(tab.tab, role); item > 0)
                notifyItem(item);
        if (result == -2)
            break;
    }
    // The window may have gone with the program's end while a question stood.
    if (dialogs.Find(COldAddrProgressDlg::kTemplateId) == window && ::IsWindow(window))
        progress->Finish();
}

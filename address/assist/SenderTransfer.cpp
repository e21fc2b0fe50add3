#include "address/assist/SenderTransfer.h"

#include <commdlg.h>

#include <filesystem>
#include <span>

#include "address/assist/SenderStore.h"
#include "address/assist/core/SenderCsv.h"
#include "addressbook/core/CsvReader.h"
#include "app/settings/UserSettings.h"
#include "misc/core/Cp932.h"
#include "uilib/dialog/QxMessageBox.h"
#include "viewsupport/core/AtomicFile.h"

namespace {

constexpr DWORD kOutOfMemory = 0x0F80000A;
constexpr DWORD kAskImport = 0x0F8011FD;
constexpr DWORD kCannotRead = 0x0F8011FE;
constexpr DWORD kCannotWrite = 0x0F8011FF;
constexpr DWORD kExportChanged = 0x0F80F140;
constexpr DWORD kImportDamaged = 0x0F80F141;
constexpr DWORD kNamesRefused = 0x0F80F142;
constexpr int kAnswerYes = 5;
constexpr wchar_t kFilter[] = L"CSV ﾌｧｲﾙ(*.csv)\0*.csv\0";

std::u16string ToU16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

// The names one to a line, as a message's insert.
int ShowWithNames(DWORD code, const std::vector<std::u16string>& names) {
    std::u16string lines;
    for (const std::u16string& name : names)
        lines += (lines.empty() ? u"" : u"\r\n") + name;
    QxMessageInsert insert{CString("PLACE01"), CString(qn::misc::Utf16ToCp932(lines).c_str())};
    return ShowMessageCode(code, std::span<const QxMessageInsert>(&insert, 1));
}

bool RunFileDialog(HWND owner, bool save, const wchar_t* title, std::wstring& path) {
    std::vector<wchar_t> name(32768, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = kFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<DWORD>(name.size());
    ofn.lpstrTitle = title;
    ofn.lpstrDefExt = L"csv";
    ofn.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    if (!(save ? ::GetSaveFileNameW(&ofn) : ::GetOpenFileNameW(&ofn)))
        return false;
    path = name.data();
    return true;
}

}  // namespace

SenderExportResult ExportSendersToFile(CUserSettings& settings, const std::wstring& path) {
    SenderExportResult result;
    try {
        CSenderStore store(settings);
        std::vector<SenderEntry> senders;
        for (std::u16string& name : store.Names()) {
            SenderEntry entry{std::move(name), {}};
            // A record that cannot be read is still listed by its name, with empty fields.
            if (!store.Load(entry.name, entry.record))
                entry.record.MakeAssoc();
            senders.push_back(std::move(entry));
        }
        SenderCsvOutput out = WriteSenderCsv(store.CurrentName(), senders);
        const auto written = qn::vda::WriteFileAtomically(
            std::filesystem::path(path),
            std::span(reinterpret_cast<const std::uint8_t*>(out.bytes.data()), out.bytes.size()));
        if (written != qn::vda::ContainerError::Ok)
            result.error = kCannotWrite;
        else
            result.changedSenders = std::move(out.changedSenders);
    } catch (const std::bad_alloc&) {
        result.error = kOutOfMemory;
    }
    return result;
}

SenderImportResult ImportSendersFromFile(CUserSettings& settings, const std::wstring& path) {
    SenderImportResult result;
    try {
        std::string bytes;
        if (!qn::adl::ReadWholeFile(ToU16(path), bytes)) {
            // An empty file reads as nothing, like a file without a first line.
            std::error_code ec;
            if (std::filesystem::exists(std::filesystem::path(path), ec) &&
                std::filesystem::file_size(std::filesystem::path(path), ec) == 0)
                return result;
            result.error = kCannotRead;
            return result;
        }
        SenderCsvContent content;
        switch (ReadSenderCsv(bytes, content)) {
        case SenderCsvResult::Empty: return result;
        case SenderCsvResult::BadHeading: result.error = kCannotRead; return result;
        case SenderCsvResult::Read: break;
        }
        result.badRows = content.badRows;
        result.damaged = content.damaged;
        // A file none of whose rows could be read leaves the stored senders as they are.
        if (content.senders.empty())
            return result;
        CSenderStore store(settings);
        result.refusedNames = store.ReplaceAll(content.senders);
        if (!result.refusedNames.empty())
            return result;
        result.stored = static_cast<int>(content.senders.size());
        // The heading's sender, else the first one read, becomes current.
        if (!store.MakeCurrent(content.currentName))
            store.MakeCurrent(content.senders.front().name);
    } catch (const std::bad_alloc&) {
        result.error = kOutOfMemory;
    }
    return result;
}

bool ExportSenders(HWND owner, CUserSettings& settings) {
    std::wstring path;
    if (!RunFileDialog(owner, true, L"差出人情報の出力", path))
        return false;
    const SenderExportResult result = ExportSendersToFile(settings, path);
    if (result.error) {
        ShowErrorCode(result.error);
        return false;
    }
    if (!result.changedSenders.empty())
        ShowWithNames(kExportChanged, result.changedSenders);
    return true;
}

void ImportSenders(HWND owner, CUserSettings& settings, const std::function<void()>& senderChanged) {
    if (AskMessageCode(kAskImport) != kAnswerYes)
        return;
    std::wstring path;
    if (!RunFileDialog(owner, false, L"差出人情報の取り込み", path))
        return;
    const SenderImportResult result = ImportSendersFromFile(settings, path);
    if (result.error) {
        ShowErrorCode(result.error);
        return;
    }
    if (!result.refusedNames.empty()) {
        ShowWithNames(kNamesRefused, result.refusedNames);
        return;
    }
    if (result.badRows > 0)
        ShowErrorCode(kCannotRead);
    if (result.damaged)
        ShowWithNames(kImportDamaged, {});
    if (result.stored > 0 && senderChanged)
        senderChanged();
}

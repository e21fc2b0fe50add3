/*
 * Carries senders between the settings, a CSV file and address-book records, reaching the stored
 * ones through CSenderStore. Export gathers the stored senders and writes them in one go; import
 * reads and parses the whole file before it touches the store, then replaces the senders and picks
 * a current one. Both report failure, running out of memory included, as a message code in their
 * result. The other two functions convert between sender records and address records.
 */
#include "address/assist/SenderTransfer.h"

#include <filesystem>
#include <span>

#include "address/assist/SenderStore.h"
#include "services/senders/core/SenderConversion.h"
#include "services/senders/core/SenderCsv.h"
#include "services/settings/CurrentSenderLayout.h"
#include "addressbook/core/CsvReader.h"
#include "services/settings/UserSettings.h"
#include "viewsupport/core/AtomicFile.h"

namespace {

constexpr DWORD kOutOfMemory = 0x0F80000A;
constexpr DWORD kCannotRead = 0x0F8011FE;
constexpr DWORD kCannotWrite = 0x0F8011FF;

std::u16string ToU16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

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
        // The list of changed senders is passed on only after a successful write, so a failed
        // export names none.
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
            // With ec neither call throws. When file_size fails it gives the largest value, not 0,
            // so that case ends in kCannotRead like a missing file.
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
        // Set before the early returns below, so the caller learns of bad rows even when no sender
        // could be used.
        result.badRows = content.badRows;
        result.damaged = content.damaged;
        // A file none of whose rows could be read leaves the stored senders as they are.
        if (content.senders.empty())
            return result;
        CSenderStore store(settings);
        result.refusedNames = store.ReplaceAll(content.senders);
        // With a refused name, stored stays 0 and the choice of current sender is not touched.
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

std::vector<std::u16string> AddSendersFromAddressRecords(
    CUserSettings& settings, const CSprData& records, const std::function<bool(const std::u16string& person)>& agree) {
    // A list of records is keyed from 1; a single record by its item ids.
    std::vector<const CSprData*> addresses;
    // Key 1 alone decides the form. If it holds an assoc, keys 1 to Count() are read and missing
    // ones skipped; otherwise records itself is the one address, and a value that is no assoc
    // gives none.
    const CSprData* first = records.Find(1);
    if (first && first->Deref().Tag() == qn::spr::kTagAssoc) {
        for (std::int32_t key = 1; key <= records.Count(); ++key)
            if (const CSprData* record = records.Find(key))
                addresses.push_back(&record->Deref());
    } else if (records.Tag() == qn::spr::kTagAssoc) {
        addresses.push_back(&records);
    }
    constexpr int kNameItem = 14;
    std::vector<std::u16string> stored;
    CSenderStore store(settings);
    for (const CSprData* address : addresses) {
        // The names are read again on each turn, so a sender just saved takes its number. With 1
        // and 3 in use the first record is offered 2 and the next 4, or 2 again if the user
        // declined the first. Without a free name no later record could be stored either, hence
        // the break.
        const std::optional<std::u16string> name = NewSenderName(store.Names());
        if (!name)
            break;
        CSprData sender;
        // Converted before agree is called, so the user is not asked about a record that cannot
        // become a sender.
        if (!SenderFromAddressRecord(*address, sender))
            continue;
        const CSprData* item = address->Find(kNameItem);
        const std::u16string person = item ? std::u16string(item->ToText().View()) : std::u16string();
        if (!agree(person.empty() ? *name : person))
            continue;
        if (store.Save(*name, sender))
            stored.push_back(*name);
    }
    return stored;
}

bool CurrentSenderAsAddressRecord(CUserSettings& settings, CSprData& address) {
    // Cleared first so that a false return leaves the address empty whatever the caller passed in.
    address = CSprData();
    CSprData sender;
    const CSprData& held = CurrentSenderLayout();
    // The process's current sender wins. The settings are read only when it holds no layout: first
    // the stored current name, then the first listed sender, with names.empty() guarding front().
    if (HoldsSenderLayout(held)) {
        sender = held;
    } else {
        CSenderStore store(settings);
        const std::vector<std::u16string> names = store.Names();
        if (!store.Load(store.CurrentName(), sender) && (names.empty() || !store.Load(names.front(), sender)))
            return false;
    }
    SenderToAddressRecord(sender, address);
    return true;
}

/*
 * Splits a dialog's initialisation data between two readers. ApplyControlDlgInit walks the
 * records, passes persistence records whose child window has a dispatch object to
 * LoadControlPersistedData, and copies the others byte for byte into rest.
 * LoadControlPersistedData can also be called with a single record body, without the record
 * header.
 */
#include "uilib/controls/QxControlDlgInit.h"

#include <cstring>

#include "framework/FwArchive.h"
#include "framework/FwFile.h"
#include "uilib/controls/QxStockDispatch.h"

namespace {

constexpr size_t kRecordHeader = 8;

bool IsPersistenceMessage(WORD message) { return message >= 0x376 && message <= 0x378; }

template <class T>
T ReadLittle(const BYTE* p) {
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>(value | (static_cast<T>(p[i]) << (8 * i)));
    return value;
}

}  // namespace

bool LoadControlPersistedData(IQxControlDispatch* control, const BYTE* data, DWORD length) {
    if (!control || (!data && length))
        return false;
    if (length >= 4) {
        // Computed in 64 bits so that a huge count cannot wrap to a small skip: a count of 3 gives
        // 4 + 2 * 3 = 10 bytes, and 0x80000000 still exceeds length.
        unsigned long long skip = 4 + 2ull * ReadLittle<DWORD>(data);
        if (skip > length)
            return false;
        data += skip;
        length -= static_cast<DWORD>(skip);
    }
    CFwMemFile file(data, length);
    CFwArchive archive(&file, CFwArchive::load, 4096);
    return SUCCEEDED(control->LoadFromArchive(archive));
}

bool ApplyControlDlgInit(HWND dialog, const BYTE* data, size_t size, std::vector<BYTE>& rest) {
    rest.clear();
    size_t pos = 0;
    bool ok = true;
    while (data && pos + 2 <= size) {
        WORD id = ReadLittle<WORD>(data + pos);
        if (id == 0)
            break;
        if (pos + kRecordHeader > size) {
            ok = false;
            break;
        }
        WORD message = ReadLittle<WORD>(data + pos + 2);
        DWORD length = ReadLittle<DWORD>(data + pos + 4);
        // The header check above keeps this subtraction from going below zero.
        if (length > size - pos - kRecordHeader) {
            ok = false;
            break;
        }
        const BYTE* body = data + pos + kRecordHeader;
        IQxControlDispatch* control =
            IsPersistenceMessage(message) ? FindControlDispatch(::GetDlgItem(dialog, id)) : nullptr;
        if (control) {
            LoadControlPersistedData(control, body, length);
        } else {
            rest.insert(rest.end(), data + pos, body + length);
        }
        pos += kRecordHeader + length;
    }
    // Two zero bytes make the ending WORD id, added even after malformed data.
    rest.push_back(0);
    rest.push_back(0);
    return ok;
}

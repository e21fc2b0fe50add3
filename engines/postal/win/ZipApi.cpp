/*
 * Exports the postal dictionary as flat WINAPI functions that take CSprString input, fill CSprData
 * output and report by an int. ZIP_OpenDic and ZIP_CloseDic act on the shared CZipLibrary
 * instance, and the lookups reach its CZipLookup through WithLookup, which keeps exceptions from
 * crossing the C boundary. Results are written to the output only after the lookup has succeeded,
 * so a plain "not found" leaves the caller's data as it was. ZIP_SeperateAddress stands apart: it
 * works without a dictionary and is called twice, first for the size and then to fill the block,
 * with a memo linking the two calls.
 */
#include "postal/win/ZipApi.h"

#include <cstring>
#include <mutex>
#include <new>
#include <string>

#include "postal/core/AddressSplitter.h"
#include "postal/core/ZipLibrary.h"

using qn::postal::CZipLibrary;
using qn::postal::CZipLookup;
using qn::postal::FormatPostalCode;

namespace {

constexpr int kNotFound = -1;

// A null string pointer reads as empty text, so the exports check only their output pointers.
std::u16string_view View(const CSprString* s)
{
    return s ? s->View() : std::u16string_view();
}

// Runs a lookup on the open dictionary; any exception is "not found".
template <class F>
int WithLookup(F&& body)
{
    // The body runs inside the try as well, so a failure while filling the output also ends as -1.
    try {
        const CZipLookup* lookup = CZipLibrary::Instance().Lookup();
        if (lookup == nullptr) {
            return kNotFound;
        }
        return body(*lookup);
    } catch (...) {
        return kNotFound;
    }
}

// Not found, or several places (the caller offers the postal-code dialog for both).
int ResultOf(const qn::postal::CodeAnswer& answer)
{
    return answer.status == qn::postal::CodeStatus::SeveralPlaces ? kZipSeveralPlaces : kNotFound;
}

// Stores the items under keys counted from 1: ZIP_GetZipCode2 puts the code at 1 and the address
// at 2.
void SetList(CSprData* out, std::initializer_list<std::u16string_view> items)
{
    // The loop writes only as many keys as there are items, so higher keys from an earlier, longer
    // answer must go first.
    out->Release();
    std::int32_t key = 1;
    for (auto item : items) {
        out->At(key++).SetText(item);
    }
}

// The last answer to a size request, so that the filling call can check it fits.
struct SplitMemo {
    std::mutex mutex;
    std::u16string text;
    std::size_t size = 0;
};

// One memo serves all callers in the process, so text and size may be touched only while its mutex
// is held.
SplitMemo& Memo()
{
    static SplitMemo memo;
    return memo;
}

}  // namespace

extern "C" {

int WINAPI ZIP_OpenDic(const char16_t* folder)
{
    try {
        // Constructing a std::u16string from a null pointer is undefined, so null takes its own
        // path.
        if (folder == nullptr) {
            return CZipLibrary::Instance().Open({});
        }
        return CZipLibrary::Instance().Open(std::filesystem::path(std::u16string(folder)));
    } catch (const std::bad_alloc&) {
        return qn::postal::kMessageOutOfMemory;
    } catch (...) {
        return qn::postal::kMessageDictionaryDamaged;
    }
}

void WINAPI ZIP_CloseDic()
{
    CZipLibrary::Instance().Close();
}

int WINAPI ZIP_GetAddress(const CSprString* code, CSprData* out, int checkPref)
{
    if (out == nullptr) {
        return kNotFound;
    }
    return WithLookup([&](const CZipLookup& z) {
        const auto address = z.AddressOfCode(View(code), checkPref != 0);
        if (!address) {
            return kNotFound;
        }
        out->SetText(*address);
        return 0;
    });
}

// Always asks with prefecture and with companies, so a business code can be the answer;
// ZIP_GetZipCode2 leaves companies out.
int WINAPI ZIP_GetZipCode(const CSprString* address, CSprData* out)
{
    if (out == nullptr) {
        return kNotFound;
    }
    return WithLookup([&](const CZipLookup& z) {
        const auto answer = z.CodeOfAddress(View(address), true, true);
        if (!answer.Found()) {
            return ResultOf(answer);
        }
        out->SetText(FormatPostalCode(answer.code));
        return 0;
    });
}

int WINAPI ZIP_GetZipCode2(const CSprString* address, CSprData* out, int checkPref)
{
    if (out == nullptr) {
        return kNotFound;
    }
    return WithLookup([&](const CZipLookup& z) {
        const auto answer = z.CodeOfAddress(View(address), checkPref != 0, false);
        if (!answer.Found()) {
            return ResultOf(answer);
        }
        SetList(out, {FormatPostalCode(answer.code), answer.address});
        return 0;
    });
}

int WINAPI ZIP_GetCorp(const CSprString* code, CSprData* out, int checkPref, int checkKabu)
{
    if (out == nullptr) {
        return kNotFound;
    }
    return WithLookup([&](const CZipLookup& z) {
        const auto corp = z.CorpOfCode(View(code), checkPref != 0, checkKabu != 0);
        if (!corp) {
            return kNotFound;
        }
        SetList(out, {corp->name, corp->address1, corp->address2});
        return 0;
    });
}

int WINAPI ZIP_GetCorpCode(const CSprString* company, CSprData* out, int checkPref)
{
    if (out == nullptr) {
        return kNotFound;
    }
    return WithLookup([&](const CZipLookup& z) {
        const auto corp = z.CodeOfCorp(View(company), checkPref != 0);
        if (!corp) {
            return kNotFound;
        }
        SetList(out, {FormatPostalCode(corp->code), corp->address1, corp->address2});
        return 0;
    });
}

int WINAPI ZIP_SeperateAddress(const char16_t* text, void* block)
{
    try {
        const std::u16string address = text ? std::u16string(text) : std::u16string();
        // Without an open dictionary the numbers are still found.
        const auto parts = qn::postal::SplitAddress(CZipLibrary::Instance().Lookup(), address);
        // With a null block the encoder only measures; the same parts are encoded into the block
        // further down.
        const std::size_t size = qn::postal::EncodeAddressParts(parts, nullptr, 0);
        SplitMemo& memo = Memo();
        std::lock_guard lock(memo.mutex);
        if (block == nullptr) {
            memo.text = address;
            memo.size = size;
            return static_cast<int>(size);
        }
        // Size is compared as well as text, because opening or closing a dictionary between the
        // calls can change the parts. A size request for another address replaces the memo, so a
        // later fill for the first address ends here.
        if (memo.text != address || memo.size != size) {
            // The caller's block has the size of an earlier answer: do not write past 8 bytes.
            const std::uint32_t zero[2] = {0, 0};
            std::memcpy(block, zero, sizeof zero);
            return static_cast<int>(size);
        }
        // Still under the lock, so the memo cannot change between the check and the write.
        qn::postal::EncodeAddressParts(parts, block, size);
        return static_cast<int>(size);
    } catch (...) {
        return 0;
    }
}

int WINAPI ZIP_GetPrefectureList(int, CSprData* names, CSprData* readings, CSprData* keys)
{
    if (names == nullptr || readings == nullptr || keys == nullptr) {
        return kNotFound;
    }
    return WithLookup([&](const CZipLookup& z) {
        names->Release();
        readings->Release();
        keys->Release();
        // The three lists share one index from 1, so entry i of each describes the same
        // prefecture.
        std::int32_t i = 1;
        for (const auto& p : z.Prefectures()) {
            names->At(i).SetText(p.name);
            readings->At(i).SetText(p.reading);
            keys->At(i).SetLong(static_cast<std::int32_t>(p.key));
            ++i;
        }
        return 0;
    });
}

int WINAPI ZIP_GetLowestTimeiKey(const CSprString* text)
{
    const int key = WithLookup([&](const CZipLookup& z) { return static_cast<int>(z.LowestPlaceKey(View(text))); });
    // Turns WithLookup's -1 into 0, so no dictionary, no match and an ambiguous match all look
    // alike to the caller.
    return key > 0 ? key : 0;
}

// The output order is names, keys, readings, unlike ZIP_GetPrefectureList, which takes readings
// before keys. On success the level of the listed places is returned instead of 0.
int WINAPI ZIP_GetLowerTimeiListByKey(int key, CSprData* names, CSprData* keys, CSprData* readings, int)
{
    if (names == nullptr || keys == nullptr || readings == nullptr || key <= 0) {
        return kNotFound;
    }
    return WithLookup([&](const CZipLookup& z) {
        std::vector<qn::postal::PlaceEntry> below;
        const int level = z.Children(static_cast<std::uint32_t>(key), below);
        // Checked before the lists are released, so an unknown key leaves them unchanged.
        if (level < 0) {
            return kNotFound;
        }
        names->Release();
        keys->Release();
        readings->Release();
        std::int32_t i = 1;
        for (const auto& p : below) {
            names->At(i).SetText(p.name);
            keys->At(i).SetLong(static_cast<std::int32_t>(p.key));
            readings->At(i).SetText(p.reading);
            ++i;
        }
        return level;
    });
}

}  // extern "C"

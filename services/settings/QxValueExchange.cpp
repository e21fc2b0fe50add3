/*
 * Moves the numbered values of a record between its fields and the profile store, driven by a
 * template in the module's resources. Load walks the template: an entry is an item number, a kind
 * and a default, and ExchangeItem, overridden by the record, passes the item to the Exchange
 * method for its type. That method first reads the default from m_cursor, in both modes, because
 * this moves the walk to the next entry. It then fills the field from the stored value or the
 * default, or writes the field out. The cursor is valid only while Load runs.
 */
#include "services/settings/QxValueExchange.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "framework/FwState.h"
#include "misc/core/ByteStream.h"
#include "misc/core/Cp932.h"
#include "misc/core/SettingsStore.h"
#include "uilib/text/WideString.h"

namespace {

std::string ValueName(int item) { return std::to_string(item); }

using qn::misc::ByteWriter;

// A stored binary value read as words, never past its end.
class StoredReader {
public:
    explicit StoredReader(const std::vector<std::uint8_t>& data) : m_data(data) {}
    bool Has(std::size_t bytes) const { return m_pos + bytes <= m_data.size(); }
    std::uint16_t Word() {
        if (!Has(2)) {
            // A lone last byte is dropped: moving to the end makes Has fail from then on, so loops
            // that test it stop.
            m_pos = m_data.size();
            return 0;
        }
        std::uint16_t w = qn::misc::ReadLe16(m_data.data() + m_pos);
        m_pos += 2;
        return w;
    }
    std::int32_t Int32() {
        std::uint32_t low = Word();
        std::uint32_t high = Word();
        return static_cast<std::int32_t>(low | (high << 16));
    }
    std::size_t Pos() const { return m_pos; }
    std::size_t Size() const { return m_data.size(); }
    const std::uint8_t* At() const { return m_data.data() + m_pos; }
    // Clamped to the end, as a text without a terminator asks for one byte more than there is.
    void Skip(std::size_t bytes) { m_pos = m_pos + bytes > m_data.size() ? m_data.size() : m_pos + bytes; }

private:
    const std::vector<std::uint8_t>& m_data;
    std::size_t m_pos = 0;
};

// Divides by 10 once per decimal: mantissa 1234 with 2 decimals gives about 12.34. Zero or
// negative decimals leave the mantissa as it is.
double Scale(std::int32_t mantissa, int decimals) {
    double value = mantissa;
    for (int i = 0; i < decimals; ++i)
        value *= 0.1;
    return value;
}

std::int32_t Mantissa(double value, int decimals) {
    for (int i = 0; i < decimals; ++i)
        value *= 10.0;
    // Adding 0.49 before cutting rounds, with an exact half going towards zero: 1234.6 becomes
    // 1235.09 and then 1235, but 1234.5 becomes 1234.99 and then 1234.
    value += value < 0 ? -0.49 : 0.49;
    double truncated = std::trunc(value);
    // The limits come before the cast, since converting a double outside the range of the integer
    // type is undefined.
    if (truncated > 2147483647.0)
        return 2147483647;
    if (truncated < -2147483648.0)
        return -2147483647 - 1;
    return static_cast<std::int32_t>(truncated);
}

}  // namespace

CQxValueExchange::CQxValueExchange(WORD id) : m_id(id) {}

CQxValueExchange::~CQxValueExchange() { m_store.Close(); }

void CQxValueExchange::ExchangeItem(int, int, int) {}

void CQxValueExchange::BuildKeyPath() {
    // Built once and kept, so a later change of m_rootPath has no effect.
    if (!m_keyPath.IsEmpty())
        return;
    std::string root = m_rootPath.GetString();
    if (root.empty())
        root = "QfexVsaSample\\1.0\\USER\\VSA\\";
    else if (root[0] == '\\')
        root.erase(0, 1);
    m_keyPath = (root + std::to_string(m_id)).c_str();
}

// Loads or saves, by mode. False means the template resource was not available; nothing has then
// been read or written.
bool CQxValueExchange::Load(int mode) {
    BuildKeyPath();
    LPCSTR name = MAKEINTRESOURCEA(m_id);
    LPCSTR type = MAKEINTRESOURCEA(kProfileResourceType);
    HINSTANCE module = FwFindResourceInstance(name, type);
    HRSRC info = module ? ::FindResourceA(module, name, type) : nullptr;
    HGLOBAL loaded = info ? ::LoadResource(module, info) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data)
        return false;
    m_start = m_cursor = static_cast<const std::uint8_t*>(data);
    m_end = m_start + ::SizeofResource(module, info);
    // A record never saved has no key: its reads find that once, not once a value.
    std::optional<qn::misc::SettingsReadPass> pass;
    if (Reading(mode))
        pass.emplace(ProfileBackend(), qn::misc::Hive::User);
    m_store.Open(m_keyPath, qn::misc::kStoreOpenWrite);
    // The walk ends at item -1 or when no whole word is left; -2 is a bare word with no kind or
    // default behind it.
    while (m_cursor + 2 <= m_end) {
        auto item = static_cast<std::int16_t>(ReadWord());
        if (item == -1)
            break;
        if (item == -2)
            continue;
        int kind = ReadWord();
        const std::uint8_t* before = m_cursor;
        ExchangeItem(item, kind, mode);
        // An item its record does not route would leave the cursor on its
        // default and every later item would be read from the wrong place.
        if (m_cursor == before)
            SkipDefault(kind);
    }
    m_store.Close();
    // With null pointers the readers return 0 or empty text, so an Exchange call outside Load does
    // not touch the resource.
    m_start = m_cursor = m_end = nullptr;
    return true;
}

std::uint16_t CQxValueExchange::ReadWord() {
    if (!m_cursor || m_cursor + 2 > m_end) {
        m_cursor = m_end;
        return 0;
    }
    std::uint16_t w = qn::misc::ReadLe16(m_cursor);
    m_cursor += 2;
    return w;
}

// The low word comes first: 0x5678 then 0x1234 gives 0x12345678.
std::int32_t CQxValueExchange::ReadInt32() {
    std::uint32_t low = ReadWord();
    std::uint32_t high = ReadWord();
    return static_cast<std::int32_t>(low | (high << 16));
}

// Only a unit equal to 0 ends a text (U+3000 has a zero low byte).
std::wstring CQxValueExchange::ReadText() {
    std::wstring text;
    while (m_cursor && m_cursor + 2 <= m_end) {
        wchar_t unit = static_cast<wchar_t>(ReadWord());
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return text;
}

// Each case has to move the cursor exactly as far as the Exchange method of that kind, or the
// entries behind it would be misread. A new kind needs a case here too.
void CQxValueExchange::SkipDefault(int kind) {
    switch (kind) {
    case kItemShort: ReadWord(); break;
    case kItemInt: ReadInt32(); break;
    case kItemString:
    case kItemWideString: ReadText(); break;
    case kItemBlock: {
        std::size_t n = ReadWord();
        std::size_t step = n & ~static_cast<std::size_t>(1);
        m_cursor = static_cast<std::size_t>(m_end - m_cursor) < step ? m_end : m_cursor + step;
        break;
    }
    case kItemDecimal: ReadWord(); ReadInt32(); break;
    case kItemShortList:
    case kItemIntList: {
        int count = ReadWord();
        for (int i = 0; i < count; ++i)
            kind == kItemShortList ? static_cast<void>(ReadWord()) : static_cast<void>(ReadInt32());
        break;
    }
    case kItemStringList: {
        int count = ReadWord();
        for (int i = 0; i < count; ++i)
            ReadText();
        break;
    }
    default: break;
    }
}

// Works inside and outside Load: it opens the store only when closed and then closes it again. The
// key path must already be built, which Load does.
bool CQxValueExchange::IsNumberStored(int item) {
    // A missing value reads as the default given: two defaults tell it apart.
    const bool opened = !m_store.IsOpen() && m_store.Open(m_keyPath, 0);
    const std::string name = ValueName(item);
    int low = 0, high = 0;
    // A stored 7 comes back as 7 twice, a missing value as INT_MIN and then INT_MAX. Even a stored
    // INT_MIN is recognised, as both reads return it.
    m_store.GetInt(nullptr, name.c_str(), &low, INT_MIN);
    m_store.GetInt(nullptr, name.c_str(), &high, INT_MAX);
    if (opened)
        m_store.Close();
    return low == high;
}

bool CQxValueExchange::ReadStored(int item, std::vector<std::uint8_t>& out) const {
    std::string name = ValueName(item);
    // A null buffer with a very large size asks for the size alone; the second call fetches the
    // data.
    int size = m_store.GetBinary(nullptr, name.c_str(), nullptr, 0x7FFFFFFF);
    if (size <= 0)
        return false;
    out.assign(static_cast<std::size_t>(size), 0);
    int got = m_store.GetBinary(nullptr, name.c_str(), out.data(), static_cast<std::uint32_t>(size));
    if (got <= 0)
        return false;
    out.resize(static_cast<std::size_t>(got) < out.size() ? static_cast<std::size_t>(got) : out.size());
    return true;
}

// The default is read even when saving, to move the cursor on. Loading returns the value, saving 1
// for success or 0.
int CQxValueExchange::ExchangeShort(int item, std::int16_t& value, int, int mode) {
    auto def = static_cast<std::int16_t>(ReadWord());
    std::string name = ValueName(item);
    if (mode == kExchangeLoad) {
        int read = def;
        if (!m_defaultsOnly)
            m_store.GetInt(nullptr, name.c_str(), &read, def);
        // Keeps the low 16 bits of the number read: 65535 becomes -1.
        value = static_cast<std::int16_t>(read & 0xFFFF);
        return value;
    }
    if (mode == kExchangeSave)
        return m_store.SetInt(nullptr, name.c_str(), value) ? 1 : 0;
    return 0;
}

int CQxValueExchange::ExchangeInt(int item, std::int32_t& value, int, int mode) {
    std::int32_t def = ReadInt32();
    std::string name = ValueName(item);
    if (mode == kExchangeLoad) {
        int read = def;
        if (!m_defaultsOnly)
            m_store.GetInt(nullptr, name.c_str(), &read, def);
        value = read;
        return value;
    }
    if (mode == kExchangeSave)
        return m_store.SetInt(nullptr, name.c_str(), value) ? 1 : 0;
    return 0;
}

// Exchanges a code-page text whose default is UTF-16. The result in both modes is the size of the
// default in the template, terminator included (6 for "ab"), not a success flag.
int CQxValueExchange::ExchangeString(int item, CString& text, int, int mode) {
    std::wstring def = ReadText();
    int advance = static_cast<int>(2 * (def.size() + 1));
    std::string name = ValueName(item);
    if (mode == kExchangeLoad) {
        // No default is passed here, so a missing value gives 0 instead of the length of a
        // substitute.
        int size = Reading(mode) ? m_store.GetString(nullptr, name.c_str(), nullptr, 0x7FFFFFFF, nullptr) : 0;
        if (size <= 0) {
            text = WideToCp932(def).c_str();
        } else {
            // The extra zero byte ends the text even if the stored one has no terminator.
            std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
            m_store.GetString(nullptr, name.c_str(), buffer.data(), static_cast<std::uint32_t>(size), nullptr);
            text = buffer.data();
        }
    } else if (mode == kExchangeSave) {
        m_store.SetString(nullptr, name.c_str(), text.GetString());
    }
    return advance;
}

// Stored as binary: a kind word, then UTF-16 units without a terminator, so "ab" takes 6 bytes. A
// value holding just the kind word loads as an empty text, not as the default.
int CQxValueExchange::ExchangeWideString(int item, std::wstring& text, int kind, int mode) {
    std::wstring def = ReadText();
    int advance = static_cast<int>(2 * (def.size() + 1));
    std::string name = ValueName(item);
    if (mode == kExchangeLoad) {
        std::vector<std::uint8_t> stored;
        if (Reading(mode) && ReadStored(item, stored)) {
            StoredReader in(stored);
            in.Word();  // kind
            std::wstring value;
            while (in.Has(2)) {
                wchar_t unit = static_cast<wchar_t>(in.Word());
                if (unit == 0)
                    break;  // written with its terminator: the same text
                value.push_back(unit);
            }
            text = value;
        } else {
            text = def;
        }
    } else if (mode == kExchangeSave) {
        std::vector<std::uint8_t> out;
        ByteWriter(out).U16(static_cast<std::uint16_t>(kind));
        for (wchar_t unit : text)
            ByteWriter(out).U16(static_cast<std::uint16_t>(unit));
        m_store.SetBinary(nullptr, name.c_str(), out.data(), static_cast<std::uint32_t>(out.size()));
    }
    return advance;
}

// Goes through a copy, with a null text taken as empty; the field is assigned on loading only.
int CQxValueExchange::ExchangeWideText(int item, CWideString& text, int kind, int mode) {
    std::wstring buffer = text.GetText() ? text.GetText() : L"";
    int result = ExchangeWideString(item, buffer, kind, mode);
    if (mode == kExchangeLoad)
        text = buffer.c_str();
    return result;
}

// The stored form is a kind word, a byte count and the data. The count has 16 bits, so a block may
// hold at most 65,535 bytes.
int CQxValueExchange::ExchangeBlock(int item, std::vector<std::uint8_t>& block, int kind, int mode) {
    std::size_t n = ReadWord();
    std::size_t available = static_cast<std::size_t>(m_end - m_cursor);
    std::vector<std::uint8_t> def(m_cursor, m_cursor + (n < available ? n : available));
    std::size_t step = n & ~static_cast<std::size_t>(1);
    m_cursor = available < step ? m_end : m_cursor + step;
    std::string name = ValueName(item);
    if (mode == kExchangeLoad) {
        std::vector<std::uint8_t> stored;
        if (Reading(mode) && ReadStored(item, stored)) {
            StoredReader in(stored);
            in.Word();  // kind
            std::size_t count = in.Word();
            // The count is checked against the data: a count of 10 with 6 bytes present yields 6.
            std::size_t present = in.Size() - in.Pos();
            block.assign(in.At(), in.At() + (count < present ? count : present));
        } else {
            block = def;
        }
    } else if (mode == kExchangeSave) {
        std::vector<std::uint8_t> out;
        ByteWriter(out).U16(static_cast<std::uint16_t>(kind));
        ByteWriter(out).U16(static_cast<std::uint16_t>(block.size()));
        out.insert(out.end(), block.begin(), block.end());
        m_store.SetBinary(nullptr, name.c_str(), out.data(), static_cast<std::uint32_t>(out.size()));
    }
    return static_cast<int>(step + 2);
}

// Held as a whole number and a count of decimals: 12.34 with 2 decimals is stored as 2 and 1234.
// Saving uses the template's decimals, loading the ones stored with the value, which fit it even
// if the template has changed.
int CQxValueExchange::ExchangeDecimal(int item, double& value, int kind, int mode) {
    int decimals = static_cast<std::int16_t>(ReadWord());
    std::int32_t mantissa = ReadInt32();
    std::string name = ValueName(item);
    if (mode == kExchangeLoad) {
        std::vector<std::uint8_t> stored;
        if (Reading(mode) && ReadStored(item, stored) && stored.size() >= 8) {
            StoredReader in(stored);
            in.Word();  // kind
            int storedDecimals = static_cast<std::int16_t>(in.Word());
            value = Scale(in.Int32(), storedDecimals);
        } else {
            value = Scale(mantissa, decimals);
        }
    } else if (mode == kExchangeSave) {
        std::vector<std::uint8_t> out;
        ByteWriter(out).U16(static_cast<std::uint16_t>(kind));
        ByteWriter(out).U16(static_cast<std::uint16_t>(decimals));
        ByteWriter(out).I32(Mantissa(value, decimals));
        m_store.SetBinary(nullptr, name.c_str(), out.data(), static_cast<std::uint32_t>(out.size()));
    }
    return 6;
}

// Serves 16-bit and 32-bit lists, with T deduced from the vector. Loaded values are appended, so a
// caller that wants just these must pass an empty list. The stored count has 16 bits, which limits
// a list to 65,535 entries; two 32-bit values take 2 + 2 + 8 = 12 bytes.
template <typename T>
int CQxValueExchange::ExchangeNumberList(int item, std::vector<T>& list, int kind, int mode) {
    // Both list kinds: 16-bit or 32-bit values after a tag and a count.
    auto readDefault = [this]() -> T {
        if constexpr (sizeof(T) == 2)
            return static_cast<T>(ReadWord());
        else
            return static_cast<T>(ReadInt32());
    };
    int count = ReadWord();
    std::vector<T> def;
    for (int i = 0; i < count; ++i)
        def.push_back(readDefault());
    std::string name = ValueName(item);
    if (mode == kExchangeLoad) {
        std::vector<std::uint8_t> stored;
        if (Reading(mode) && ReadStored(item, stored)) {
            StoredReader in(stored);
            in.Word();  // tag
            int storedCount = in.Word();
            // Ends at the count or at the last complete value, whichever comes first: a count of 5
            // with data for 3 gives 3.
            for (int i = 0; i < storedCount && in.Has(sizeof(T)); ++i) {
                if constexpr (sizeof(T) == 2)
                    list.push_back(static_cast<T>(in.Word()));
                else
                    list.push_back(static_cast<T>(in.Int32()));
            }
        } else {
            list.insert(list.end(), def.begin(), def.end());
        }
    } else if (mode == kExchangeSave) {
        std::vector<std::uint8_t> out;
        ByteWriter(out).U16(static_cast<std::uint16_t>(kind));
        ByteWriter(out).U16(static_cast<std::uint16_t>(list.size()));
        for (T v : list) {
            if constexpr (sizeof(T) == 2)
                ByteWriter(out).U16(static_cast<std::uint16_t>(v));
            else
                ByteWriter(out).I32(v);
        }
        m_store.SetBinary(nullptr, name.c_str(), out.data(), static_cast<std::uint32_t>(out.size()));
    }
    return static_cast<int>(sizeof(T)) * count + 2;
}

int CQxValueExchange::ExchangeShortList(int item, std::vector<std::int16_t>& list, int kind, int mode) {
    return ExchangeNumberList(item, list, kind, mode);
}

int CQxValueExchange::ExchangeIntList(int item, std::vector<std::int32_t>& list, int kind, int mode) {
    return ExchangeNumberList(item, list, kind, mode);
}

// Defaults are UTF-16 texts, stored ones code-page bytes with a zero byte after each: "ab" and an
// empty text take 2 + 2 + 3 + 1 = 8 bytes. As with the number lists, loading appends.
int CQxValueExchange::ExchangeStringList(int item, std::vector<CString>& list, int kind, int mode) {
    // Texts vary in length, so the size returned is measured from where the cursor started.
    const std::uint8_t* begin = m_cursor;
    int count = ReadWord();
    std::vector<std::wstring> def;
    for (int i = 0; i < count; ++i)
        def.push_back(ReadText());
    int advance = static_cast<int>(m_cursor - begin);
    std::string name = ValueName(item);
    if (mode == kExchangeLoad) {
        std::vector<std::uint8_t> stored;
        if (Reading(mode) && ReadStored(item, stored)) {
            StoredReader in(stored);
            in.Word();  // kind
            int storedCount = in.Word();
            for (int i = 0; i < storedCount && in.Has(1); ++i) {
                const char* text = reinterpret_cast<const char*>(in.At());
                std::size_t left = in.Size() - in.Pos();
                // The search for the terminator stays inside the stored data, so a last text
                // without one is taken up to the end.
                std::size_t length = strnlen(text, left);
                list.emplace_back(std::string(text, length).c_str());
                in.Skip(length + 1);
            }
        } else {
            for (const std::wstring& text : def)
                list.emplace_back(WideToCp932(text).c_str());
        }
    } else if (mode == kExchangeSave) {
        std::vector<std::uint8_t> out;
        ByteWriter(out).U16(static_cast<std::uint16_t>(kind));
        ByteWriter(out).U16(static_cast<std::uint16_t>(list.size()));
        for (const CString& text : list) {
            const char* p = text.GetString();
            out.insert(out.end(), p, p + std::strlen(p) + 1);
        }
        m_store.SetBinary(nullptr, name.c_str(), out.data(), static_cast<std::uint32_t>(out.size()));
    }
    return advance;
}

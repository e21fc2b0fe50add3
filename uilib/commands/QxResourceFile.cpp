/*
 * Turns a module's resource section into a sorted tree in memory, lets callers edit the tree, and
 * builds a whole new module from it. BeginUpdate locks the file, parses it and starts a session;
 * ReadResource and WriteResource then work on the tree alone, and EndUpdate serialises it and
 * replaces the file. Lookups are binary searches, so types, names and languages must stay in
 * order. The parser also checks each file written, so ParseImage and BuildImage must agree on the
 * layout. Failures are reported through the last error, which is saved before cleanup calls that
 * could change it.
 */
#include "uilib/commands/QxResourceFile.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <cwctype>

#include "misc/core/ByteStream.h"
#include "misc/win/ScopedHandle.h"
#include "uilib/text/WideString.h"

using qn::misc::ReadLe16;
using qn::misc::ReadLe32;
using qn::misc::WriteLe16;
using qn::misc::WriteLe32;

namespace {
// One hook for the whole process, shared by all instances; while it is null the write steps run
// without interruption.
CQxResourceFile::FailureHook g_failureHook = nullptr;

constexpr DWORD kFileAlignment = 0x200;
constexpr DWORD kSectionAlignment = 0x1000;
// Serves both as the room for all headers and as the file offset where the .rsrc data starts, so
// the headers and both section entries must fit in it.
constexpr DWORD kHeaderSize = 0x200;
constexpr std::size_t kNtHeadersSize = 248;  // signature, file header, PE32 optional header

// Rounds up to a multiple of alignment: 0x210 with 0x200 gives 0x40F / 0x200 = 2, so 0x400. Zero
// stays zero.
DWORD AlignUp(DWORD value, DWORD alignment) { return (value + alignment - 1) / alignment * alignment; }

// Reads one directory level of the section; depth 0 types, 1 names, 2 languages.
struct SectionReader {
    const std::uint8_t* base;
    std::size_t size;
    // Directory offsets count from the start of the section, but data entries hold addresses in
    // the loaded module; ReadData subtracts this to get back to a section offset.
    DWORD virtualAddress;

    // A name is a 16-bit length in UTF-16 units followed by the units, with no terminator. The
    // length word is checked to lie inside the section before it is read, then the text it
    // announces.
    bool ReadName(std::uint32_t offset, CQxResourceFile::Key& key) const {
        if (offset + 2 > size) return false;
        std::uint16_t length = ReadLe16(base + offset);
        if (offset + 2 + 2 * static_cast<std::size_t>(length) > size) return false;
        key.isId = false;
        key.name.resize(length);
        for (std::uint16_t i = 0; i < length; ++i) key.name[i] = static_cast<wchar_t>(ReadLe16(base + offset + 2 + 2 * i));
        return true;
    }
    // The high bit tells a name offset from an id. Without it the word must fit in 16 bits, since
    // a larger value would be cut to a different id when stored in key.id.
    bool ReadKey(std::uint32_t word, CQxResourceFile::Key& key) const {
        if (word & 0x80000000u) return ReadName(word & 0x7FFFFFFFu, key);
        if (word > 0xFFFF) return false;
        key.isId = true;
        key.id = static_cast<WORD>(word);
        return true;
    }
    // Calls visit(key, dataWord) for each entry of the directory at offset.
    template <class Visit> bool Walk(std::uint32_t offset, Visit visit) const {
        // The fixed 16-byte directory header must fit before its counts can be read.
        if (static_cast<std::size_t>(offset) + 16 > size) return false;
        // Named and id entries are counted separately but stored in one run. With 2 named and 3 id
        // entries the directory needs 16 + 8 * 5 = 56 bytes.
        std::size_t count = static_cast<std::size_t>(ReadLe16(base + offset + 12)) + ReadLe16(base + offset + 14);
        if (offset + 16 + 8 * count > size) return false;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* entry = base + offset + 16 + 8 * i;
            CQxResourceFile::Key key;
            // The first bad key or refused entry ends the walk with false, and the nested walks
            // pass that up, so one malformed entry rejects the whole section.
            if (!ReadKey(ReadLe32(entry), key) || !visit(key, ReadLe32(entry + 4))) return false;
        }
        return true;
    }
    bool ReadData(std::uint32_t offset, CQxResourceFile::Language& language) const {
        // A set high bit would mean a further directory, but below the language level only a data
        // entry is accepted.
        if (offset & 0x80000000u || static_cast<std::size_t>(offset) + 16 > size) return false;
        std::uint32_t rva = ReadLe32(base + offset), length = ReadLe32(base + offset + 4);
        // The comparisons subtract instead of adding, so large values cannot wrap around. With the
        // section at 0x1000 and 0x200 bytes long, address 0x1058 is offset 0x58 and at most 0x1A8
        // bytes may follow.
        if (rva < virtualAddress || rva - virtualAddress > size || length > size - (rva - virtualAddress)) return false;
        const std::uint8_t* data = base + (rva - virtualAddress);
        language.data.assign(data, data + length);
        language.codePage = ReadLe32(base + offset + 8);
        return true;
    }
};

// Uses the same towupper as CompareKeys, so folding a name here does not change where it sorts.
std::wstring Upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

// Binary search that returns items.end() when the key is absent. The items must already be in
// CompareKeys order, or an existing key can be missed.
template <class T> typename std::vector<T>::iterator FindKey(std::vector<T>& items, const CQxResourceFile::Key& key) {
    auto it = std::lower_bound(items.begin(), items.end(), key,
                               [](const T& item, const CQxResourceFile::Key& k) {
                                   return CQxResourceFile::CompareKeys(item.key, k) < 0;
                               });
    return it != items.end() && CQxResourceFile::CompareKeys(it->key, key) == 0 ? it : items.end();
}

// Compares position by position, so two trees with the same content in a different order count as
// different. Keys compare without regard to case, data byte for byte.
bool SameTree(const std::vector<CQxResourceFile::Type>& a, const std::vector<CQxResourceFile::Type>& b) {
    auto sameKey = [](const CQxResourceFile::Key& x, const CQxResourceFile::Key& y) {
        return CQxResourceFile::CompareKeys(x, y) == 0;
    };
    if (a.size() != b.size()) return false;
    for (std::size_t t = 0; t < a.size(); ++t) {
        if (!sameKey(a[t].key, b[t].key) || a[t].names.size() != b[t].names.size()) return false;
        for (std::size_t n = 0; n < a[t].names.size(); ++n) {
            const auto& x = a[t].names[n];
            const auto& y = b[t].names[n];
            if (!sameKey(x.key, y.key) || x.languages.size() != y.languages.size()) return false;
            for (std::size_t l = 0; l < x.languages.size(); ++l)
                if (x.languages[l].id != y.languages[l].id || x.languages[l].data != y.languages[l].data) return false;
        }
    }
    return true;
}

// Space a name takes in the section: length word plus text, rounded up to 4 bytes so that what
// follows stays aligned. Three characters need 2 + 6 = 8 bytes, four need 10 and take 12; ids are
// stored in the entry itself and take none.
std::size_t NameBytes(const CQxResourceFile::Key& key) { return key.isId ? 0 : (2 + 2 * key.name.size() + 3) / 4 * 4; }
}  // namespace

int CQxResourceFile::ExplainLoadFailure(const char* path) {
    // Sharing is as wide as possible so that a file others are using can still be opened where
    // their own sharing allows it. A file held by an open update session is unshared, so it fails
    // here and gives -1.
    if (const qn::misc::UniqueHandle file{
            ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr)})
        return -11;
    DWORD error = GetLastError();
    return error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME || error == ERROR_BAD_PATHNAME ? -2 : -1;
}

void CQxResourceFile::SetFailureHook(FailureHook hook) { g_failureHook = hook; }

int CQxResourceFile::CompareKeys(const Key& a, const Key& b) {
    // Named keys must come first because a directory header only gives the number of named entries
    // and then of ids; readers rely on that order to tell the two groups apart.
    if (a.isId != b.isId) return a.isId ? 1 : -1;
    if (a.isId) return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
    std::size_t n = std::min(a.name.size(), b.name.size());
    for (std::size_t i = 0; i < n; ++i) {
        wint_t x = std::towupper(a.name[i]), y = std::towupper(b.name[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // Reached when one name is a prefix of the other or both are equal, so "ABC" sorts before
    // "ABCD".
    return a.name.size() < b.name.size() ? -1 : a.name.size() > b.name.size() ? 1 : 0;
}

bool CQxResourceFile::MakeKey(LPCSTR text, Key& key) {
    // An id is passed in the pointer value itself, so this test must come before the text is read.
    // A null pointer therefore gives id 0, while a text such as "#12" stays a name.
    if (IS_INTRESOURCE(text)) {
        key.isId = true;
        key.id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(text));
        return true;
    }
    const std::wstring wide = Cp932ToWide(text);
    // Empty names are refused, and the limit keeps the length well within the 16-bit field that
    // BuildImage writes.
    if (wide.empty() || wide.size() >= 0x8000) return false;
    key.isId = false;
    key.name = Upper(wide);
    return true;
}

// Works on the bytes as stored in the file, not as mapped by the loader, so sections are found by
// their file offsets. On false the tree may hold the types parsed before the error and must not be
// used.
bool CQxResourceFile::ParseImage(const std::uint8_t* image, std::size_t size, std::vector<Type>& tree,
                                 DWORD* imageBase, bool requireResourceOnly) {
    tree.clear();
    if (size < 64 || ReadLe16(image) != 0x5A4D) return false;
    std::uint32_t peOffset = ReadLe32(image + 0x3C);
    // 312 is the 64-byte DOS header plus the 248 bytes of NT headers. Testing it first also keeps
    // size - 24 from wrapping below zero.
    if (size < 312 || peOffset > size - 24 || ReadLe32(image + peOffset) != 0x00004550) return false;
    std::uint16_t sections = ReadLe16(image + peOffset + 6);
    std::uint16_t optionalSize = ReadLe16(image + peOffset + 20);
    std::size_t table = static_cast<std::size_t>(peOffset) + 24 + optionalSize;
    // The section table follows the optional header, so its end being inside the file also covers
    // the optional header. That header needs at least 32 bytes because the image base is read from
    // its bytes 28 to 31.
    if (table + 40 * static_cast<std::size_t>(sections) > size || optionalSize < 32) return false;
    // The 32-bit base field exists only in the PE32 form; for other forms the same default as
    // m_imageBase is used, and the rebuilt module is PE32 in either case.
    if (imageBase) *imageBase = ReadLe16(image + peOffset + 24) == 0x10B ? ReadLe32(image + peOffset + 24 + 28) : 0x10000000;
    const std::uint8_t* rsrc = nullptr;
    for (std::uint16_t i = 0; i < sections; ++i) {
        const std::uint8_t* s = image + table + 40 * i;
        // Section names fill up to 8 bytes without a terminator, so the ninth zero byte ends the
        // string for the comparison.
        char name[9] = {};
        std::memcpy(name, s, 8);
        bool isRsrc = lstrcmpiA(name, ".rsrc") == 0;
        if (requireResourceOnly && !isRsrc && lstrcmpiA(name, ".reloc") != 0) return false;
        // The first .rsrc section wins, but the loop goes on so that a later section of another
        // kind is still refused when requireResourceOnly is set.
        if (isRsrc && !rsrc) rsrc = s;
    }
    if (!rsrc) return false;
    std::uint32_t raw = ReadLe32(rsrc + 20), rawSize = ReadLe32(rsrc + 16);
    if (raw > size || rawSize > size - raw) return false;
    SectionReader reader{image + raw, rawSize, ReadLe32(rsrc + 12)};
    // Three nested walks for types, names and languages. Type and name entries must have the high
    // bit set, meaning they point to a directory. Each level is added to its parent only after
    // everything below it has parsed.
    return reader.Walk(0, [&](const Key& typeKey, std::uint32_t typeWord) {
        if (!(typeWord & 0x80000000u)) return false;
        Type type{typeKey, {}};
        bool ok = reader.Walk(typeWord & 0x7FFFFFFFu, [&](const Key& nameKey, std::uint32_t nameWord) {
            if (!(nameWord & 0x80000000u)) return false;
            Name name{nameKey, {}};
            bool inner = reader.Walk(nameWord & 0x7FFFFFFFu, [&](const Key& langKey, std::uint32_t dataWord) {
                // Languages are always numeric; a named entry at this level makes the section
                // malformed.
                if (!langKey.isId) return false;
                Language language;
                language.id = langKey.id;
                if (!reader.ReadData(dataWord, language)) return false;
                name.languages.push_back(std::move(language));
                return true;
            });
            if (inner) type.names.push_back(std::move(name));
            return inner;
        });
        if (ok) tree.push_back(std::move(type));
        return ok;
    });
}

// Measures every part first and then writes into a buffer of the final size, so the sums here and
// the offsets advanced below must use the same rounding. The tree must be in CompareKeys order,
// because entries are written as they come.
std::vector<std::uint8_t> CQxResourceFile::BuildImage(const std::vector<Type>& tree, DWORD imageBase) {
    // Layout of the section: directories, data entries, names, data.
    std::size_t dirBytes = 16 + 8 * tree.size(), dataEntries = 0, nameBytes = 0, dataBytes = 0;
    for (const Type& t : tree) {
        dirBytes += 16 + 8 * t.names.size();
        nameBytes += NameBytes(t.key);
        for (const Name& n : t.names) {
            dirBytes += 16 + 8 * n.languages.size();
            nameBytes += NameBytes(n.key);
            dataEntries += n.languages.size();
            for (const Language& l : n.languages) dataBytes += (l.data.size() + 3) / 4 * 4;
        }
    }
    // One type, name and language, all with ids, and 5 bytes of data give 72 bytes of directories,
    // 16 of data entry and 8 of padded data, 96 in total. An empty tree still has its 16-byte root
    // directory.
    const DWORD total = static_cast<DWORD>(dirBytes + 16 * dataEntries + nameBytes + dataBytes);
    const DWORD rsrcVa = AlignUp(kHeaderSize, kSectionAlignment);
    const DWORD rsrcRaw = AlignUp(total ? total : 16, kFileAlignment);
    // Addresses in memory advance by 0x1000 and file offsets by 0x200. For an empty tree .reloc
    // lies at address 0x2000 but at file offset 0x400, and the file is 0x600 bytes long.
    const DWORD relocVa = rsrcVa + AlignUp(total ? total : 16, kSectionAlignment);
    const DWORD relocRaw = kHeaderSize + rsrcRaw;
    std::vector<std::uint8_t> image(relocRaw + kFileAlignment, 0);

    // DOS header and stub of the running program, when they fit.
    DWORD peOffset = 64;
    auto* self = reinterpret_cast<const std::uint8_t*>(GetModuleHandleW(nullptr));
    if (self && ReadLe16(self) == 0x5A4D) {
        DWORD own = ReadLe32(self + 0x3C);
        // The copied stub must leave room for the NT headers and two 40-byte section entries:
        // 0x200 - 248 - 80 = 184, so a larger own header offset falls back to a plain 64-byte DOS
        // header.
        if (own >= 64 && own + kNtHeadersSize + 2 * 40 <= kHeaderSize) {
            std::memcpy(image.data(), self, own);
            peOffset = own;
        }
    }
    // Written after the copy so that the signature and header offset are right with or without the
    // borrowed stub.
    WriteLe16(image.data() + 0, 0x5A4D);
    WriteLe32(image.data() + 0x3C, peOffset);
    const DWORD now = static_cast<DWORD>(std::time(nullptr));
    std::size_t p = peOffset;
    WriteLe32(image.data() + p, 0x00004550);
    WriteLe16(image.data() + p + 4, 0x14C);
    WriteLe16(image.data() + p + 6, 2);
    WriteLe32(image.data() + p + 8, now);
    // The optional header is 224 bytes, the 248 of kNtHeadersSize less the 24 for signature and
    // file header. The section table below starts at o + 224 and depends on it.
    WriteLe16(image.data() + p + 20, 224);
    WriteLe16(image.data() + p + 22, 0x210E);
    std::size_t o = p + 24;
    WriteLe16(image.data() + o, 0x10B);
    WriteLe32(image.data() + o + 8, rsrcRaw + kFileAlignment);  // initialised data
    WriteLe32(image.data() + o + 20, 0x1000);                     // base of code
    WriteLe32(image.data() + o + 24, 0x1000);                     // base of data
    WriteLe32(image.data() + o + 28, imageBase);
    WriteLe32(image.data() + o + 32, kSectionAlignment);
    WriteLe32(image.data() + o + 36, kFileAlignment);
    WriteLe16(image.data() + o + 40, 1);  // OS version 1.0
    WriteLe16(image.data() + o + 48, 4);  // subsystem version 4.0
    // Image size in memory, with .reloc taking one aligned unit; for an empty tree this is 0x3000.
    WriteLe32(image.data() + o + 56, relocVa + kSectionAlignment);
    WriteLe32(image.data() + o + 60, kHeaderSize);
    WriteLe16(image.data() + o + 68, 2);  // GUI
    WriteLe32(image.data() + o + 72, 0x100000);
    WriteLe32(image.data() + o + 76, 0x1000);
    WriteLe32(image.data() + o + 80, 0x100000);
    WriteLe32(image.data() + o + 84, 0x1000);
    WriteLe32(image.data() + o + 92, 16);
    WriteLe32(image.data() + o + 96 + 8 * 2, rsrcVa);  // resource directory
    WriteLe32(image.data() + o + 96 + 8 * 2 + 4, total ? total : 16);
    WriteLe32(image.data() + o + 96 + 8 * 5, relocVa);  // base relocations
    WriteLe32(image.data() + o + 96 + 8 * 5 + 4, 8);
    std::size_t s = o + 224;
    std::memcpy(image.data() + s, ".rsrc", 5);
    WriteLe32(image.data() + s + 8, total ? total : 16);
    WriteLe32(image.data() + s + 12, rsrcVa);
    WriteLe32(image.data() + s + 16, rsrcRaw);
    WriteLe32(image.data() + s + 20, kHeaderSize);
    WriteLe32(image.data() + s + 36, 0x40000040);
    s += 40;
    std::memcpy(image.data() + s, ".reloc", 6);
    WriteLe32(image.data() + s + 8, 8);
    WriteLe32(image.data() + s + 12, relocVa);
    WriteLe32(image.data() + s + 16, kFileAlignment);
    WriteLe32(image.data() + s + 20, relocRaw);
    WriteLe32(image.data() + s + 36, 0x42000040);
    WriteLe32(image.data() + relocRaw + 4, 8);  // one empty relocation block

    // The section itself.
    const std::size_t base = kHeaderSize;
    // Four running offsets from the section start, one per part. In the 96-byte case above, the
    // data entry is at 72 and names and data both at 88, since ids take no name space.
    std::size_t dirAt = 0, entryAt = dirBytes, nameAt = entryAt + 16 * dataEntries, dataAt = nameAt + nameBytes;
    auto writeDir = [&](std::size_t at, std::size_t named, std::size_t ids) {
        WriteLe32(image.data() + base + at + 4, now);
        WriteLe16(image.data() + base + at + 12, static_cast<std::uint32_t>(named));
        WriteLe16(image.data() + base + at + 14, static_cast<std::uint32_t>(ids));
    };
    // Returns the word for a directory entry: the id itself, or the name's offset with the high
    // bit set, as ReadKey expects. It also advances nameAt, so it must be called exactly once per
    // key.
    auto writeName = [&](const Key& key) -> std::uint32_t {
        if (key.isId) return key.id;
        std::uint32_t at = static_cast<std::uint32_t>(nameAt);
        WriteLe16(image.data() + base + nameAt, static_cast<std::uint32_t>(key.name.size()));
        for (std::size_t i = 0; i < key.name.size(); ++i) WriteLe16(image.data() + base + nameAt + 2 + 2 * i, key.name[i]);
        nameAt += NameBytes(key);
        return 0x80000000u | at;
    };
    auto countNamed = [](const auto& items) {
        return static_cast<std::size_t>(std::count_if(items.begin(), items.end(), [](const auto& i) { return !i.key.isId; }));
    };
    writeDir(0, countNamed(tree), tree.size() - countNamed(tree));
    // The first free byte after the root directory; each directory placed below moves it past its
    // own header and entries.
    std::size_t next = 16 + 8 * tree.size();
    // Type directories first, then the language directories, type by type.
    std::vector<std::size_t> typeDirs;
    for (std::size_t t = 0; t < tree.size(); ++t) {
        // Remembered because the name entries are filled in by the second pass, once every type
        // directory has its place.
        typeDirs.push_back(next);
        WriteLe32(image.data() + base + dirAt + 16 + 8 * t, writeName(tree[t].key));
        WriteLe32(image.data() + base + dirAt + 16 + 8 * t + 4, 0x80000000u | static_cast<std::uint32_t>(next));
        writeDir(next, countNamed(tree[t].names), tree[t].names.size() - countNamed(tree[t].names));
        next += 16 + 8 * tree[t].names.size();
    }
    for (std::size_t t = 0; t < tree.size(); ++t) {
        for (std::size_t n = 0; n < tree[t].names.size(); ++n) {
            const Name& name = tree[t].names[n];
            std::size_t entry = typeDirs[t] + 16 + 8 * n;
            WriteLe32(image.data() + base + entry, writeName(name.key));
            WriteLe32(image.data() + base + entry + 4, 0x80000000u | static_cast<std::uint32_t>(next));
            writeDir(next, 0, name.languages.size());
            for (std::size_t l = 0; l < name.languages.size(); ++l) {
                const Language& language = name.languages[l];
                WriteLe32(image.data() + base + next + 16 + 8 * l, language.id);
                WriteLe32(image.data() + base + next + 16 + 8 * l + 4, static_cast<std::uint32_t>(entryAt));
                // This field alone takes an address in the loaded module; the other offsets in the
                // section are relative to its start.
                WriteLe32(image.data() + base + entryAt, rsrcVa + static_cast<std::uint32_t>(dataAt));
                WriteLe32(image.data() + base + entryAt + 4, static_cast<std::uint32_t>(language.data.size()));
                WriteLe32(image.data() + base + entryAt + 8, language.codePage);
                // An empty vector may have a null data pointer, which must not be given to memcpy
                // even for zero bytes.
                if (!language.data.empty())
                    std::memcpy(image.data() + base + dataAt, language.data.data(), language.data.size());
                entryAt += 16;
                // Moves past the padding as well, which is already zero because the buffer was
                // created zero-filled.
                dataAt += (language.data.size() + 3) / 4 * 4;
            }
            next += 16 + 8 * name.languages.size();
        }
    }
    return image;
}

// Writes to a temporary file and renames it over path as the last step, so a failure before the
// rename leaves the old file as it was. With a null expected the content must still parse but is
// not compared with a tree.
BOOL CQxResourceFile::WriteFileSafely(const std::string& path, const std::vector<std::uint8_t>& image,
                                      const std::vector<Type>* expected) {
    std::string folder = path;
    std::size_t slash = folder.find_last_of("\\/");
    folder = slash == std::string::npos ? "." : folder.substr(0, slash + 1);
    char temp[MAX_PATH] = {};
    DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // With a unique number of 0 this call also creates the file, so from here on each failure path
    // has to delete it.
    if (!GetTempFileNameA(folder.c_str(), "qrw", 0, temp)) return FALSE;
    DWORD error = ERROR_SUCCESS;
    qn::misc::UniqueHandle owned{
        ::CreateFileA(temp, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
    const HANDLE file = owned.Get();
    if (!owned) {
        error = GetLastError();
        DeleteFileA(temp);
        SetLastError(error);
        return FALSE;
    }
    // Written in two parts so that the hook can stop with a half-written file on disk. An odd size
    // puts the extra byte in the second part.
    const DWORD half = static_cast<DWORD>(image.size() / 2);
    DWORD written = 0, second = 0;
    bool ok = WriteFile(file, image.data(), half, &written, nullptr) && written == half;
    if (ok && g_failureHook && !g_failureHook(1)) ok = false, SetLastError(ERROR_WRITE_FAULT);
    ok = ok && WriteFile(file, image.data() + half, static_cast<DWORD>(image.size()) - half, &second, nullptr) &&
         second == image.size() - half && FlushFileBuffers(file);
    if (ok) {
        // Read back what reached the disk and check it holds the tree.
        std::vector<std::uint8_t> back(image.size());
        DWORD read = 0;
        std::vector<Type> tree;
        // The file pointer stands at the end after writing and must go back first. The bytes are
        // compared with the image, and parsing then shows that the image itself describes the
        // expected tree.
        ok = SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 &&
             ReadFile(file, back.data(), static_cast<DWORD>(back.size()), &read, nullptr) && read == back.size() &&
             back == image && ParseImage(back.data(), back.size(), tree, nullptr, true) &&
             (!expected || SameTree(tree, *expected));
        // A mismatch found by comparing sets no last error, so one is supplied when none is
        // present.
        if (!ok && GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_FILE_CORRUPT);
    }
    // Saved before the handle is closed and the file deleted, as both calls can overwrite the last
    // error.
    if (!ok) error = GetLastError();
    owned.Reset();  // closed before the rename
    if (ok && g_failureHook && !g_failureHook(2)) ok = false, error = ERROR_WRITE_FAULT;
    if (ok && !MoveFileExA(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        error = GetLastError();
    }
    if (!ok) {
        DeleteFileA(temp);
        SetLastError(error ? error : ERROR_WRITE_FAULT);
        return FALSE;
    }
    return TRUE;
}

BOOL CQxResourceFile::CreateFile(const char* path, DWORD imageBase) {
    if (!path || !*path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The root directory alone is written, and the same empty tree is what the read-back must
    // find.
    std::vector<Type> empty;
    return WriteFileSafely(path, BuildImage(empty, imageBase), &empty);
}

BOOL CQxResourceFile::BeginUpdate(const char* path, BOOL startEmpty) {
    // A session still open on this object is dropped with its unsaved edits.
    Close();
    if (!path || !*path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Opened without sharing and kept open for the session, so others cannot change the file
    // between this read and EndUpdate.
    HANDLE file = ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    LARGE_INTEGER size{};
    std::vector<std::uint8_t> image;
    // The upper bound of 256 MB keeps the size within the DWORD that ReadFile takes. A size
    // outside the range may leave no last error, which the fallback below covers.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < 0x10000000;
    DWORD read = 0;
    if (ok) {
        image.resize(static_cast<std::size_t>(size.QuadPart));
        ok = ReadFile(file, image.data(), static_cast<DWORD>(image.size()), &read, nullptr) && read == image.size();
    }
    std::vector<Type> tree;
    // Parsed even when startEmpty is set, because the file must still qualify as resource-only and
    // its image base is carried over to the new module.
    if (ok && !ParseImage(image.data(), image.size(), tree, &m_imageBase, true)) {
        ok = false;
        SetLastError(ERROR_BAD_EXE_FORMAT);
    }
    if (!ok) {
        DWORD error = GetLastError();
        CloseHandle(file);
        SetLastError(error ? error : ERROR_BAD_EXE_FORMAT);
        return FALSE;
    }
    // The handle, path and tree are stored only after everything has succeeded, so a failed call
    // leaves the object closed.
    m_hFile = file;
    m_path = path;
    m_bStartEmpty = startEmpty != FALSE;
    if (!m_bStartEmpty) m_tree.swap(tree);
    m_bModified = false;
    m_sizeDelta = 0;
    return TRUE;
}

// Gives out a pointer into the tree, not a copy; a later WriteResource or EndUpdate can invalidate
// it. For an empty resource the pointer may be null with size 0, so success is told by the return
// value.
BOOL CQxResourceFile::ReadResource(LPCSTR type, LPCSTR name, WORD language, const void** data, DWORD* size) const {
    Key typeKey, nameKey;
    // FindKey takes a non-const vector; nothing is changed through this reference.
    auto& tree = const_cast<std::vector<Type>&>(m_tree);
    if (!MakeKey(type, typeKey) || !MakeKey(name, nameKey)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto t = FindKey(tree, typeKey);
    if (t == tree.end()) return SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND), FALSE;
    auto n = FindKey(t->names, nameKey);
    if (n == t->names.end()) return SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND), FALSE;
    for (const Language& l : n->languages) {
        // Only the exact language matches; there is no fallback to a neutral or default one.
        if (l.id != language) continue;
        if (data) *data = l.data.data();
        if (size) *size = static_cast<DWORD>(l.data.size());
        return TRUE;
    }
    SetLastError(ERROR_RESOURCE_LANG_NOT_FOUND);
    return FALSE;
}

// Changes the tree only; the file stays as it is until EndUpdate(FALSE).
BOOL CQxResourceFile::WriteResource(LPCSTR type, LPCSTR name, WORD language, const void* data, DWORD size) {
    Key typeKey, nameKey;
    if (!IsOpen() || !MakeKey(type, typeKey) || !MakeKey(name, nameKey)) {
        SetLastError(IsOpen() ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    try {
        auto byKey = [](const auto& item, const Key& k) { return CompareKeys(item.key, k) < 0; };
        auto t = std::lower_bound(m_tree.begin(), m_tree.end(), typeKey, byKey);
        bool typeFound = t != m_tree.end() && CompareKeys(t->key, typeKey) == 0;
        // A null pointer means delete whatever size says, so storing an empty resource takes a
        // non-null pointer with size 0.
        if (!data) {
            if (!typeFound) return SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND), FALSE;
            auto n = FindKey(t->names, nameKey);
            if (n == t->names.end()) return SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND), FALSE;
            auto l = std::find_if(n->languages.begin(), n->languages.end(),
                                  [&](const Language& x) { return x.id == language; });
            if (l == n->languages.end()) return SetLastError(ERROR_RESOURCE_LANG_NOT_FOUND), FALSE;
            m_sizeDelta -= static_cast<long>(16 + 8 + l->data.size());
            n->languages.erase(l);
            // Parents left empty are removed from the bottom up, name before type, so that no
            // directory without entries is written.
            if (n->languages.empty()) {
                m_sizeDelta -= static_cast<long>(16 + 8 + (n->key.isId ? 0 : 2 + 2 * n->key.name.size()));
                t->names.erase(n);
            }
            if (t->names.empty()) {
                m_sizeDelta -= static_cast<long>(16 + 8 + (t->key.isId ? 0 : 2 + 2 * t->key.name.size()));
                m_tree.erase(t);
            }
            m_bModified = true;
            return TRUE;
        }
        if (!typeFound) {
            // Inserting at the lower_bound position keeps the vector sorted, which later lookups
            // and BuildImage depend on. The iterator is taken again because the insertion may move
            // the storage.
            t = m_tree.insert(t, Type{typeKey, {}});
            // A new type costs a 16-byte directory header, an 8-byte entry in its parent and its
            // padded name. A first 5-byte resource with all ids thus adds 24 + 24 + 29 = 77; the
            // padding of the data is not counted.
            m_sizeDelta += static_cast<long>(16 + 8 + NameBytes(typeKey));
        }
        auto n = std::lower_bound(t->names.begin(), t->names.end(), nameKey, byKey);
        if (n == t->names.end() || CompareKeys(n->key, nameKey) != 0) {
            n = t->names.insert(n, Name{nameKey, {}});
            m_sizeDelta += static_cast<long>(16 + 8 + NameBytes(nameKey));
        }
        auto l = std::lower_bound(n->languages.begin(), n->languages.end(), language,
                                  [](const Language& x, WORD id) { return x.id < id; });
        auto bytes = static_cast<const std::uint8_t*>(data);
        if (l != n->languages.end() && l->id == language) {
            // Both sizes are made signed before subtracting, so going from 100 to 40 bytes gives
            // -60.
            m_sizeDelta += static_cast<long>(size) - static_cast<long>(l->data.size());
            // Replaces the bytes but keeps the code page read from the file; a newly added
            // language starts with code page 0.
            l->data.assign(bytes, bytes + size);
        } else {
            Language added;
            added.id = language;
            added.data.assign(bytes, bytes + size);
            n->languages.insert(l, std::move(added));
            m_sizeDelta += static_cast<long>(8 + 16 + size);
        }
        m_bModified = true;
        return TRUE;
    } catch (...) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
}

BOOL CQxResourceFile::EndUpdate(BOOL discard) {
    // Closing twice, or destroying an object that was never opened, does nothing and counts as
    // success.
    if (!IsOpen()) return TRUE;
    BOOL ok = TRUE;
    DWORD error = ERROR_SUCCESS;
    // The lock is given up only for the rename; the new file is complete before it.
    CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    // Starting empty forces a write even without edits, since the old resources are to disappear.
    if (!discard && (m_bModified || m_bStartEmpty)) {
        try {
            ok = WriteFileSafely(m_path, BuildImage(m_tree, m_imageBase), &m_tree);
        } catch (...) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            ok = FALSE;
        }
        if (!ok) error = GetLastError();
    }
    // The session ends even when writing failed: the edits are gone and a new attempt must start
    // with BeginUpdate.
    m_tree.clear();
    m_path.clear();
    m_bModified = false;
    m_bStartEmpty = false;
    m_sizeDelta = 0;
    // Set last so that the cleanup above cannot hide the reason for the failure.
    if (!ok) SetLastError(error);
    return ok;
}

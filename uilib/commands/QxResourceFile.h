#pragma once
// Resource-file writer: creates resource-only modules and edits their
// resources. Edits are kept in memory; EndUpdate writes a complete new module
// to a temporary file beside the target, reads it back to check it, and only
// then renames it over the old file, so a failure never leaves a damaged file.
// Only resource-only modules (sections ".rsrc" and ".reloc") can be updated:
// a module with code would lose it when rebuilt, so BeginUpdate refuses it.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class CQxResourceFile {
public:
    CQxResourceFile() = default;
    ~CQxResourceFile() { Close(); }
    CQxResourceFile(const CQxResourceFile&) = delete;
    CQxResourceFile& operator=(const CQxResourceFile&) = delete;

    // Writes an empty resource-only module (32-bit, image base as given).
    // False with the last error kept; nothing is left at path on failure
    // unless a file was there before, which then stays as it was.
    static BOOL CreateFile(const char* path, DWORD imageBase);
    // Opens an existing module read-write, unshared; false (closed, last error
    // kept) when it is not a resource-only module with a readable ".rsrc".
    BOOL BeginUpdate(const char* path, BOOL startEmpty);
    // type and name: ids below 0x10000 or ANSI texts.
    BOOL ReadResource(LPCSTR type, LPCSTR name, WORD language, const void** data, DWORD* size) const;
    // With data: add or replace; without: delete (empty directories go too).
    BOOL WriteResource(LPCSTR type, LPCSTR name, WORD language, const void* data, DWORD size);
    BOOL EndUpdate(BOOL discard);
    void Close() { EndUpdate(TRUE); }
    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    // Signed number of bytes the resource data grew since BeginUpdate.
    long GetSizeDelta() const { return m_sizeDelta; }

    // Why a file could not be loaded as a resource module: -11 it opens (not a
    // module), -2 bad path, -1 missing or unreadable.
    static int ExplainLoadFailure(const char* path);

    // Tests: called at each step of writing a file (1 half the bytes written,
    // 2 before the rename); returning false fails the write there.
    using FailureHook = bool (*)(int step);
    static void SetFailureHook(FailureHook hook);

    struct Key {
        bool isId = true;
        WORD id = 0;
        std::wstring name;  // stored upper-case, as resource lookups expect
    };
    struct Language {
        WORD id = 0;
        DWORD codePage = 0;
        std::vector<std::uint8_t> data;
    };
    struct Name {
        Key key;
        std::vector<Language> languages;
    };
    struct Type {
        Key key;
        std::vector<Name> names;
    };
    // Named keys first (case-insensitive over the shorter length, then shorter
    // first), then ids by value.
    static int CompareKeys(const Key& a, const Key& b);
    static bool MakeKey(LPCSTR text, Key& key);
    // The .rsrc section of an image in memory, parsed; false when malformed.
    static bool ParseImage(const std::uint8_t* image, std::size_t size, std::vector<Type>& tree,
                           DWORD* imageBase, bool requireResourceOnly);
    // A complete resource-only module holding the tree.
    static std::vector<std::uint8_t> BuildImage(const std::vector<Type>& tree, DWORD imageBase);

private:
    static BOOL WriteFileSafely(const std::string& path, const std::vector<std::uint8_t>& image,
                                const std::vector<Type>* expected);

    HANDLE m_hFile = INVALID_HANDLE_VALUE;
    std::string m_path;
    DWORD m_imageBase = 0x10000000;
    std::vector<Type> m_tree;
    bool m_bModified = false;
    bool m_bStartEmpty = false;
    long m_sizeDelta = 0;
};

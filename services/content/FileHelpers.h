#pragma once
// Small shared file pieces: the maker's install folders, the user folders of
// the folder module, and writing a block of global memory to a uniquely named
// file in the user's work folder (how a card part is handed to another
// program as a file).
#include <windows.h>

#include <cstdint>
#include <string>

#include "framework/String.h"
#include "runtime/core/SprData.h"
#include "runtime/core/SprString.h"

class CRecentFileList;

// The install folder setup recorded under "Common\Setup\Folder" by value name
// ("PORTACD", "PTAPTA2", ...). False when it is not recorded.
bool GetSetupFolder(const char* valueName, CString& out);
// The program's install folder: the one setup recorded as "PORTACD", else
// the folder of the running program; no trailing backslash.
std::wstring GetInstallFolder();

// A user folder by key from the folder module ("PORTACD\WORK", ...): mode 3
// this product's, mode 2 an earlier product's. The module is loaded by full
// path from programFolder, never from the search path.
bool GetUserFolder(const std::wstring& programFolder, const char* key, int mode, std::wstring& path);
// The same, or without the folder module "Corvanta\<key>" in the user's
// application data; false only when neither is known.
bool GetUserFolderOrDefault(const std::wstring& programFolder, const char* key, int mode, std::wstring& path);
// The work folder "PORTACD\WORK", created when needed; without the folder
// module, "Corvanta\PORTACD\WORK" in the user's application data.
bool GetTempFileBase(std::wstring& folder);
// The same folder's path, without making it.
bool GetTempFileBasePath(std::wstring& folder);

// A path for an 8-bit command line: the path in code page 932, or, when it
// holds a character code page 932 lacks (𠮷), its short form, which names the
// same file, if the file system keeps one.
std::string PathForEightBitLine(const std::wstring& path);

// folder + base + ".tmp" (a backslash between when folder lacks one).
std::wstring MakeTempFileName(const std::wstring& folder, const std::wstring& base);
// What follows the last "." of the name; empty without one.
std::wstring GetExtensionOfName(const std::wstring& name);
// "jpg" for "JPE" (any case); anything else unchanged.
std::wstring NormalizeExtension(const std::wstring& extension);
// The first of stem1.ext, stem2.ext, ... that does not exist; empty when none
// is free.
std::wstring MakeUniqueFileName(const std::wstring& path);

// Writes size bytes of data to path through a temporary file in the same
// folder. size -1: the first 32-bit word of data is the size and the bytes
// follow it; the word may not claim more than the available bytes. Returns the
// size written, 0 when there was nothing to write, -1 on failure.
int WriteGlobalBlockToFile(const std::wstring& path, const void* data, std::int64_t size, std::size_t available);

// The source side of an export.
class CTempFileExporter {
public:
    virtual ~CTempFileExporter() = default;
    virtual bool WriteBytes(const std::wstring& path, const void* data, std::size_t size);
    // A global memory handle with the data, or null.
    virtual HGLOBAL GetData(void* source, LPARAM argument) = 0;
    virtual std::wstring GetBaseName() = 0;
    // A text ending in the file's extension, or empty.
    virtual std::wstring GetExtension(void* source, LPARAM argument) = 0;
    // True when the memory handle stays with the source.
    virtual bool KeepsData() { return false; }
    // The folder the file goes to: the work folder.
    virtual bool GetTempFolder(std::wstring& folder) { return GetTempFileBase(folder); }
};

// The path written, empty when nothing was.
std::wstring ExportToTempFile(CTempFileExporter& exporter, void* source, LPARAM argument);

// The paper kinds' names, in the order of the paper code's kinds.
inline constexpr const wchar_t* kPaperKindNames[] = {
    L"はがき", L"封筒", L"タック", L"４面付はがき", L"定型", L"市販はがき", L"市販往復はがき",
};

// The element of an engine value named by the text, or null.
const CSprData* GetElementByName(const CSprData& value, const CSprString& name);

// Adds a file to the shell's recent documents. Addresses (http://, ftp://)
// are not files and are left out.
void AddToShellRecentDocuments(const char* path);
void AddToShellRecentDocuments(const std::wstring& path);
// The program's way to remember a file: the list of the kind (1 the card
// list's address books, else the address books'), then the shell's list.
bool AddToRecentFiles(CRecentFileList& list, const char* path, int kind);
// Any path, also one code page 932 cannot hold.
bool AddToRecentFiles(CRecentFileList& list, const std::wstring& path, int kind);

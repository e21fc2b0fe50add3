#pragma once
// A test owner for the listing window: a visible top-level window holding a
// details list view (id kListId), that records what the listing window
// tells it and allows every operation it is asked about.
#include <windows.h>

#include <string>
#include <vector>

#include "filer/FilerEnumWnd.h"
#include "filer/FilerFileList.h"

namespace filertest {

constexpr int kListId = 1001;

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& text);  // UTF-8, for failure messages

// Creates an empty file (with text when given) at a path of any length.
bool MakeFile(const std::wstring& path, const std::string& text = {});
bool MakeFolder(const std::wstring& path);
// A window of a class of the test's own (registered on first use) whose
// GWLP_USERDATA holds owner; parent HWND_MESSAGE makes a message-only one.
HWND MakeTestWindow(const wchar_t* className, WNDPROC proc, void* owner, DWORD style, const RECT& rect, HWND parent);
bool PathExists(const std::wstring& path);
// The first-column texts of a list view.
std::vector<std::wstring> ListTexts(HWND list);
std::string ReadText(const std::wstring& path);

// A folder of its own under the temporary folder, removed (long paths too) with the object.
class Scratch {
public:
    Scratch();
    ~Scratch();
    const std::wstring& Path() const { return m_path; }
    std::wstring operator/(const std::wstring& name) const { return m_path + L"\\" + name; }

private:
    std::wstring m_path;
};

class FilerHost {
public:
    // A test that runs beside the desktop tests keeps its window hidden: a
    // window shown there comes up over theirs and takes their mouse.
    enum class Look { Shown, Hidden };
    explicit FilerHost(Look look = Look::Shown);
    ~FilerHost();

    HWND Owner() const { return m_owner; }
    HWND List() const { return m_listHwnd; }
    filer::CFilerEnumWnd& Listing() { return *m_listing; }
    filer::CFilerFileList& Pane() { return m_pane; }

    // Lists folder and pumps until the listing reports itself idle.
    bool BrowseAndWait(const std::wstring& folder, DWORD timeoutMs = 20000);
    // Pumps until the next idle report (after an operation, its new listing).
    bool WaitIdle(DWORD timeoutMs = 20000);
    std::vector<std::wstring> Names() const;  // the list's first-column texts
    int IndexOf(const std::wstring& name) const;
    void SelectOnly(const std::vector<int>& indexes);
    POINT ItemCentre(int index) const;

    // What the owner was told.
    int idleCount = 0;
    int operationsDone = 0;
    HRESULT lastResult = S_OK;
    std::wstring statusText;
    std::wstring totalText;
    std::vector<std::wstring> accepted;

private:
    static LRESULT CALLBACK OwnerProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT OnNotify(const filer::FilerNotify& record);

    HWND m_owner = nullptr;
    HWND m_listHwnd = nullptr;
    filer::CFilerEnumWnd* m_listing = nullptr;
    filer::CFilerFileList m_pane;
};

}  // namespace filertest

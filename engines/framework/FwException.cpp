/*
 * Turns framework errors into Japanese message text and raises them as pointers. The buffer form
 * of GetErrorMessage is the virtual core: simple classes supply DefaultText, while those with a
 * code, description or file name override the whole method. The CString form and ReportError are
 * built on it. Apart from the shared memory exception, the throw helpers allocate a new object
 * that the catcher gives back through Delete.
 */
#include "framework/FwException.h"

#include <cstdio>
#include <cstring>

#include "framework/FwState.h"

FW_IMPLEMENT_DYNAMIC(CFwException, CFwObject)
FW_IMPLEMENT_DYNAMIC(CFwMemoryException, CFwException)
FW_IMPLEMENT_DYNAMIC(CFwResourceException, CFwException)
FW_IMPLEMENT_DYNAMIC(CFwNotSupportedException, CFwException)
FW_IMPLEMENT_DYNAMIC(CFwOleException, CFwException)
FW_IMPLEMENT_DYNAMIC(CFwOleDispatchException, CFwException)
FW_IMPLEMENT_DYNAMIC(CFwFileException, CFwException)
FW_IMPLEMENT_DYNAMIC(CFwArchiveException, CFwException)

namespace {

// Copies text into a caller buffer without cutting a double-byte character.
BOOL CopyMessage(const CString& text, char* buffer, UINT maxChars) {
    if (!buffer || maxChars == 0) {
        return FALSE;
    }
    const char* src = text;
    int end = 0;
    // Advances by whole characters and keeps a byte for the terminator. With maxChars 4 and two
    // double-byte characters, the second would end at 4, so 2 bytes and the terminator are stored.
    // Cut text still returns TRUE.
    while (src[end]) {
        int next = FwNextCharIndex(src, end);
        if (static_cast<UINT>(next) >= maxChars) {
            break;
        }
        end = next;
    }
    std::memcpy(buffer, src, static_cast<size_t>(end));
    buffer[end] = '\0';
    return TRUE;
}

// Puts the detail on a second line; null or empty detail adds no line break.
CString WithDetail(const wchar_t* text, const char* detail) {
    CString message(text);
    if (detail && *detail) {
        message += "\r\n";
        message += detail;
    }
    return message;
}

}  // namespace

// The pointer must not be used after this call, since the object may be gone.
void CFwException::Delete() {
    if (m_bAutoDelete) {
        delete this;
    }
}

BOOL CFwException::GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext) const {
    if (helpContext) {
        *helpContext = 0;
    }
    const wchar_t* text = DefaultText();
    if (!text) {
        // Leaves an empty string, so a caller that ignores FALSE does not read stale bytes.
        if (buffer && maxChars) {
            buffer[0] = '\0';
        }
        return FALSE;
    }
    return CopyMessage(CString(text), buffer, maxChars);
}

CString CFwException::GetErrorMessage() const {
    // Text beyond 511 bytes is cut at a character boundary.
    char buffer[512];
    if (!GetErrorMessage(buffer, sizeof buffer)) {
        return CString();
    }
    return CString(buffer);
}

int CFwException::ReportError(UINT type, UINT messageId) {
    CString text = GetErrorMessage();
    if (text.IsEmpty()) {
        // The fallback order is the exception's own text, then the string resource if an id was
        // given, then a general message, so the box is not empty.
        if (messageId == 0 || !text.LoadString(messageId)) {
            text = L"予期しないエラーが発生しました。";
        }
    }
    // Null when the calling thread has no active window; the box then has no owner.
    HWND owner = ::GetActiveWindow();
    // The wide call displays the Japanese text whatever the system's ANSI code page. The icon flag
    // is added to type, so callers pass just the buttons.
    return ::MessageBoxW(owner, text.ToWide().c_str(), nullptr, type | MB_ICONEXCLAMATION);
}

const wchar_t* CFwMemoryException::DefaultText() const {
    return L"メモリが不足しています。";
}

const wchar_t* CFwResourceException::DefaultText() const {
    return L"Windows のリソースが不足しています。";
}

const wchar_t* CFwNotSupportedException::DefaultText() const {
    return L"この操作はサポートされていません。";
}

BOOL CFwOleException::GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext) const {
    if (helpContext) {
        *helpContext = 0;
    }
    char code[32];
    // Eight hex digits with leading zeros: E_FAIL shows as (0x80004005) under the message.
    std::snprintf(code, sizeof code, "(0x%08lX)", static_cast<unsigned long>(m_sc));
    return CopyMessage(WithDetail(L"OLE の操作でエラーが発生しました。", code), buffer, maxChars);
}

BOOL CFwOleDispatchException::GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext) const {
    if (helpContext) {
        *helpContext = m_dwHelpContext;
    }
    // The description supplied with the exception wins over the general text.
    if (!m_strDescription.IsEmpty()) {
        return CopyMessage(m_strDescription, buffer, maxChars);
    }
    return CopyMessage(CString(L"オートメーションの呼び出しでエラーが発生しました。"), buffer, maxChars);
}

BOOL CFwFileException::GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext) const {
    if (helpContext) {
        *helpContext = 0;
    }
    const wchar_t* text;
    // Sharing and lock violations read the same to the user. Causes without their own text, such
    // as badSeek and hardIO, get the general message.
    switch (m_cause) {
    case fileNotFound: text = L"ファイルが見つかりません。"; break;
    case badPath: text = L"パスが正しくありません。"; break;
    case tooManyOpenFiles: text = L"開いているファイルが多すぎます。"; break;
    case accessDenied: text = L"ファイルにアクセスできません。"; break;
    case invalidFile: text = L"ファイルが正しくありません。"; break;
    case directoryFull: text = L"フォルダーがいっぱいです。"; break;
    case diskFull: text = L"ディスクの空き容量が足りません。"; break;
    case sharingViolation:
    case lockViolation: text = L"ファイルはほかのプログラムで使用中です。"; break;
    case endOfFile: text = L"ファイルの終わりを超えて読み込もうとしました。"; break;
    default: text = L"ファイルの操作でエラーが発生しました。"; break;
    }
    return CopyMessage(WithDetail(text, m_strFileName), buffer, maxChars);
}

// Folds many system codes into few causes, so detail is lost: an existing file and a
// write-protected disk both become accessDenied. Codes not listed become genericException.
// FwThrowFileException does not call this; its caller passes both the cause and the original code.
int CFwFileException::OsErrorToCause(LONG osError) {
    switch (osError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_CANNOT_MAKE: return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_SECTOR_NOT_FOUND: return hardIO;
    default: return genericException;
    }
}

BOOL CFwArchiveException::GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext) const {
    if (helpContext) {
        *helpContext = 0;
    }
    const wchar_t* text;
    switch (m_cause) {
    case endOfFile: text = L"ファイルの終わりを超えて読み込もうとしました。"; break;
    case readOnly: text = L"読み込み用のアーカイブには書き込めません。"; break;
    case writeOnly: text = L"書き込み用のアーカイブからは読み込めません。"; break;
    // Index, class and schema errors all mean unreadable file content to the user, so they share
    // one text.
    case badIndex:
    case badClass:
    case badSchema: text = L"ファイルの形式が正しくありません。"; break;
    default: text = L"ファイルの読み書きでエラーが発生しました。"; break;
    }
    return CopyMessage(WithDetail(text, m_strFileName), buffer, maxChars);
}

void FwThrowMemoryException() {
    // Shared and never deleted: raising it must not need memory.
    static CFwMemoryException shared(FALSE);
    // Static storage keeps the pointer valid during unwinding, and the FALSE given at construction
    // makes Delete leave the object alone. Every caller throws the same object, so nothing
    // specific to one failure can be kept in it.
    throw &shared;
}

void FwThrowResourceException() {
    // The default autoDelete of TRUE lets the catcher's Delete free this heap object; the helpers
    // below rely on the same default.
    throw new CFwResourceException;
}

void FwThrowNotSupportedException() {
    throw new CFwNotSupportedException;
}

void FwThrowOleException(SCODE sc) {
    throw new CFwOleException(sc);
}

void FwThrowOleDispatchException(WORD code, const char* description, UINT helpId) {
    // The constructor takes its arguments in another order than this helper: description, help id,
    // code.
    throw new CFwOleDispatchException(description, helpId, code);
}

void FwThrowFileException(int cause, LONG osError, const char* fileName) {
    throw new CFwFileException(cause, osError, fileName);
}

void FwThrowArchiveException(int cause, const char* fileName) {
    throw new CFwArchiveException(cause, fileName);
}

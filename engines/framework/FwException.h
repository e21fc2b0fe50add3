/*
 * Declares the exception hierarchy and the helpers that throw it. Each class keeps the facts of
 * its failure, and the virtual GetErrorMessage turns them into text for ReportError. Because the
 * helpers throw pointers, a handler for CFwException* catches every kind, and it must call Delete
 * rather than the delete operator, as one of the objects is static.
 */
#pragma once
// Framework exceptions. They are thrown as pointers and the catcher calls
// Delete(); ReportError() shows a short message and returns.
#include "framework/FwObject.h"
#include "framework/String.h"

class CFwException : public CFwObject {
    FW_DECLARE_DYNAMIC(CFwException)
public:
    // Pass FALSE for an object with static or automatic storage; with TRUE, Delete runs the delete
    // operator, which needs an object made by new.
    explicit CFwException(BOOL autoDelete = TRUE) : m_bAutoDelete(autoDelete) {}

    void Delete();  // deletes the object unless it is a shared static one
    // Text of the error (code page 932). FALSE when there is none.
    virtual BOOL GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const;
    // Calls the virtual form, so it returns a derived class's text too; empty when that form
    // answers FALSE.
    CString GetErrorMessage() const;
    // Message box with the error text (or the text of resource messageId when
    // there is none); returns the button pressed.
    virtual int ReportError(UINT type = MB_OK, UINT messageId = 0);

    // Read by Delete alone; it does not affect the normal destructor.
    BOOL m_bAutoDelete;

protected:
    // UTF-16 text for this kind of error; the base has none.
    virtual const wchar_t* DefaultText() const { return nullptr; }
};

// The one kind thrown from static storage: FwThrowMemoryException passes FALSE here, so raising it
// needs no heap block for the object.
class CFwMemoryException : public CFwException {
    FW_DECLARE_DYNAMIC(CFwMemoryException)
public:
    explicit CFwMemoryException(BOOL autoDelete = TRUE) : CFwException(autoDelete) {}
protected:
    const wchar_t* DefaultText() const override;
};

class CFwResourceException : public CFwException {
    FW_DECLARE_DYNAMIC(CFwResourceException)
public:
    explicit CFwResourceException(BOOL autoDelete = TRUE) : CFwException(autoDelete) {}
protected:
    const wchar_t* DefaultText() const override;
};

// Like the memory and resource kinds, it carries no data, so overriding DefaultText is enough.
class CFwNotSupportedException : public CFwException {
    FW_DECLARE_DYNAMIC(CFwNotSupportedException)
public:
    explicit CFwNotSupportedException(BOOL autoDelete = TRUE) : CFwException(autoDelete) {}
protected:
    const wchar_t* DefaultText() const override;
};

class CFwOleException : public CFwException {
    FW_DECLARE_DYNAMIC(CFwOleException)
public:
    // Takes no autoDelete argument, so the flag stays TRUE and an object handed to Delete must
    // come from new. The same holds for the dispatch, file and archive kinds.
    explicit CFwOleException(SCODE sc = E_FAIL) : m_sc(sc) {}
    // Overriding one overload hides the other by name; the using line below keeps the CString form
    // callable on this type.
    BOOL GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const override;
    using CFwException::GetErrorMessage;

    SCODE m_sc;
};

// The callee of a dispatch call reported DISP_E_EXCEPTION.
class CFwOleDispatchException : public CFwException {
    FW_DECLARE_DYNAMIC(CFwOleDispatchException)
public:
    CFwOleDispatchException(const char* description = nullptr, UINT helpId = 0, WORD code = 0)
        : m_wCode(code), m_strDescription(description), m_dwHelpContext(helpId) {}
    BOOL GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const override;
    using CFwException::GetErrorMessage;

    WORD m_wCode;
    // Not a constructor argument: whoever has a more exact code stores it after construction, as
    // with the source and help file below.
    SCODE m_scError = DISP_E_EXCEPTION;
    CString m_strDescription;
    CString m_strSource;
    CString m_strHelpFile;
    // Handed out through helpContext by GetErrorMessage; the other kinds report 0.
    DWORD m_dwHelpContext;
};

class CFwFileException : public CFwException {
    FW_DECLARE_DYNAMIC(CFwFileException)
public:
    // These numbers apply to this class alone: endOfFile is 14 here but 3 in CFwArchiveException,
    // so check the exception's type before comparing m_cause.
    enum {
        none = 0, genericException = 1, fileNotFound = 2, badPath = 3, tooManyOpenFiles = 4,
        accessDenied = 5, invalidFile = 6, removeCurrentDir = 7, directoryFull = 8, badSeek = 9,
        hardIO = 10, sharingViolation = 11, lockViolation = 12, diskFull = 13, endOfFile = 14
    };
    // The cause and the system code are stored as given and not checked against each other;
    // OsErrorToCause derives one from the other.
    explicit CFwFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}
    BOOL GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const override;
    using CFwException::GetErrorMessage;

    static int OsErrorToCause(LONG osError);

    int m_cause;
    // Kept for the catcher; the message text depends on m_cause and the file name.
    LONG m_lOsError;
    CString m_strFileName;
};

class CFwArchiveException : public CFwException {
    FW_DECLARE_DYNAMIC(CFwArchiveException)
public:
    enum {
        none = 0, genericException = 1, readOnly = 2, endOfFile = 3, writeOnly = 4,
        badIndex = 5, badClass = 6, badSchema = 7
    };
    explicit CFwArchiveException(int cause = none, const char* fileName = nullptr)
        : m_cause(cause), m_strFileName(fileName) {}
    BOOL GetErrorMessage(char* buffer, UINT maxChars, UINT* helpContext = nullptr) const override;
    using CFwException::GetErrorMessage;

    int m_cause;
    // Shown on a second line of the message when not empty.
    CString m_strFileName;
};

// The noreturn mark lets a function with a result end in one of these calls without a return
// statement after it.
[[noreturn]] void FwThrowMemoryException();
[[noreturn]] void FwThrowResourceException();
[[noreturn]] void FwThrowNotSupportedException();
[[noreturn]] void FwThrowOleException(SCODE sc);
[[noreturn]] void FwThrowOleDispatchException(WORD code, const char* description, UINT helpId = 0);
// With just a cause, the system code stays -1 and no file name is passed on.
[[noreturn]] void FwThrowFileException(int cause, LONG osError = -1, const char* fileName = nullptr);
[[noreturn]] void FwThrowArchiveException(int cause, const char* fileName = nullptr);

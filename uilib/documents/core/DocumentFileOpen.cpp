/*
 * Opens documents for the file commands and turns the raw open result into a result code, with a
 * message if the request carries a callback. OpenDocumentFileEx does the open and hands the
 * outcome to MapOpenResult, which may call it again for another extension or for the containing
 * folder; the shared nesting count limits that recursion. The class checks work on an open
 * property object, which IsDocumentOfKind borrows from a pool that has no locking.
 */
#include "uilib/documents/core/DocumentFileOpen.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "viewsupport/core/DocClassRegistry.h"
#include "viewsupport/core/DocPath.h"

namespace qx::doc {

namespace vda = qn::vda;

namespace {

constexpr std::uint32_t kMsgCannotOpenDocument = 0x040102C0;
constexpr std::uint32_t kMsgCannotOpenFile = 0x040102C1;
constexpr std::uint32_t kMsgNoSuchName = 0x040102C2;
constexpr std::uint32_t kMsgBadName = 0x040102C3;
constexpr std::uint32_t kMsgFolderMissing = 0x040102C4;
constexpr std::uint32_t kMsgDocumentMissing = 0x040102C5;
constexpr std::uint32_t kMsgNotDocument = 0x040102C6;
constexpr std::uint32_t kMsgNotFile = 0x040102C7;
constexpr std::uint32_t kMsgDriveNotReady = 0x040102C8;
constexpr std::uint32_t kMsgNoMemory = 0x040102EE;
constexpr std::uint32_t kMsgPasswordRefused = 0x0401036A;
constexpr std::uint32_t kMsgPasswordRequired = 0x0401036B;
constexpr std::uint32_t kMsgVersion = 0x0401036C;
constexpr std::uint32_t kMsgDiskFull = 0x0401036D;
constexpr std::uint32_t kMsgFileMissing = 0x04010371;

// Replaces the specific code once the callback has run: a missing document is -101 when silent,
// but -100 after its message.
constexpr int kMessageShown = -100;

// The result, after the message when messages are on.
int Report(const OpenRequest& request, int result, std::uint32_t code, std::u16string_view place = {})
{
    if (!request.messages || !*request.messages)
        return result;
    (*request.messages)(code, place);
    return kMessageShown;
}

std::u16string FolderOf(std::u16string_view path)
{
    const vda::PathParts parts = vda::SplitPath(path);
    return parts.drive + parts.folder;
}

int OpenResultForWriting(CQxDocProperties& props)
{
    bool readOnly = false;
    props.IsReadOnly(readOnly);
    // Here -1 is a successful open of a document that turned out to be read-only, not a failure.
    return readOnly ? -1 : 0;
}

bool TryOtherExtensions(CQxDocProperties& props, std::u16string_view path, const OpenRequest& request, int& nesting,
                       int& found)
{
    if (!request.otherExtensions)
        return false;
    // The copy has no extension list, so a nested open cannot start this search again, and no
    // callback, so failed tries stay silent.
    OpenRequest quiet = request;
    quiet.otherExtensions = nullptr;
    quiet.messages = nullptr;
    for (const std::u16string& extension : *request.otherExtensions) {
        props.Close();
        std::u16string other(path);
        // The extension is appended, not exchanged: "plan.old" with "doc" becomes "plan.old.doc".
        other += u'.';
        other += extension;
        const int r = OpenDocumentFileEx(props, other, quiet, nesting);
        // 0 and -1 mean the file was opened; -3, -4, -5 and -8 mean it was found but is shared or
        // locked. Either way the search has its file and stops. Other codes go on to the next
        // extension.
        if (r == 0 || r == -1 || r == -3 || r == -4 || r == -5 || r == -8) {
            found = r;
            return true;
        }
    }
    return false;
}

int MapOpenResult(CQxDocProperties& props, std::u16string_view path, const OpenRequest& request, int opened,
                  int& nesting)
{
    const bool document = request.kind == kOpenDocument;
    switch (opened) {
    case 0:
    case 1:
        // For a folder request the outcomes are reversed: opening the path as a file means it is
        // no folder, while -5 below counts as success.
        if (request.kind == kOpenFolder && !request.skipTypeCheck) {
            props.Close();
            return Report(request, -105, kMsgFolderMissing);
        }
        return request.readOnly != 0 ? 0 : OpenResultForWriting(props);
    case -1:
    case -20:
    case -21: return Report(request, -102, document ? kMsgCannotOpenDocument : kMsgCannotOpenFile);
    case -2: return Report(request, -103, kMsgNoSuchName);
    case -3: return Report(request, -104, kMsgBadName);
    case -4: return Report(request, -105, kMsgFolderMissing);
    case -5: return request.kind == kOpenFolder ? 0 : -2;
    case -6: return Report(request, -106, kMsgNoMemory);
    case -11: return Report(request, -112, kMsgDiskFull);
    case -13: {
        int found = 0;
        if (TryOtherExtensions(props, path, request, nesting, found))
            return found;
        const std::uint32_t code =
            document ? (request.skipTypeCheck ? kMsgFileMissing : kMsgDocumentMissing) : kMsgFolderMissing;
        return Report(request, -101, code);
    }
    case -15:
    case -16:
    case -17: {
        const int result = opened == -15 ? -4 : opened == -16 ? -5 : -3;
        if (request.kind == kOpenFolder) {
            props.Close();
            return Report(request, -105, kMsgFolderMissing);
        }
        // Shared or locked: still readable is what the code says; not even
        // that makes it a plain failure.
        return ProbeOpen(props, path, 1) != 0 ? -8 : result;
    }
    case -22: {
        // The first open runs at depth 1 and may check its folder at depth 2; another -22 there
        // ends as -105 instead of recursing further.
        if (nesting >= 2)
            return Report(request, -105, kMsgFolderMissing);
        props.Close();
        OpenRequest folder = request;
        folder.kind = kOpenFolder;
        folder.otherExtensions = nullptr;
        const int r = OpenDocumentFileEx(props, FolderOf(path), folder, nesting);
        // The folder exists, so the trouble lies with the file itself and the result is -6.
        // Otherwise the folder's own code is passed on, its message already shown if messages are
        // on.
        return r >= 0 ? -6 : r;
    }
    case -23: return -7;
    case -24: return Report(request, -107, document ? kMsgNotDocument : kMsgNotFile);
    // The message gets just the first two characters of drive and folder. The callback must copy
    // them if it keeps them, as the string lives only until Report returns.
    case -25: return Report(request, -108, kMsgDriveNotReady, FolderOf(path).substr(0, 2));
    case -27: return Report(request, -109, kMsgPasswordRefused);
    case -28: return Report(request, -110, kMsgPasswordRequired);
    case -29: return -100;
    case -33: return Report(request, -111, kMsgVersion);
    default: return -255;
    }
}

std::vector<std::unique_ptr<CQxDocProperties>>& Pool()
{
    // Holding pointers keeps each object at its address when the vector grows, so references
    // handed out earlier stay valid until ReleaseFileObjects.
    static std::vector<std::unique_ptr<CQxDocProperties>> pool;
    return pool;
}

}  // namespace

int OpenDocumentFile(CQxDocProperties& props, std::u16string_view path, const OpenRequest& request)
{
    int nesting = 0;
    return OpenDocumentFileEx(props, path, request, nesting);
}

int OpenDocumentFileEx(CQxDocProperties& props, std::u16string_view path, const OpenRequest& request, int& nesting)
{
    // A web address keeps this -1, which MapOpenResult reports as -102, unless skipTypeCheck lets
    // it through to the opener.
    int opened = -1;
    // A web address is never opened as a document.
    if (request.skipTypeCheck || vda::GetPathKind(path) != vda::PathKind::Url)
        opened = request.opener ? request.opener(props, path, request.mode, request.readOnly)
                                : props.Open(path, request.mode, request.readOnly);
    ++nesting;
    const int result = MapOpenResult(props, path, request, opened, nesting);
    // Restoring the depth lets each extension in the search start from the same level.
    --nesting;
    return result;
}

int ProbeOpen(CQxDocProperties& props, std::u16string_view path, int readOnly)
{
    props.Close();
    const int r = props.Open(path, 0, readOnly);
    // A missing file (-13) counts as 0, like a successful open. After a success the object is left
    // open, so the caller has to close it.
    return r == -13 ? 0 : r < 0 ? r : 0;
}

CQxDocProperties& GetFileObjectPool()
{
    auto& pool = Pool();
    for (auto& props : pool)
        if (props->IsFree())
            return *props;
    pool.push_back(std::make_unique<CQxDocProperties>());
    return *pool.back();
}

// Destroys the pooled objects, so references from GetFileObjectPool must no longer be in use.
void ReleaseFileObjects() { Pool().clear(); }

bool IsDocumentOfKind(std::u16string_view kind, std::u16string_view path)
{
    CQxDocProperties& props = GetFileObjectPool();
    OpenRequest request;
    // Only 0 passes, so a document that opens with -1 is not accepted. The class is read only
    // after the open succeeded.
    const bool accepted = OpenDocumentFile(props, path, request) == 0 && IsDocumentClassAccepted(kind, props);
    props.Close();
    return accepted;
}

bool IsDocumentClassAccepted(std::u16string_view kind, CQxDocProperties& props)
{
    std::u16string cls;
    if (props.GetDocClass(cls) < 0)
        return false;
    const std::vector<std::u16string> classes = vda::GetTypeList(kind, vda::TypeListQuery::Classes);
    return std::find(classes.begin(), classes.end(), cls) != classes.end();
}

bool IsDocumentClassInRange(std::u16string_view prefix, CQxDocProperties& props, double lowest, double highest)
{
    std::u16string cls;
    if (props.GetDocClass(cls) < 0)
        return false;
    // With both limits at -1 no version is needed, and the prefix may stand anywhere in the class
    // name.
    if (lowest == -1 && highest == -1)
        return cls.find(prefix) != std::u16string::npos;
    if (cls.size() <= prefix.size() || cls.compare(0, prefix.size(), prefix) != 0 || cls[prefix.size()] != u'V')
        return false;
    // The version as atof reads it: digits and one point, the rest ignored.
    std::string digits;
    // For prefix "Plan", class "PlanV2.5x" collects "2.5" and fits the range 2 to 3. "PlanV1.2.3"
    // reads as 1.2, since atof stops at the second point, and "PlanV" alone reads as 0.
    for (std::size_t i = prefix.size() + 1; i < cls.size(); ++i) {
        const char16_t c = cls[i];
        if ((c >= u'0' && c <= u'9') || c == u'.')
            digits += static_cast<char>(c);
        else
            break;
    }
    const double version = std::atof(digits.c_str());
    if (version < lowest)
        return false;
    return highest == -1 || version <= highest;
}

}  // namespace qx::doc

#pragma once
// Opening a document file for the file commands and dialogs: the container's
// result turned into the codes and messages the callers rely on, other
// extensions tried for a missing file, and the document-class checks.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "uilib/documents/core/QxDocProperties.h"

namespace qx::doc {

// What is opened: a document (kind 1), a folder (kind 2) or another file.
inline constexpr int kOpenDocument = 1;
inline constexpr int kOpenFolder = 2;

// Shows a library message; place is the insert "PLACE01" (empty when the
// message has none).
using OpenMessageSink = std::function<void(std::uint32_t code, std::u16string_view place)>;

// Opens a path into the object and gives the object's Open result.
using DocumentOpener = std::function<int(CQxDocProperties& props, std::u16string_view path, unsigned mode, int readOnly)>;

struct OpenRequest {
    unsigned mode = 0;
    int readOnly = 1;  // 1: for reading only
    int kind = kOpenDocument;
    const std::vector<std::u16string>* otherExtensions = nullptr;  // tried in order for a missing file
    const OpenMessageSink* messages = nullptr;                     // null: no messages
    bool skipTypeCheck = false;
    DocumentOpener opener;  // empty: the object's own Open
};

// 0 on success (-1 for a read-only file asked for writing), a negative code
// otherwise, -100 after a message was shown.
int OpenDocumentFile(CQxDocProperties& props, std::u16string_view path, const OpenRequest& request);
int OpenDocumentFileEx(CQxDocProperties& props, std::u16string_view path, const OpenRequest& request, int& nesting);

// Opens the path for reading; a missing file counts as 0.
int ProbeOpen(CQxDocProperties& props, std::u16string_view path, int readOnly);

// The pooled object that has nothing open (a new one when all are busy).
CQxDocProperties& GetFileObjectPool();
// At shut-down: every pooled object closed and deleted.
void ReleaseFileObjects();

bool IsDocumentOfKind(std::u16string_view kind, std::u16string_view path);
bool IsDocumentClassAccepted(std::u16string_view kind, CQxDocProperties& props);
// Bounds of -1 mean none. Without bounds the class need only contain the
// prefix; with one, it is the prefix, "V" and a version within them.
bool IsDocumentClassInRange(std::u16string_view prefix, CQxDocProperties& props, double lowest, double highest);

}  // namespace qx::doc

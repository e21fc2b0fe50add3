/*
 * Switches the application's one recent-file list to the card files' key and reads it again,
 * because the object may last have served another key.
 */
#include "services/content/RecentCardFiles.h"

#include "services/content/FileHelpers.h"
#include "services/content/RecentFileList.h"
#include "framework/FwWinApp.h"

namespace {
// The card files' kind of CRecentFileList::SelectKey.
constexpr int kCardList = 1;
}  // namespace

CRecentFileList* CardRecentFiles() {
    CFwWinApp* app = FwGetApp();
    // Null without an application, without a list, or when the list is of another class.
    auto* list = app ? dynamic_cast<CRecentFileList*>(app->m_pRecentFileList) : nullptr;
    if (list) {
        list->SelectKey(kCardList);
        list->ReadList();
    }
    return list;
}

bool RememberCardFile(const std::wstring& path) {
    CRecentFileList* list = CardRecentFiles();
    return list && AddToRecentFiles(*list, path, kCardList);
}

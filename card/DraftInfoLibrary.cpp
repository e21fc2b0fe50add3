#include "card/DraftInfoLibrary.h"

#include <cstring>
#include <vector>

namespace {
template <typename Fn>
bool Find(HMODULE module, const char* name, Fn& out) {
    out = reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
    return out != nullptr;
}

bool IsFullPath(const std::string& path) {
    // "C:\..." or "\\server\..."; a bare or relative name would be searched
    // for in the current folder.
    if (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/'))
        return true;
    return path.size() >= 2 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/');
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}
}  // namespace

CDraftInfoLibrary::~CDraftInfoLibrary() { Unload(); }

bool CDraftInfoLibrary::Load(const std::string& path) {
    Unload();
    if (path.empty() || !IsFullPath(path))
        return false;
    m_module = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!m_module)
        return false;
    const bool all = Find(m_module, "GM_GetTargetAppNameA", m_getTargetAppName) &
                     Find(m_module, "GM_GetVersion", m_getVersion) &
                     Find(m_module, "GM_IsValidSound", m_isValidSound) &
                     Find(m_module, "GM_IsSoundEnabled", m_isSoundEnabled) &
                     Find(m_module, "GM_EnableSound", m_enableSound) & Find(m_module, "GM_DoModalA", m_doModal) &
                     Find(m_module, "GM_GetDefaultTitleA", m_getDefaultTitle) &
                     Find(m_module, "GM_GetInfoData", m_getInfoData) &
                     Find(m_module, "GM_SetInfoData", m_setInfoData);
    if (!all) {
        Unload();
        return false;
    }
    m_baseName = BaseNameOf(path);
    return true;
}

void CDraftInfoLibrary::Unload() {
    if (m_module)
        ::FreeLibrary(m_module);
    m_module = nullptr;
    m_baseName.clear();
    m_getTargetAppName = nullptr;
    m_getVersion = nullptr;
    m_isValidSound = nullptr;
    m_isSoundEnabled = nullptr;
    m_enableSound = nullptr;
    m_doModal = nullptr;
    m_getDefaultTitle = nullptr;
    m_getInfoData = nullptr;
    m_setInfoData = nullptr;
}

BOOL CDraftInfoLibrary::EnableSound(bool on) { return m_enableSound ? m_enableSound(on ? TRUE : FALSE) : 0; }

int CDraftInfoLibrary::DoModal(HWND owner, int b, int c) {
    m_request = startmodule::Request{};
    return m_doModal ? m_doModal(owner, b, c, &m_request) : -1;
}

BOOL CDraftInfoLibrary::SetInfoText(const std::string& text) {
    if (!m_setInfoData)
        return FALSE;
    std::vector<char> block(sizeof startmodule::kInfoHeader + text.size() + 1, '\0');
    std::memcpy(block.data(), &startmodule::kInfoHeader, sizeof startmodule::kInfoHeader);
    std::memcpy(block.data() + sizeof startmodule::kInfoHeader, text.data(), text.size());
    return m_setInfoData(block.data(), static_cast<int>(block.size()));
}

startmodule::Callback* CDraftInfoLibrary::GetCallback() const {
    startmodule::ModuleInfo info{};
    if (!m_getInfoData || m_getInfoData(&info, static_cast<int>(sizeof info)) != static_cast<int>(sizeof info) ||
        info.header != startmodule::kInfoHeader)
        return nullptr;
    return info.callback;
}

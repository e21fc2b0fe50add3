/*
 * Keeps a program's settings behind two store handles opened on the same path, one for writing and
 * one with no flags. Reads prefer the second handle and fall back to the first, while writes need
 * the first. The named getters and setters merely fix the key and value name for the general read
 * and write methods. Open has to come first: with no handle, reads give the default and writes
 * return FALSE.
 */
#include "uilib/base/QxAppSettings.h"

#include <string>

#include "misc/win/Settings.h"

namespace {

constexpr char kState[] = "USER\\System\\State";
constexpr char kCmdLine[] = "USER\\System\\CmdLine";
constexpr char kProduct[] = "SETUP\\ProductName";

// At most size - 1 characters are copied and the result is terminated, so a longer text is cut.
void CopyText(const char* text, char* buffer, unsigned size) {
    if (!buffer || size == 0)
        return;
    lstrcpynA(buffer, text, static_cast<int>(size));
}

}  // namespace

CQxAppSettings::~CQxAppSettings() {
    // Either handle can be zero after Open, so each is tested by itself.
    if (m_store)
        qn::misc::CloseUser(m_store);
    if (m_reader)
        qn::misc::CloseUser(m_reader);
}

// The name "App" and version "2.0" give the path App\2.0; a null part counts as empty.
BOOL CQxAppSettings::Open(const char* name, const char* version) {
    std::string path = std::string(name ? name : "") + "\\" + (version ? version : "");
    m_store = qn::misc::OpenUserStore(path.c_str(), qn::misc::kStoreOpenWrite);
    m_reader = qn::misc::OpenUserStore(path.c_str(), 0);
    // One handle is enough for success, so the settings may be readable while the setters still
    // return FALSE.
    return m_reader != 0 || m_store != 0;
}

int CQxAppSettings::ReadInt(const char* key, const char* name, int defaultValue) {
    std::int32_t value = 0;
    std::uint32_t handle = m_reader ? m_reader : m_store;
    if (handle && qn::misc::GetUserInt(handle, key, name, &value) == qn::misc::kStoreOk)
        return value;
    return defaultValue;
}

BOOL CQxAppSettings::WriteInt(const char* key, const char* name, int value) {
    // The test of m_store comes first so that the store is not called with a zero handle.
    return m_store && qn::misc::SetUserInt(m_store, key, name, value) == qn::misc::kStoreOk;
}

void CQxAppSettings::ReadString(const char* key, const char* name, const char* defaultValue, char* buffer,
                                unsigned size) {
    std::uint32_t handle = m_reader ? m_reader : m_store;
    // The call receives its own copy of the size, so that size still holds the full capacity when
    // the default is copied.
    std::uint32_t got = size;
    // Any failure puts the default in the buffer; with a null buffer or zero size CopyText writes
    // nothing.
    if (!handle || !buffer || size == 0 ||
        qn::misc::GetUserString(handle, key, name, buffer, &got) != qn::misc::kStoreOk)
        CopyText(defaultValue, buffer, size);
}

void CQxAppSettings::GetProductName(char* buffer, unsigned size) {
    ReadString(kProduct, "", "QnApplication", buffer, size);
}

void CQxAppSettings::GetProductDetail(char* buffer, unsigned size) {
    ReadString(kProduct, "Detail", "QnApplication", buffer, size);
}

int CQxAppSettings::GetShowCmd(int defaultValue) { return ReadInt(kState, "ShowCmd", defaultValue); }
BOOL CQxAppSettings::SetShowCmd(int value) { return WriteInt(kState, "ShowCmd", value); }
BOOL CQxAppSettings::SetLeft(int value) { return WriteInt(kState, "Left", value); }
BOOL CQxAppSettings::SetTop(int value) { return WriteInt(kState, "Top", value); }
BOOL CQxAppSettings::SetWidth(int value) { return WriteInt(kState, "Width", value); }
BOOL CQxAppSettings::SetHeight(int value) { return WriteInt(kState, "Height", value); }
// A missing value reads as 0 here, so the caller cannot tell it from a stored 0.
int CQxAppSettings::GetCmdLineLeft() { return ReadInt(kCmdLine, "Left", 0); }
int CQxAppSettings::GetCmdLineTop() { return ReadInt(kCmdLine, "Top", 0); }
int CQxAppSettings::GetCmdLineWidth() { return ReadInt(kCmdLine, "Width", 0); }
int CQxAppSettings::GetCmdLineHeight() { return ReadInt(kCmdLine, "Height", 0); }
BOOL CQxAppSettings::SetCmdLineLeft(int value) { return WriteInt(kCmdLine, "Left", value); }
BOOL CQxAppSettings::SetCmdLineTop(int value) { return WriteInt(kCmdLine, "Top", value); }
BOOL CQxAppSettings::SetCmdLineWidth(int value) { return WriteInt(kCmdLine, "Width", value); }
BOOL CQxAppSettings::SetCmdLineHeight(int value) { return WriteInt(kCmdLine, "Height", value); }

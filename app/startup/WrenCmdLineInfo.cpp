#include "app/startup/WrenCmdLineInfo.h"

#include <cstdlib>
#include <cstring>

#include <windows.h>

#include "addressbook/core/BookFile.h"
#include "commands/CommandIds.h"
#include "misc/core/Cp932.h"

namespace {

// The kind string of a file is its document class followed by "Load".
bool IsAddressBookFile(const char* path) {
    qn::adl::BookFileInfo info;
    if (qn::adl::BookFile::Probe(qn::misc::Cp932ToUtf16(path), info) != 0)
        return false;
    return info.documentClass + u"Load" == u"AddressV4.0Load";
}

}  // namespace

void CWrenCmdLineInfo::ParseParam(const char* text, BOOL isSwitch, BOOL isLast) {
    if (!text)
        text = "";
    if (isSwitch) {
        // "--exit-after=N" arrives as the switch "-exit-after=N".
        static const char kExitAfter[] = "-exit-after=";
        if (std::strncmp(text, kExitAfter, sizeof kExitAfter - 1) == 0) {
            long ms = std::strtol(text + sizeof kExitAfter - 1, nullptr, 10);
            m_nExitAfterMs = ms > 0 ? static_cast<unsigned>(ms) : 0;
            ParseLast(isLast);
            return;
        }
        if (lstrcmpiA(text, "EXIST") == 0)
            m_bExist = true;
        else if (lstrcmpiA(text, "ENJI") == 0)
            m_bEnji = true;
        if (m_mode == StartModeSwitch::None) {
            if (lstrcmpiA(text, "AMO") == 0)
                m_mode = StartModeSwitch::Front;
            else if (lstrcmpiA(text, "AMU") == 0)
                m_mode = StartModeSwitch::Back;
            else if (lstrcmpiA(text, "AMJ") == 0)
                m_mode = StartModeSwitch::AddressBook;
        }
        if (std::strncmp(text, "DLR", 3) == 0) {
            const char* slash = std::strchr(text, '/');
            if (slash && slash[1])
                m_strContentRequest = slash + 1;
        }
    } else if (m_bFullParse && m_nShellCommand != FilePrintTo && !m_strFileName.IsEmpty()) {
        m_furtherFiles.emplace_back(text);
    }
    CFwCommandLineInfo::ParseParam(text, isSwitch, isLast);
    if (m_bFullParse && !isSwitch && !m_bFirstFileIsAddressBook && !m_strFileName.IsEmpty())
        m_bFirstFileIsAddressBook = IsAddressBookFile(m_strFileName);
    if (!m_bFullParse)
        m_nShellCommand = FileNew;
}

int CWrenCmdLineInfo::RequestedMode() const {
    switch (m_mode) {
    case StartModeSwitch::Front: return 0;
    case StartModeSwitch::Back: return 1;
    case StartModeSwitch::AddressBook: return 2;
    default: return -1;
    }
}

int CWrenCmdLineInfo::ModeCommand() const {
    int mode = RequestedMode();
    return mode < 0 ? 0 : ID_おもて編集 + mode;
}

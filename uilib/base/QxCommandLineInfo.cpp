#include "uilib/base/QxCommandLineInfo.h"

#include <cstdlib>

#include "uilib/dialog/QxDialog.h"

void CQxCommandLineInfo::ParseParam(const char* text, BOOL isSwitch, BOOL isLast) {
    ParseParameter(text, isSwitch, isLast);
}

int CQxCommandLineInfo::ParseParameter(const char* text, BOOL isSwitch, BOOL isLast) {
    CFwCommandLineInfo::ParseParam(text, isSwitch, isLast);
    if (isSwitch && text) {
        struct Position {
            char letter;
            int flag;
            int* value;
        };
        const Position positions[] = {{'X', kQxSwitchLeft, &m_nLeft},
                                      {'Y', kQxSwitchTop, &m_nTop},
                                      {'W', kQxSwitchWidth, &m_nWidth},
                                      {'H', kQxSwitchHeight, &m_nHeight}};
        if (lstrcmpiA(text, "NOLOGO") == 0) {
            m_nSwitches |= kQxSwitchNoLogo;
        } else if (lstrcmpiA(text, "TSR") == 0) {
            m_nSwitches |= kQxSwitchTsr;
        } else if (lstrcmpiA(text, "EXIST") == 0) {
            m_nSwitches |= kQxSwitchExist;
        } else if (lstrcmpiA(text, "ORGDLG") == 0) {
            SetVisualStyleDisabled(FALSE);
        } else if (lstrlenA(text) > 2 && text[1] == '/') {
            for (const Position& p : positions) {
                if ((text[0] & ~0x20) == p.letter) {
                    m_nSwitches |= p.flag;
                    *p.value = std::atoi(text + 2);
                }
            }
        }
    }
    if (!isLast)
        return 0;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated && !(m_nSwitches & (kQxSwitchNoLogo | kQxSwitchTsr));
    return m_bShowSplash;
}

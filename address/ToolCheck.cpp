#include "address/ToolCheck.h"

#include <initializer_list>
#include <iterator>

#include "address/ListBarButtons.h"
#include "addressbook/Adl.h"
#include "commands/CommandIds.h"

namespace {

constexpr int kCheckButtonHeight = 22;

constexpr ListBarChoice kSpeeds[] = {
    {CToolCheck::kSlow, 5, L"遅く"},        {CToolCheck::kRatherSlow, 4, L"やや遅く"},
    {CToolCheck::kNormal, 3, L"ふつう"},     {CToolCheck::kRatherFast, 2, L"やや速く"},
    {CToolCheck::kFast, 1, L"速く"},
};

constexpr ListBarButton kCheckButtons[] = {
    {CToolCheck::kStartStop, 72, L"確認開始"}, {CToolCheck::kSpeedMenu, 96, L"確認速度の設定"},
    {CToolCheck::kSortMenu, 40, L"並替"},       {CToolCheck::kFilterMenu, 40, L"絞込"},
    {CToolCheck::kDoneMenu, 40, L"済"},         {CToolCheck::kBulkEntry, 96, L"データ一括入力"},
};

struct CheckMenuEntry {
    UINT id;
    const wchar_t* text;
};

HMENU MakeCheckMenu(std::initializer_list<CheckMenuEntry> entries)
{
    HMENU menu = ::CreatePopupMenu();
    for (const CheckMenuEntry& e : entries) {
        if (e.id == 0)
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            ::AppendMenuW(menu, MF_STRING, e.id, e.text);
    }
    return menu;
}

}  // namespace

CToolCheckProfile::CToolCheckProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CToolCheckProfile::ExchangeItem(int item, int kind, int mode)
{
    if (item == 2 && kind == kItemShort)
        ExchangeShort(item, speed, kind, mode);
    // A damaged or hand-edited value must not make the timer fire constantly
    // or never.
    if (speed < 1 || speed > 5)
        speed = 3;
}

FW_BEGIN_MESSAGE_MAP(CToolCheck, CFwWnd)
    FW_ON_WM_TIMER()
    FW_ON_WM_DESTROY()
    FW_ON_WM_ERASEBKGND()
FW_END_MESSAGE_MAP()

int CToolCheck::SpeedOf(UINT entry) { return ListBarChoiceValue(kSpeeds, std::size(kSpeeds), entry); }

HMENU CToolCheck::MakeSpeedMenu(int speed)
{
    HMENU menu = ::CreatePopupMenu();
    AppendListBarChoices(menu, kSpeeds, std::size(kSpeeds), speed);
    return menu;
}

HMENU CToolCheck::MakeSortMenu()
{
    return MakeCheckMenu({{ID_フリガナ順, L"フリガナ順(&F)"},
                          {ID_関係順, L"関係順(&R)"},
                          {ID_登録順で並べ替え, L"登録順(&T)"}});
}

HMENU CToolCheck::MakeFilterMenu()
{
    return MakeCheckMenu({{ID_おもてを印刷済みの人, L"おもてを印刷済みの人(&A)"},
                          {ID_おもてを印刷していない人, L"おもてを印刷していない人(&B)"},
                          {ID_うらを印刷済みの人, L"うらを印刷済みの人(&C)"},
                          {ID_うらを印刷していない人, L"うらを印刷していない人(&D)"},
                          {0, nullptr},
                          {ID_条件絞り込み解除, L"絞り込み解除(&X)"}});
}

HMENU CToolCheck::MakeDoneMenu()
{
    return MakeCheckMenu({{ID_印刷済み設定, L"印刷済みにする(&S)"},
                          {ID_印刷済み解除, L"印刷済みを解除(&R)"},
                          {0, nullptr},
                          {ID_おもて印刷済みを解除, L"おもて印刷済みをすべて解除(&O)"},
                          {ID_うら印刷済みを解除, L"うら印刷済みをすべて解除(&U)"},
                          {ID_おもて_うら印刷済みを解除, L"おもて・うら印刷済みをすべて解除(&B)"}});
}

bool CToolCheck::Create(CFwWnd* parent, int width, ToolCheckLinks links)
{
    m_links = std::move(links);
    m_height = kCheckButtonHeight + 4;
    if (!CreateEx(WS_EX_CONTROLPARENT, nullptr, "ToolCheck", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                  RECT{0, 0, width, m_height}, parent, 0))
        return false;
    // BS_NOTIFY: the walk stops when the start button loses the focus.
    if (!CreateListBarButtons(m_hWnd, kCheckButtons, std::size(kCheckButtons), kCheckButtonHeight,
                              WS_TABSTOP | BS_NOTIFY, kSpeedMenu))
        return false;
    RefreshEnabled();
    return true;
}

BOOL CToolCheck::OnEraseBkgnd(HDC dc)
{
    FillListBarBackground(m_hWnd, dc);
    return TRUE;
}

void CToolCheck::RefreshEnabled()
{
    if (!m_hWnd)
        return;
    const bool perRecord = m_links.perRecordMode && m_links.perRecordMode();
    ::SetDlgItemTextW(m_hWnd, kBulkEntry, perRecord ? L"文書一括設定" : L"データ一括入力");
    const bool available = !m_links.printsAddressData || m_links.printsAddressData();
    const bool records = ADL_GetRecordCount(-3, -3, -1) > 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, kBulkEntry), available ? records : TRUE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kStartStop), available && records);
    ::EnableWindow(::GetDlgItem(m_hWnd, kSpeedMenu), available && records);
    if (m_walking && !(available && records))
        StopWalk();
}

bool CToolCheck::TakeStep(Step step, bool withTimer)
{
    if (ADL_GetRecordCount(-3, -3, -1) <= 0)
        return false;
    if (step != Step::First && ADL_ChkLastCell(step == Step::Forward ? 2 : 1, -3, 0) != 0) {
        StopWalk();
        return false;
    }
    if (m_links.sendCommand)
        m_links.sendCommand(step == Step::Forward    ? ID_後ろのレコードへ
                            : step == Step::Backward ? ID_前のレコードへ
                                                     : ID_先頭レコードへ);
    if (withTimer) {
        m_walking = true;
        ShowWalking();
        ::SetTimer(m_hWnd, kWalkTimer, static_cast<UINT>(StepInterval()), nullptr);
    }
    return true;
}

void CToolCheck::StopWalk()
{
    if (m_hWnd)
        ::KillTimer(m_hWnd, kWalkTimer);
    m_walking = false;
    ShowWalking();
}

void CToolCheck::ShowWalking()
{
    if (m_hWnd)
        ::SetDlgItemTextW(m_hWnd, kStartStop, m_walking ? L"確認停止" : L"確認開始");
}

void CToolCheck::OnTimer(UINT_PTR id)
{
    if (id != kWalkTimer) {
        Default();
        return;
    }
    ::KillTimer(m_hWnd, kWalkTimer);
    if (!m_walking)
        return;
    m_walking = false;
    TakeStep(Step::Forward, true);
}

void CToolCheck::OnDestroy()
{
    StopWalk();
    m_profile.Save();
    Default();
}

void CToolCheck::Choose(UINT id)
{
    if (const int seconds = SpeedOf(id)) {
        m_profile.speed = static_cast<std::int16_t>(seconds);
        // A running walk goes on at the new pace from the next record.
        if (m_walking)
            ::SetTimer(m_hWnd, kWalkTimer, static_cast<UINT>(StepInterval()), nullptr);
        return;
    }
    switch (id) {
    case kStartStop:
        if (m_walking)
            StopWalk();
        else if (!TakeStep(Step::Forward, true))
            TakeStep(Step::First, true);  // from the last record the walk starts again at the top
        return;
    case kBulkEntry:
        if (m_links.sendCommand)
            m_links.sendCommand(m_links.perRecordMode && m_links.perRecordMode() ? ID_文書一括設定 : ID_ﾃﾞｰﾀ一括入力);
        return;
    default:
        // An entry of the sorting, narrowing or printed-mark menus.
        if (m_links.sendCommand)
            m_links.sendCommand(id);
        return;
    }
}

void CToolCheck::DropMenu(UINT button, HMENU menu)
{
    if (m_links.updateMenu)
        m_links.updateMenu(menu);
    RECT at{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, button), &at);
    const UINT chosen = static_cast<UINT>(::TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_BOTTOMALIGN, at.left, at.top, 0, m_hWnd, nullptr));
    ::DestroyMenu(menu);
    if (chosen)
        Choose(chosen);
}

BOOL CToolCheck::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_KILLFOCUS) {
        // Focus moved elsewhere in the window (a cell, a menu of the bar's own) keeps the walk.
        HWND focus = ::GetFocus();
        if (id == kStartStop && m_walking && (!focus || (focus != m_hWnd && !::IsChild(m_hWnd, focus))))
            StopWalk();
        return TRUE;
    }
    if (HIWORD(wParam) != BN_CLICKED)
        return CFwWnd::OnCommand(wParam, lParam);
    switch (id) {
    case kSpeedMenu: DropMenu(id, MakeSpeedMenu(m_profile.speed)); return TRUE;
    case kSortMenu: DropMenu(id, MakeSortMenu()); return TRUE;
    case kFilterMenu: DropMenu(id, MakeFilterMenu()); return TRUE;
    case kDoneMenu: DropMenu(id, MakeDoneMenu()); return TRUE;
    case kStartStop:
    case kBulkEntry: Choose(id); return TRUE;
    default: return CFwWnd::OnCommand(wParam, lParam);
    }
}

BOOL CToolCheck::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && m_walking &&
        (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
        StopWalk();
        return TRUE;
    }
    return CFwWnd::PreTranslateMessage(msg);
}

#include "card/GradationColourList.h"

#include <algorithm>

#include "card/ColorListBox.h"
#include "controls/color/QNColorSelect.h"
#include "controls/color/QNDropDownColorSelect.h"

namespace {

template <class T>
T* ControlAt(HWND page, int id) {
    HWND item = page ? ::GetDlgItem(page, id) : nullptr;
    return item ? dynamic_cast<T*>(CQxCustomControl::FromHandle(item)) : nullptr;
}

void Show(HWND page, int id, bool shown) { ::ShowWindow(::GetDlgItem(page, id), shown ? SW_SHOW : SW_HIDE); }
void Enable(HWND page, int id, bool enabled) { ::EnableWindow(::GetDlgItem(page, id), enabled); }

}  // namespace

void CGradationColourList::SetManyColours(bool many) {
    ::CheckDlgButton(m_page, kTwoColours, many ? BST_UNCHECKED : BST_CHECKED);
    ::CheckDlgButton(m_page, kManyColours, many ? BST_CHECKED : BST_UNCHECKED);
}

bool CGradationColourList::IsManyColours() const { return ::IsDlgButtonChecked(m_page, kTwoColours) != BST_CHECKED; }

void CGradationColourList::Fill(std::uint32_t start, std::uint32_t end, const std::vector<std::uint32_t>& colours) {
    if (auto* select = ControlAt<CQNDropDownColorSelect>(m_page, kStart))
        select->SelectColor(static_cast<long>(start));
    if (auto* select = ControlAt<CQNDropDownColorSelect>(m_page, kEnd))
        select->SelectColor(static_cast<long>(end));
    HWND list = ::GetDlgItem(m_page, kList);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    const std::size_t count = std::min(colours.size(), static_cast<std::size_t>(kMaxColours));
    for (std::size_t i = 0; i < count; ++i)
        ::SendMessageW(list, LB_ADDSTRING, 0, static_cast<LPARAM>(colours[i] & 0xFFFFFF));
    m_listFull = count >= static_cast<std::size_t>(kMaxColours);
    if (!m_listFull)
        ::SendMessageW(list, LB_ADDSTRING, 0, kEmptyPlace);
}

std::vector<std::uint32_t> CGradationColourList::Colours() const {
    std::vector<std::uint32_t> colours;
    HWND list = ::GetDlgItem(m_page, kList);
    const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const LRESULT data = ::SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
        if (data != kEmptyPlace)
            colours.push_back(static_cast<std::uint32_t>(data));
    }
    return colours;
}

std::vector<std::uint32_t> CGradationColourList::CourseColours() const {
    if (IsManyColours())
        return Colours();
    std::vector<std::uint32_t> colours;
    for (int id : {kStart, kEnd}) {
        const auto* select = ControlAt<CQNDropDownColorSelect>(m_page, id);
        if (!select || select->GetColor() < 0)
            return {};
        colours.push_back(static_cast<std::uint32_t>(select->GetColor()));
    }
    return colours;
}

void CGradationColourList::BuildCourse(qn::color::CQxTransitionColorTable& course) const {
    const std::vector<std::uint32_t> colours = CourseColours();
    course.RemoveAll();
    qn::color::SetEvenCourse(course, colours);
}

int CGradationColourList::SelectedItem() const {
    return static_cast<int>(::SendDlgItemMessageW(m_page, kList, LB_GETCURSEL, 0, 0));
}

bool CGradationColourList::RealColourSelected() const {
    const int selected = SelectedItem();
    return selected >= 0 && selected < static_cast<int>(Colours().size());
}

bool CGradationColourList::GridColour(std::uint32_t& colour) const {
    const auto* grid = ControlAt<CQNColorSelect>(m_page, kColourGrid);
    if (!grid || grid->Current() < 0 || grid->GetColor() < 0)
        return false;
    colour = static_cast<std::uint32_t>(grid->GetColor());
    return true;
}

void CGradationColourList::UpdateControls() const {
    const bool many = IsManyColours();
    for (int id : {kList, kAdd, kChange, kDelete, kUp, kDown, kColourGrid})
        Show(m_page, id, many);
    for (int id : {kStartLabel, kStart, kEndLabel, kEnd})
        Show(m_page, id, !many);
    if (!many)
        return;
    const int n = static_cast<int>(Colours().size());
    const int selected = SelectedItem();
    const bool real = RealColourSelected();
    std::uint32_t colour = 0;
    const bool gridColour = GridColour(colour);
    Enable(m_page, kAdd, gridColour && n < kMaxColours);
    Enable(m_page, kDelete, real && n >= 3);
    Enable(m_page, kChange, gridColour && real);
    Enable(m_page, kUp, real && selected > 0);
    Enable(m_page, kDown, real && selected < n - 1);
}

void CGradationColourList::Add() {
    std::uint32_t colour = 0;
    if (m_listFull || !GridColour(colour))
        return;
    HWND list = ::GetDlgItem(m_page, kList);
    int at = SelectedItem();
    if (at < 0)
        at = static_cast<int>(Colours().size());
    const int index =
        static_cast<int>(::SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(at), static_cast<LPARAM>(colour)));
    ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(index, 0)), 0);
    if (static_cast<int>(Colours().size()) >= kMaxColours) {
        ::SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(kMaxColours), 0);
        ::SendMessageW(list, LB_SETCURSEL, kMaxColours - 1, 0);
        m_listFull = true;
    } else {
        ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

void CGradationColourList::Change() {
    std::uint32_t colour = 0;
    const int selected = SelectedItem();
    if (!RealColourSelected() || !GridColour(colour))
        return;
    HWND list = ::GetDlgItem(m_page, kList);
    ::SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(selected), static_cast<LPARAM>(colour));
    ::InvalidateRect(list, nullptr, TRUE);
}

void CGradationColourList::Delete() {
    const int selected = SelectedItem();
    if (!RealColourSelected() || Colours().size() < 3)
        return;
    HWND list = ::GetDlgItem(m_page, kList);
    const LRESULT top = ::SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    ::SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
    if (m_listFull) {
        ::SendMessageW(list, LB_ADDSTRING, 0, kEmptyPlace);
        m_listFull = false;
    }
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
}

void CGradationColourList::Move(int by) {
    const int selected = SelectedItem();
    const int other = selected + by;
    if (!RealColourSelected() || other < 0 || other >= static_cast<int>(Colours().size()))
        return;
    HWND list = ::GetDlgItem(m_page, kList);
    const LRESULT a = ::SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
    const LRESULT b = ::SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(other), 0);
    ::SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(selected), b);
    ::SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(other), a);
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(other), 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

bool CGradationColourList::OnCommand(int id, int code) {
    if (code != BN_CLICKED)
        return false;
    switch (id) {
    case kAdd: Add(); return true;
    case kChange: Change(); return true;
    case kDelete: Delete(); return true;
    case kUp: Move(-1); return true;
    case kDown: Move(1); return true;
    default: return false;
    }
}

void CGradationColourList::OnGridDoubleClick() {
    if (RealColourSelected() || m_listFull) {
        if (::IsWindowEnabled(::GetDlgItem(m_page, kChange)))
            Change();
    } else if (::IsWindowEnabled(::GetDlgItem(m_page, kAdd))) {
        Add();
    }
}

bool CGradationColourList::OnDeleteKey() {
    if (!::IsWindowEnabled(::GetDlgItem(m_page, kDelete)))
        return false;
    Delete();
    return true;
}

bool CGradationColourList::DrawItem(const DRAWITEMSTRUCT& draw) const {
    if (draw.CtlID != static_cast<UINT>(kList))
        return false;
    if (draw.itemID != static_cast<UINT>(-1) && draw.itemData == static_cast<ULONG_PTR>(kEmptyPlace)) {
        // The empty place: a blank row, framed while selected.
        ::FillRect(draw.hDC, &draw.rcItem, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        if (draw.itemState & ODS_SELECTED)
            ::FrameRect(draw.hDC, &draw.rcItem, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    } else {
        CColorListBox::OnDrawItem(draw);
    }
    return true;
}

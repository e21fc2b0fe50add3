/*
 * Switches between four inner pages by option button and edits the background record they share
 * through the model. A change is written to the record first and then reported through the
 * callback, which is handed on to the inner pages that edit. The option shown and the stored type
 * can differ: ShowTab only changes what is seen, and apart from "none" the type waits for a pick
 * on the inner page. Refresh therefore brings the fields up to date but leaves the option buttons
 * alone.
 */
#include "card/decoration/BackgroundDesignPage.h"

#include <string>
#include <utility>

#include "card/PatternSizeField.h"
#include "card/core/PatternSize.h"
#include "card/decoration/DecorationDesignPage.h"
#include "card/decoration/core/DecorationHelp.h"
#include "uilib/dialog/DialogItemText.h"

using namespace decoration;

namespace {

int TabOfType(std::int32_t type) {
    switch (type) {
    case CFrameBackgroundData::Picture: return CBackgroundDesignPage::kPictureTab;
    case CFrameBackgroundData::Gradation: return CBackgroundDesignPage::kGradationTab;
    case CFrameBackgroundData::Colour: return CBackgroundDesignPage::kColourTab;
    // A type outside the three cases opens as no background.
    default: return CBackgroundDesignPage::kNoneTab;
    }
}

}  // namespace

CBackgroundDesignPage::CBackgroundDesignPage(CFrameDecorationModel& model, std::function<void()> changed)
    : CFormatPage(kTemplateId), m_model(model), m_changed(std::move(changed)) {}

void CBackgroundDesignPage::OnInit() {
    HWND size = ::GetDlgItem(m_window, kSize);
    for (const wchar_t* entry : {L"マージン内", L"枠全面"})
        ::SendMessageW(size, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    // The list is filled before the text is set, so the stored size is what the field shows at the
    // end, even if it is not a list entry.
    FillPatternSizeField(::GetDlgItem(m_window, kPatternSize));
    ::SetDlgItemTextW(m_window, kPatternSize, std::to_wstring(m_model.working.background.tileRatio).c_str());
    // Null pages are passed over by FollowPlaceholder, so naming all four here moves just the one
    // that exists.
    m_layout.Attach(m_window,
                    {{kDetailArea, CAnchoredLayout::kGrowX | CAnchoredLayout::kGrowY},
                     {kSizeLabel, CAnchoredLayout::kMoveX}, {kSize, CAnchoredLayout::kMoveX}},
                    [this] {
                        FollowPlaceholder(m_picture, m_window, kDetailArea);
                        FollowPlaceholder(m_gradation, m_window, kDetailArea);
                        FollowPlaceholder(m_colour, m_window, kDetailArea);
                        FollowPlaceholder(m_none, m_window, kDetailArea);
                    });
    ShowTab(TabOfType(m_model.working.background.type));
}

void CBackgroundDesignPage::ShowTab(int tab) {
    m_tab = tab;
    // The option ids run in the order of the tabs: kGradation 6029 less kNone 6027 is 2, which is
    // kGradationTab. A new option must keep both orders in step.
    for (int id = kNone; id <= kColour; ++id)
        Check(m_window, id, id - kNone == tab);
    // Pages of the other options are destroyed, not hidden, so what they show is built again from
    // the model when they return.
    ShowOrDrop(m_picture, tab == kPictureTab, m_window, kDetailArea, [this] {
        return std::make_unique<CImageSourcePage>(ImageTarget::Background, m_model, m_changed);
    });
    ShowOrDrop(m_gradation, tab == kGradationTab, m_window, kDetailArea,
               [this] { return std::make_unique<CGradationColorPage>(m_model, m_changed); });
    ShowOrDrop(m_colour, tab == kColourTab, m_window, kDetailArea,
               [this] { return std::make_unique<CBackgroundColorPage>(m_model, m_changed); });
    ShowPicture(m_none, tab == kNoneTab, CDesignPicturePage::kNoBackground, m_window, kDetailArea);
    NameHelpTopic(m_window, DesignPageHelpId(DesignPage::Background, tab, m_model.working.GetHelpKind()));
}

void CBackgroundDesignPage::Refresh() {
    const CFrameBackgroundData& b = m_model.working.background;
    const bool sized = m_model.Supports(kFeatureBackgroundSize);
    for (int id : {kSizeLabel, kSize}) {
        ::ShowWindow(::GetDlgItem(m_window, id), sized ? SW_SHOW : SW_HIDE);
        ::EnableWindow(::GetDlgItem(m_window, id), b.type != CFrameBackgroundData::None);
    }
    ::SendDlgItemMessageW(m_window, kSize, CB_SETCURSEL, sized && b.borderIsMargin ? 0 : 1, 0);
    // The pattern size counts for a repeated picture.
    const bool tiled = b.type == CFrameBackgroundData::Picture && !b.fitPaper;
    // The label, field and percent sign go by use alone; the two step buttons also go off at the
    // limit they would pass.
    for (int id : {kPatternLabel, kPatternSize, kPercent})
        ::EnableWindow(::GetDlgItem(m_window, id), tiled);
    ::EnableWindow(::GetDlgItem(m_window, kLarger), tiled && b.tileRatio < background::kLargestPattern);
    ::EnableWindow(::GetDlgItem(m_window, kSmaller), tiled && b.tileRatio > background::kSmallestPattern);
    // Just these two inner pages are refreshed, and either may be absent while another option is
    // shown.
    if (m_gradation)
        m_gradation->Refresh();
    if (m_picture)
        m_picture->Refresh();
}

void CBackgroundDesignPage::OnCommand(int id, int code) {
    CFrameBackgroundData& b = m_model.working.background;
    if (id >= kNone && id <= kColour && code == BN_CLICKED) {
        ShowTab(id - kNone);
        // "None" has nothing further to pick, so it is stored at once; the other options leave the
        // record as it was.
        if (id == kNone) {
            b.type = CFrameBackgroundData::None;
            if (m_changed)
                m_changed();
        }
    } else if ((id == kLarger || id == kSmaller) && code == BN_CLICKED) {
        // The text is written from the record after the clamp, so a step past a limit shows the
        // limit and not the size asked for.
        TakePatternSize(b.tileRatio + (id == kLarger ? 1 : -1));
        ::SetDlgItemTextW(m_window, kPatternSize, std::to_wstring(b.tileRatio).c_str());
    } else if (id == kPatternSize && code == CBN_EDITCHANGE) {
        // The typed text is not rewritten here: a number out of range is stored clamped while the
        // user can go on typing.
        TakePatternSize(background::PatternSizeFromText(DialogItemText(m_window, kPatternSize)));
    } else if (id == kPatternSize && code == CBN_SELCHANGE) {
        // The list's choice is in the field only after this message.
        const LRESULT index = ::SendDlgItemMessageW(m_window, kPatternSize, CB_GETCURSEL, 0, 0);
        // CB_ERR is negative and fails the first test, so a field without a list choice changes
        // nothing.
        if (index >= 0 && index < static_cast<LRESULT>(background::PatternSizeList().size()))
            TakePatternSize(background::PatternSizeList()[static_cast<std::size_t>(index)]);
    } else if (id == kSize && code == CBN_SELCHANGE) {
        // Entry 0 is within the margins and entry 1 the whole frame, the order in which OnInit
        // adds them.
        b.borderIsMargin = ::SendDlgItemMessageW(m_window, kSize, CB_GETCURSEL, 0, 0) == 0;
        if (m_changed)
            m_changed();
    }
}

void CBackgroundDesignPage::TakePatternSize(int percent) {
    CFrameBackgroundData& b = m_model.working.background;
    const int size = background::ClampPatternSize(percent);
    // An unchanged size is not reported, so typing the same number again or stepping at a limit
    // raises no change.
    if (size == b.tileRatio)
        return;
    b.tileRatio = size;
    if (m_changed)
        m_changed();
}

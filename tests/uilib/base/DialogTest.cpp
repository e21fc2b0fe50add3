/*
 * Checks how dialog templates are rewritten and how CQxDialog behaves on top of them. The template
 * tests load dialogs from the program's own resources, change font or styles, read the result back
 * and, for fonts, let the system build a dialog from it. The dialog tests run one modal dialog and
 * several modeless ones and look at results, styles, the owner's enabled state and moved controls.
 * The message filter is application-wide, so the modal test puts the previous one back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FwWinApp.h"
#include "uilib/dialog/DialogTemplateFont.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/base/QxMessageFilter.h"

namespace {

// Type 5 is RT_DIALOG. The bytes are copied so that tests can cut them, and a missing resource
// gives an empty vector.
std::vector<BYTE> TemplateBytes(UINT id) {
    HMODULE module = ::GetModuleHandleA(nullptr);
    HRSRC resource = ::FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
    if (!resource)
        return {};
    const auto* data = static_cast<const BYTE*>(::LockResource(::LoadResource(module, resource)));
    return std::vector<BYTE>(data, data + ::SizeofResource(module, resource));
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// A missing control gives an empty string; longer texts are cut to 63 characters.
std::string ItemText(HWND dialog, int id) {
    char text[64] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// The resources use other faces, so finding this one proves that the font was replaced.
const QxTemplateFont kSystemFont{L"Test Face", 10};

TEST(DialogTemplateTest, FontRewriting) {
    struct Case {
        const char* label;
        UINT id;
        bool doubleByte;
        // 0 means that no size override is given.
        WORD sizeOverride;
        // The expected return value; false means that the original template is to be used as it
        // is.
        bool rebuilt;
        const wchar_t* face;
        WORD size;
    } cases[] = {
        {"no font takes the system's", 203, false, 0, true, L"Test Face", 10},
        {"old face on a double-byte system", 202, true, 0, true, L"Test Face", 10},
        {"old face elsewhere stays", 202, false, 0, false, L"MS Sans Serif", 8},
        {"nine points with an override", 204, false, 11, true, L"Test Face", 11},
        {"override of nine changes nothing", 204, false, 9, false, L"Tahoma", 9},
        {"no override keeps nine", 204, true, 0, false, L"Tahoma", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<BYTE> original = TemplateBytes(c.id);
        ASSERT_FALSE(original.empty());
        size_t whole = DialogTemplateSize(original.data(), original.size());
        EXPECT_LE(whole, original.size());
        EXPECT_GE(whole + 3, original.size());  // the resource is padded to 4 bytes at most
        std::vector<BYTE> out;
        ASSERT_EQ(RewriteDialogTemplate(original.data(), original.size(), kSystemFont, c.doubleByte, c.sizeOverride,
                                        {}, out),
                  c.rebuilt);
        // Without a rebuild the caller goes on with the original, so that is what must hold the
        // expected font.
        const std::vector<BYTE>& used = c.rebuilt ? out : original;
        QxTemplateFont font;
        ASSERT_TRUE(ReadTemplateFont(used.data(), used.size(), font));
        EXPECT_EQ(font.face, c.face);
        EXPECT_EQ(font.size, c.size);
        // The items survive the rebuild: the system makes the same controls.
        HWND dialog = ::CreateDialogIndirectParamW(::GetModuleHandleA(nullptr),
                                                   reinterpret_cast<const DLGTEMPLATE*>(used.data()), nullptr,
                                                   PlainDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        // The items lie behind the font in the template and start on 4 byte boundaries. A face
        // name of another length shifts them, and a wrong shift would show here.
        EXPECT_EQ(ItemText(dialog, 301), "first");
        EXPECT_NE(::GetDlgItem(dialog, 302), nullptr);
        ::DestroyWindow(dialog);
    }
}

TEST(DialogTemplateTest, MasksRebuildAndMalformedTemplatesAreLeftAlone) {
    std::vector<BYTE> original = TemplateBytes(204);
    std::vector<BYTE> out;
    // The order is style bits to add, to remove, then the same for the extended style. The font of
    // 204 needs no change with these arguments, so the masks alone cause the rebuild.
    QxStyleMasks masks{WS_THICKFRAME, WS_CAPTION, WS_EX_TOOLWINDOW, 0};
    ASSERT_TRUE(RewriteDialogTemplate(original.data(), original.size(), kSystemFont, false, 0, masks, out));
    // In an extended template the extended style is at byte 8 and the style at byte 12.
    auto style = *reinterpret_cast<const DWORD*>(out.data() + 12);
    auto exStyle = *reinterpret_cast<const DWORD*>(out.data() + 8);
    // WS_CAPTION is two bits, and comparing the masked value checks that both are gone.
    EXPECT_EQ(style & (WS_THICKFRAME | WS_CAPTION), static_cast<DWORD>(WS_THICKFRAME));
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    // Cut anywhere inside, the template is refused, never read past its end.
    size_t whole = DialogTemplateSize(original.data(), original.size());
    // 10 ends inside the fixed header, 30 shortly after its 26 bytes, and whole - 1 lacks just the
    // last byte.
    for (size_t cut : {size_t{10}, size_t{30}, whole / 2, whole - 1}) {
        SCOPED_TRACE(cut);
        std::vector<BYTE> shortened(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(DialogTemplateSize(shortened.data(), shortened.size()), 0u);
        // The masks still ask for a change, so false here comes from the cut and not from having
        // nothing to do.
        EXPECT_FALSE(RewriteDialogTemplate(shortened.data(), shortened.size(), kSystemFont, true, 0, masks, out));
    }
}

class QuittingDialog : public CQxDialog {
public:
    explicit QuittingDialog(UINT id) : CQxDialog(id) {}
    BOOL OnInitDialog() override {
        CFwOleMessageFilter* filter = FwGetMessageFilter();
        // -1 stands for no filter installed, which differs from the -2 of a dialog whose
        // initialisation never ran.
        busyDuringDialog = filter ? filter->GetBusyCount() : -1;
        CQxDialog::OnInitDialog();
        // Ends the dialog before its modal loop has handled any input; DoModal must still return
        // the 7.
        EndDialog(7);
        return TRUE;
    }
    int busyDuringDialog = -2;
};

TEST(QxDialogTest, ModalEndedInInitialisationReturnsItsResultAndHoldsOleCalls) {
    CQxMessageFilter filter;
    CFwOleMessageFilter* previous = FwGetMessageFilter();
    // DoModal finds the filter through the application, so it has to be installed first.
    FwSetAppMessageFilter(&filter);
    QuittingDialog dialog(204);
    INT_PTR result = dialog.DoModal();
    // The filter is a local object and must not stay installed after the test.
    FwSetAppMessageFilter(previous);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(dialog.busyDuringDialog, 1);
    EXPECT_EQ(filter.GetBusyCount(), 0);
    EXPECT_EQ(dialog.m_hWnd, nullptr);

    QuittingDialog missing(4321);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_EQ(missing.busyDuringDialog, -2);  // never created
}

TEST(QxDialogTest, ModelessCreateAppliesMasksAndDestroyReleasesTheLock) {
    CQxDialog owner(201);
    ASSERT_TRUE(owner.Create(201));
    CQxDialog dialog(204);
    // Set before Create, because the masks apply while the window is being made.
    dialog.SetStyleMasks(WS_THICKFRAME, WS_SYSMENU);
    ASSERT_TRUE(dialog.Create(204, &owner));
    DWORD style = dialog.GetStyle();
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_SYSMENU);
    // This style is not in the masks above, yet the dialog must have it.
    EXPECT_TRUE(style & WS_CLIPCHILDREN);
    EXPECT_NE(dialog.SendMessage(WM_GETFONT), 0);

    ASSERT_TRUE(dialog.SetModalLock(TRUE));
    EXPECT_FALSE(owner.IsWindowEnabled());
    EXPECT_TRUE(dialog.IsWindowEnabled());  // the dialog answers WM_DISABLEMODAL
    // Kept because DestroyWindow clears m_hWnd.
    HWND hwnd = dialog.m_hWnd;
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    // Nobody called SetModalLock(FALSE): destroying the dialog has to enable the owner again.
    EXPECT_TRUE(owner.IsWindowEnabled());
    owner.DestroyWindow();
}

TEST(QxDialogTest, AnchoredWindowsMoveWithTheEdges) {
    CQxDialog dialog(204);
    ASSERT_TRUE(dialog.Create(204));
    HWND item = ::GetDlgItem(dialog.m_hWnd, 302);
    ASSERT_NE(item, nullptr);
    struct Case {
        // As the rows show, 0x02 moves by dx, 0x04 widens by dx, 0x08 moves by dy and 0x10
        // heightens by dy. 0x12 joins two of them, and 0x01 alone changes nothing.
        WORD options;
        int dx, dy;
        BOOL moved;
        RECT change;  // left, top, right, bottom
    } cases[] = {
        {0x02, 5, 3, TRUE, {5, 0, 5, 0}},  {0x04, 5, 3, TRUE, {0, 0, 5, 0}},
        {0x08, 5, 3, TRUE, {0, 3, 0, 3}},  {0x10, 5, 3, TRUE, {0, 0, 0, 3}},
        {0x12, 5, 3, TRUE, {5, 0, 5, 3}},  {0x01, 5, 3, FALSE, {0, 0, 0, 0}},
        {0x02, 0, 0, FALSE, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // The item is not put back between cases, so each one measures from where the last left
        // it.
        RECT before;
        ::GetWindowRect(item, &before);
        EXPECT_EQ(CQxDialog::MoveWindowByDelta(item, c.options, c.dx, c.dy), c.moved);
        RECT after;
        ::GetWindowRect(item, &after);
        EXPECT_EQ(after.left - before.left, c.change.left);
        EXPECT_EQ(after.top - before.top, c.change.top);
        EXPECT_EQ(after.right - before.right, c.change.right);
        EXPECT_EQ(after.bottom - before.bottom, c.change.bottom);
    }
    dialog.DestroyWindow();
}

}  // namespace

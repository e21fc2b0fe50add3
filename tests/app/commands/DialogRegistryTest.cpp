// The registry of open dialogs: records by id, closing, and the exit.
#include <windows.h>

#include <gtest/gtest.h>

#include "services/commands/DialogRegistry.h"
#include "framework/FwDialog.h"

namespace {

// A modeless dialog from an empty template in memory; counts its destruction.
class CountedDialog : public CFwDialog {
public:
    explicit CountedDialog(int& destroyed) : m_destroyed(destroyed) {}
    bool Open() {
        alignas(DWORD) WORD bytes[16] = {};
        auto* dialog = reinterpret_cast<DLGTEMPLATE*>(bytes);
        dialog->style = WS_POPUP | WS_CAPTION;
        dialog->cx = 100;
        dialog->cy = 40;
        return CreateIndirect(dialog) != FALSE;
    }

protected:
    void PostNcDestroy() override {
        ++m_destroyed;
        CFwDialog::PostNcDestroy();
    }

private:
    int& m_destroyed;
};

TEST(DialogRegistry, RecordsAreClosedByIdOnceAndTheExitClosesTheRest) {
    CDialogRegistry registry;
    int destroyedA = 0, destroyedB = 0, destroyedC = 0;
    CountedDialog a(destroyedA), b(destroyedB), c(destroyedC);
    ASSERT_TRUE(a.Open() && b.Open() && c.Open());
    // The same id twice: two records; closing the id closes the first.
    registry.Add(3055, &a, false);
    registry.Add(3055, &b, false);
    registry.Add(3062, &c, false);
    EXPECT_EQ(registry.Count(), 3);
    EXPECT_EQ(registry.Find(3055), a.m_hWnd);
    EXPECT_EQ(registry.Close(3055), 1);
    EXPECT_EQ(destroyedA, 1);
    EXPECT_EQ(destroyedB, 0);
    EXPECT_EQ(registry.Find(3055), b.m_hWnd);
    EXPECT_EQ(registry.Close(3055), 1);
    EXPECT_EQ(registry.Close(3055), 1);  // nothing left of the id
    EXPECT_EQ(destroyedB, 1);
    EXPECT_EQ(registry.Close(4000), 1);
    registry.DestroyAll();
    EXPECT_EQ(destroyedC, 1);
    EXPECT_EQ(registry.Count(), 0);
}

// A window that closes itself through the registry while being closed.
class SelfClosingDialog : public CountedDialog {
public:
    SelfClosingDialog(int& destroyed, CDialogRegistry& registry) : CountedDialog(destroyed), m_registry(registry) {}

protected:
    void PostNcDestroy() override {
        m_registry.Close(3064);
        CountedDialog::PostNcDestroy();
    }

private:
    CDialogRegistry& m_registry;
};

TEST(DialogRegistry, ADialogThatClosesItselfWhileClosedIsDestroyedOnce) {
    CDialogRegistry registry;
    int destroyed = 0;
    SelfClosingDialog dialog(destroyed, registry);
    ASSERT_TRUE(dialog.Open());
    registry.Add(3064, &dialog, false);
    EXPECT_EQ(registry.Close(3064), 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(registry.Count(), 0);
}

// A tool window that deletes itself once destroyed, as the card popup and
// the conversion progress do, and tells the registry then.
class SelfDeletingDialog : public CountedDialog {
public:
    SelfDeletingDialog(int& destroyed, CDialogRegistry& registry) : CountedDialog(destroyed), m_registry(registry) {}
    ~SelfDeletingDialog() override { m_registry.Forget(this); }

protected:
    void PostNcDestroy() override {
        CountedDialog::PostNcDestroy();
        delete this;
    }

private:
    CDialogRegistry& m_registry;
};

// Whether the window went by its own close button or through the registry,
// the record goes with it and nothing is destroyed twice; another dialog's
// record of the same id stays.
TEST(DialogRegistry, AWindowThatGoesByItselfLeavesNoRecord) {
    struct Case {
        const char* name;
        bool byRegistry;
    };
    for (const Case& c : {Case{"its own close", false}, Case{"the registry's close", true}}) {
        SCOPED_TRACE(c.name);
        CDialogRegistry registry;
        int destroyed = 0, otherDestroyed = 0;
        auto* dialog = new SelfDeletingDialog(destroyed, registry);
        ASSERT_TRUE(dialog->Open());
        const HWND window = dialog->m_hWnd;
        registry.Add(1040, dialog, false);
        CountedDialog other(otherDestroyed);
        ASSERT_TRUE(other.Open());
        registry.Add(3522, &other, false);
        EXPECT_EQ(registry.Find(1040), window);
        if (c.byRegistry)
            EXPECT_EQ(registry.Close(1040), 1);
        else
            ::DestroyWindow(window);
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(registry.Find(1040), nullptr);
        EXPECT_EQ(registry.Close(1040), 1);
        EXPECT_EQ(registry.Count(), 1);
        EXPECT_EQ(registry.Find(3522), other.m_hWnd);
        registry.DestroyAll();
        EXPECT_EQ(otherDestroyed, 1);
    }
}

}  // namespace

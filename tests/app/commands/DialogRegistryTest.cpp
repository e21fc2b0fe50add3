// The registry of open dialogs: records by id, closing, and the exit.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/commands/DialogRegistry.h"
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

}  // namespace

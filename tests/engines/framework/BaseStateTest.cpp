// Module and thread state: temporary handle-map objects and their lock, the
// module-state scope, resource-handle fallback.
#include <gtest/gtest.h>

#include <thread>

#include "framework/FwObject.h"
#include "framework/FwState.h"

namespace {

// A wrapper object for the maps; counts how many are alive.
class CTestHandleObject : public CFwObject {
public:
    explicit CTestHandleObject(HANDLE h) : m_handle(h) { ++s_alive; }
    ~CTestHandleObject() override { --s_alive; }
    HANDLE m_handle;
    static int s_alive;
    static int s_detached;
};
int CTestHandleObject::s_alive = 0;
int CTestHandleObject::s_detached = 0;

// The map calls this through kTraits when FromHandle has no object for a handle. The map then owns
// the result and gives it up through DeleteTemporary, which can cast because these tests put
// nothing else in as a temporary.
CFwObject* CreateTemporary(HANDLE h) {
    return new CTestHandleObject(h);
}

void DeleteTemporary(CFwObject* object) {
    auto* wrapper = static_cast<CTestHandleObject*>(object);
    wrapper->m_handle = nullptr;  // lets go of the handle; never destroys it
    ++CTestHandleObject::s_detached;
    delete wrapper;
}

constexpr FwHandleMapTraits kTraits{&CreateTemporary, &DeleteTemporary};

// The wrappers never pass their handle to Windows, so made-up numbers serve as keys.
HANDLE H(UINT_PTR v) { return reinterpret_cast<HANDLE>(v); }

class TemporaryObjects : public ::testing::Test {
protected:
    void SetUp() override {
        // Thread state outlives a single test, so leftovers go first. The counters are reset
        // afterwards because this cleanup itself can change them.
        FwGetThreadState()->DeleteTemporaryObjects();
        CTestHandleObject::s_alive = 0;
        CTestHandleObject::s_detached = 0;
    }
    void TearDown() override {
        // A test that stopped early may leave holds behind, and the cleanup below would spare held
        // objects.
        while (FwGetThreadState()->m_nTempMapLock > 0) {
            FwReleaseTemporaryObjects();
        }
        FwGetThreadState()->DeleteTemporaryObjects();
    }
    CFwHandleMap& Map() { return FwGetThreadState()->HandleMap(FwHandleKind::Menu); }
};

TEST_F(TemporaryObjects, LookupMakesOneTemporaryPerHandle) {
    CFwObject* first = Map().FromHandle(H(0x100), kTraits);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Map().FromHandle(H(0x100), kTraits), first);
    EXPECT_EQ(static_cast<CTestHandleObject*>(first)->m_handle, H(0x100));
    EXPECT_EQ(Map().LookupTemporary(H(0x100)), first);
    EXPECT_EQ(Map().LookupPermanent(H(0x100)), nullptr);
    EXPECT_EQ(Map().FromHandle(nullptr, kTraits), nullptr);
    EXPECT_EQ(CTestHandleObject::s_alive, 1);
}

TEST_F(TemporaryObjects, PermanentObjectWinsAndSurvivesCleanup) {
    // A stack object that the map refers to but must not delete. RemoveHandle has to run before it
    // leaves scope, or the map would keep a dangling pointer.
    CTestHandleObject permanent(H(0x200));
    Map().SetPermanent(H(0x200), &permanent);
    EXPECT_EQ(Map().FromHandle(H(0x200), kTraits), &permanent);
    FwGetThreadState()->DeleteTemporaryObjects();
    EXPECT_EQ(Map().FromHandle(H(0x200), kTraits), &permanent);
    Map().RemoveHandle(H(0x200));
    EXPECT_EQ(Map().LookupPermanent(H(0x200)), nullptr);
    EXPECT_NE(Map().FromHandle(H(0x200), kTraits), &permanent) << "detached: a temporary again";
}

TEST_F(TemporaryObjects, GoneAfterIdleCleanup) {
    Map().FromHandle(H(0x300), kTraits);
    // A second kind of map shows that one cleanup call reaches both.
    FwGetThreadState()->HandleMap(FwHandleKind::Window).FromHandle(H(0x301), kTraits);
    ASSERT_EQ(CTestHandleObject::s_alive, 2);
    FwGetThreadState()->DeleteTemporaryObjects();
    EXPECT_EQ(CTestHandleObject::s_alive, 0);
    EXPECT_EQ(CTestHandleObject::s_detached, 2);
    EXPECT_EQ(Map().LookupTemporary(H(0x300)), nullptr);
}

TEST_F(TemporaryObjects, HeldObjectsSurviveUntilReleased) {
    CFwObject* held = Map().FromHandle(H(0x400), kTraits);
    FwHoldTemporaryObjects();
    // Holds are counted. After two holds the first cleanup spares the object, one release leaves a
    // count of 1 and still spares it, and the second release lets the cleanup delete it.
    FwHoldTemporaryObjects();
    FwGetThreadState()->DeleteTemporaryObjects();
    EXPECT_EQ(Map().FromHandle(H(0x400), kTraits), held);
    FwReleaseTemporaryObjects();
    FwGetThreadState()->DeleteTemporaryObjects();
    EXPECT_EQ(CTestHandleObject::s_alive, 1) << "still held once";
    FwReleaseTemporaryObjects();
    FwGetThreadState()->DeleteTemporaryObjects();
    EXPECT_EQ(CTestHandleObject::s_alive, 0);
    FwReleaseTemporaryObjects();  // unbalanced release does not go negative
    EXPECT_EQ(FwGetThreadState()->m_nTempMapLock, 0);
}

TEST_F(TemporaryObjects, MapsBelongToTheirThread) {
    CFwObject* here = Map().FromHandle(H(0x500), kTraits);
    CFwObject* there = nullptr;
    // LookupTemporary only searches, so it cannot create an object for the other thread and hide
    // the result. The variable is read only after join, when the thread has finished writing it.
    std::thread other([&] {
        there = FwGetThreadState()->HandleMap(FwHandleKind::Menu).LookupTemporary(H(0x500));
    });
    other.join();
    EXPECT_NE(here, nullptr);
    EXPECT_EQ(there, nullptr);
}

TEST(ModuleState, ScopeSwitchesAndRestores) {
    FwModuleState other;
    other.m_hCurrentInstanceHandle = reinterpret_cast<HINSTANCE>(0x1000);
    FwModuleState third;
    third.m_hCurrentInstanceHandle = reinterpret_cast<HINSTANCE>(0x2000);
    ASSERT_EQ(FwGetModuleState(), FwAppModuleState());
    {
        // Scopes nest like a stack: application, other, third, then back to other and application.
        // An inner scope must end before the one outside it.
        CFwModuleStateScope scope(&other);
        EXPECT_EQ(FwGetModuleState(), &other);
        EXPECT_EQ(FwGetInstanceHandle(), reinterpret_cast<HINSTANCE>(0x1000));
        {
            CFwModuleStateScope inner(&third);
            EXPECT_EQ(FwGetModuleState(), &third);
        }
        EXPECT_EQ(FwGetModuleState(), &other);
    }
    EXPECT_EQ(FwGetModuleState(), FwAppModuleState());
    EXPECT_EQ(FwGetInstanceHandle(), GetModuleHandleW(nullptr));
}

TEST(ModuleState, ResourceHandleFallsBackToTheInstance) {
    // Reads the field directly, because FwGetResourceHandle replaces null with the instance handle
    // and the restore could then change the state.
    HINSTANCE saved = FwAppModuleState()->m_hCurrentResourceHandle;
    FwSetResourceHandle(nullptr);
    EXPECT_EQ(FwGetResourceHandle(), FwGetInstanceHandle());
    // The test program's string table (resource type 6) is found in the instance.
    EXPECT_EQ(FwFindResourceInstance(MAKEINTRESOURCEA(1001 / 16 + 1), MAKEINTRESOURCEA(6)), FwGetInstanceHandle());
    // String tables are stored in blocks of 16, numbered id / 16 + 1, so string 1001 is in block
    // 62 + 1 = 63.
    EXPECT_EQ(FwFindResourceInstance(MAKEINTRESOURCEA(4000), MAKEINTRESOURCEA(6)), nullptr);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    FwSetResourceHandle(kernel);
    EXPECT_EQ(FwGetResourceHandle(), kernel);
    // With kernel32 as the resource module, the lookup must still fall through to the instance.
    EXPECT_EQ(FwFindResourceInstance(MAKEINTRESOURCEA(1001 / 16 + 1), MAKEINTRESOURCEA(6)), FwGetInstanceHandle());
    FwSetResourceHandle(saved);
}

}  // namespace

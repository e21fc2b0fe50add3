// Runtime classes, the class list, dynamic creation, and the exceptions.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "framework/FwArray.h"
#include "framework/FwException.h"
#include "framework/FwMemory.h"
#include "framework/FwObject.h"

namespace {

// Checks runtime class records, creation of objects from them and lookup by name, then the
// exceptions and the helpers that throw them. A chain of three small classes, shape to polygon to
// square, uses the dynamic, dyncreate and serial macros in turn, so the tests can compare what
// each kind of record offers. The declare macro inside a class is paired with an implement macro
// below, and the tables of cases point at the resulting records.
class CTestShape : public CFwObject {
    FW_DECLARE_DYNAMIC(CTestShape)
};

class CTestPolygon : public CTestShape {
    FW_DECLARE_DYNCREATE(CTestPolygon)
public:
    int m_corners = 3;
};

class CTestSquare : public CTestPolygon {
    FW_DECLARE_SERIAL(CTestSquare)
public:
    // The base part is built first and sets 3, so reading 4 later proves that the derived
    // constructor ran.
    CTestSquare() { m_corners = 4; }
};

// Fails inside its own constructor, so a test can check that CreateObject turns the exception into
// a null result.
class CTestStarved : public CFwObject {
    FW_DECLARE_DYNCREATE(CTestStarved)
public:
    CTestStarved() { FwThrowMemoryException(); }
};

// These lines name each class and its direct base, the link that IsKindOf and GetBaseClass follow.
// The 0 for CTestSquare is its schema number, read back later through m_wSchema.
FW_IMPLEMENT_DYNAMIC(CTestShape, CFwObject)
FW_IMPLEMENT_DYNCREATE(CTestPolygon, CTestShape)
FW_IMPLEMENT_SERIAL(CTestSquare, CTestPolygon, 0)
FW_IMPLEMENT_DYNCREATE(CTestStarved, CFwObject)

struct KindCase {
    const char* label;
    // Must be a class that CreateObject can build. The asked class is only compared, so
    // CTestShape, which has no creation support, can stand there.
    const CFwRuntimeClass* object;
    const CFwRuntimeClass* asked;
    bool expected;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.label; }

class RuntimeKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(RuntimeKind, IsKindOfWalksTheBaseChain) {
    const KindCase& c = GetParam();
    CFwObject* object = c.object->CreateObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetRuntimeClass(), c.object);
    EXPECT_EQ(object->IsKindOf(c.asked) != FALSE, c.expected);
    delete object;
}

// The search goes towards the base only: a square is a polygon, but a polygon is not a square, and
// CFwPtrArray is nowhere on its chain.
INSTANTIATE_TEST_SUITE_P(Chain, RuntimeKind, ::testing::Values(
    KindCase{"LeafIsLeaf", FW_RUNTIME_CLASS(CTestSquare), FW_RUNTIME_CLASS(CTestSquare), true},
    KindCase{"LeafIsMiddle", FW_RUNTIME_CLASS(CTestSquare), FW_RUNTIME_CLASS(CTestPolygon), true},
    KindCase{"LeafIsBase", FW_RUNTIME_CLASS(CTestSquare), FW_RUNTIME_CLASS(CTestShape), true},
    KindCase{"LeafIsRoot", FW_RUNTIME_CLASS(CTestSquare), FW_RUNTIME_CLASS(CFwObject), true},
    KindCase{"MiddleIsNotLeaf", FW_RUNTIME_CLASS(CTestPolygon), FW_RUNTIME_CLASS(CTestSquare), false},
    KindCase{"NotASibling", FW_RUNTIME_CLASS(CTestPolygon), FW_RUNTIME_CLASS(CFwPtrArray), false}));

TEST(RuntimeClass, RecordFields) {
    const CFwRuntimeClass* square = FW_RUNTIME_CLASS(CTestSquare);
    EXPECT_STREQ(square->m_lpszClassName, "CTestSquare");
    EXPECT_EQ(square->m_nObjectSize, static_cast<int>(sizeof(CTestSquare)));
    EXPECT_EQ(square->GetBaseClass(), FW_RUNTIME_CLASS(CTestPolygon));
    EXPECT_EQ(FW_RUNTIME_CLASS(CFwObject)->GetBaseClass(), nullptr);
    // Schema 0 is a real number given to the serial macro, while 0xFFFF marks classes without
    // serialisation, matching the IsSerializable answers below.
    EXPECT_EQ(square->m_wSchema, 0u);
    EXPECT_EQ(FW_RUNTIME_CLASS(CTestPolygon)->m_wSchema, 0xFFFFu);
    EXPECT_EQ(FW_RUNTIME_CLASS(CTestShape)->m_wSchema, 0xFFFFu);
    EXPECT_TRUE(CTestSquare().IsSerializable());
    EXPECT_FALSE(CTestPolygon().IsSerializable());
}

TEST(RuntimeClass, CreationFollowsTheRecord) {
    CFwObject* square = FW_RUNTIME_CLASS(CTestSquare)->CreateObject();
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(static_cast<CTestSquare*>(square)->m_corners, 4);
    delete square;
    EXPECT_EQ(FW_RUNTIME_CLASS(CTestShape)->CreateObject(), nullptr) << "not a create class";
    EXPECT_EQ(FW_RUNTIME_CLASS(CTestStarved)->CreateObject(), nullptr) << "out of memory gives null";
}

struct NameCase {
    const char* name;
    const CFwRuntimeClass* expected;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << (c.name ? c.name : "null"); }

class RuntimeClassByName : public ::testing::TestWithParam<NameCase> {};

TEST_P(RuntimeClassByName, LooksUpTheClassList) {
    EXPECT_EQ(FwFindRuntimeClass(GetParam().name), GetParam().expected);
}

// The list must hold the framework's own classes as well as those defined here. The match is
// case-sensitive, and a null name gives null.
INSTANTIATE_TEST_SUITE_P(Names, RuntimeClassByName, ::testing::Values(
    NameCase{"CTestPolygon", FW_RUNTIME_CLASS(CTestPolygon)},
    NameCase{"CTestSquare", FW_RUNTIME_CLASS(CTestSquare)},
    NameCase{"CFwPtrArray", FW_RUNTIME_CLASS(CFwPtrArray)},
    NameCase{"CFwObject", FW_RUNTIME_CLASS(CFwObject)},
    NameCase{"ctestsquare", nullptr},
    NameCase{"CNoSuchClass", nullptr},
    NameCase{nullptr, nullptr}));

// ---------------------------------------------------------------------------

TEST(Exceptions, FailedAllocationRaisesTheMemoryException) {
    try {
        // Half the address range cannot be granted, so the failure path runs without using up
        // memory.
        FwAlloc(SIZE_MAX / 2);
        ADD_FAILURE();
    } catch (CFwException* e) {
        EXPECT_TRUE(e->IsKindOf(FW_RUNTIME_CLASS(CFwMemoryException)));
        EXPECT_FALSE(e->GetErrorMessage().IsEmpty());
        e->Delete();
        e->Delete();  // the shared memory exception is never freed
    }
    try {
        // Dividing by the element size and again by 2 keeps the total byte count at about half of
        // SIZE_MAX. A count too large for the size calculation would make the language throw its
        // own exception, which this handler would not catch.
        new CFwPtrArray[SIZE_MAX / sizeof(CFwPtrArray) / 2];
        ADD_FAILURE();
    } catch (CFwMemoryException* e) {
        e->Delete();
    }
}

struct ThrowCase {
    const char* label;
    void (*raise)();
    const CFwRuntimeClass* kind;
};
void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.label; }

class ExceptionKinds : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(ExceptionKinds, ThrowHelpersRaiseTheirKind) {
    try {
        GetParam().raise();
    } catch (CFwException* e) {
        EXPECT_EQ(e->GetRuntimeClass(), GetParam().kind);
        EXPECT_FALSE(e->GetErrorMessage().IsEmpty());
        e->Delete();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExceptionKinds, ::testing::Values(
    ThrowCase{"Resource", [] { FwThrowResourceException(); }, FW_RUNTIME_CLASS(CFwResourceException)},
    ThrowCase{"NotSupported", [] { FwThrowNotSupportedException(); }, FW_RUNTIME_CLASS(CFwNotSupportedException)},
    ThrowCase{"Ole", [] { FwThrowOleException(E_UNEXPECTED); }, FW_RUNTIME_CLASS(CFwOleException)},
    ThrowCase{"Dispatch", [] { FwThrowOleDispatchException(7, "bad call"); }, FW_RUNTIME_CLASS(CFwOleDispatchException)},
    ThrowCase{"File", [] { FwThrowFileException(CFwFileException::diskFull); }, FW_RUNTIME_CLASS(CFwFileException)},
    ThrowCase{"Archive", [] { FwThrowArchiveException(CFwArchiveException::endOfFile); }, FW_RUNTIME_CLASS(CFwArchiveException)}));

TEST(Exceptions, OleExceptionCarriesItsCode) {
    try {
        FwThrowOleException(E_UNEXPECTED);
    } catch (CFwOleException* e) {
        EXPECT_EQ(e->m_sc, E_UNEXPECTED);
        // E_UNEXPECTED is 0x8000FFFF. Find returns -1 when the digits are absent, so a position
        // from 0 up means the message shows the code.
        EXPECT_GE(e->GetErrorMessage().Find("8000FFFF"), 0);
        e->Delete();
    }
}

struct CauseCase {
    LONG osError;
    int cause;
};
void PrintTo(const CauseCase& c, std::ostream* os) { *os << "os" << c.osError; }

class FileCause : public ::testing::TestWithParam<CauseCase> {};

TEST_P(FileCause, MapsSystemErrors) {
    EXPECT_EQ(CFwFileException::OsErrorToCause(GetParam().osError), GetParam().cause);
}

// Two system codes for a full disk share one cause, and a code with no cause of its own, here
// ERROR_NOT_ENOUGH_QUOTA, falls to genericException.
INSTANTIATE_TEST_SUITE_P(Errors, FileCause, ::testing::Values(
    CauseCase{ERROR_CANNOT_MAKE, CFwFileException::directoryFull},
    CauseCase{ERROR_DISK_FULL, CFwFileException::diskFull},
    CauseCase{ERROR_HANDLE_DISK_FULL, CFwFileException::diskFull},
    CauseCase{ERROR_FILE_NOT_FOUND, CFwFileException::fileNotFound},
    CauseCase{ERROR_PATH_NOT_FOUND, CFwFileException::badPath},
    CauseCase{ERROR_ACCESS_DENIED, CFwFileException::accessDenied},
    CauseCase{ERROR_SHARING_VIOLATION, CFwFileException::sharingViolation},
    CauseCase{ERROR_NOT_ENOUGH_QUOTA, CFwFileException::genericException}));

}  // namespace

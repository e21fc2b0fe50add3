// The two document templates, the document's file commands by screen mode
// and the opening of a file named on the command line. The frames, panes and
// splitter are tested in the running program (FrameTest.cpp).
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/documents/AddressListView.h"
#include "app/documents/ChildFrame.h"
#include "app/documents/DocTemplates.h"
#include "app/documents/DummyView.h"
#include "app/frame/MainFrame.h"
#include "app/documents/SpltRowFrame.h"
#include "app/documents/WrenDoc.h"
#include "commands/CommandIds.h"
#include "framework/FwDocTemplate.h"
#include "framework/FwWinApp.h"

namespace {

// Registers the program's two document templates on a bare application object and checks the
// classes they name, maps document commands to main frame commands by mode, and opens files
// through a fake opener. Each test that needs templates makes its own TestApp and fills it with
// AddProgramDocTemplates. OpenProgramDocumentFile gives a document only when an opener is set,
// that opener reports success and the first template already holds a document.
class TestApp : public CFwWinApp {
public:
    TestApp() : CFwWinApp("DocumentsTest") {}
};

TEST(DocumentTemplates, BothTemplatesNameTheirClassesAndLeaveTheMenusToTheFrame) {
    TestApp app;
    ASSERT_TRUE(AddProgramDocTemplates(app));
    ASSERT_EQ(app.GetTemplateCount(), 2);
    struct Row {
        UINT id;
        const CFwRuntimeClass* frame;
        const CFwRuntimeClass* view;
        const char* docName;
    };
    const Row rows[] = {
        {109, FW_RUNTIME_CLASS(CChildFrame), FW_RUNTIME_CLASS(CAddressListView), "Wren"},
        {111, FW_RUNTIME_CLASS(CSpltRowFrame), FW_RUNTIME_CLASS(CDummyView), ""},
    };
    // The order of registration matters as well as the content: the file-opening test below takes
    // template 0 to be the list's.
    for (int i = 0; i < 2; ++i) {
        CFwDocTemplate* docTemplate = app.GetTemplateAt(i);
        ASSERT_NE(docTemplate, nullptr);
        EXPECT_EQ(docTemplate->m_nIDResource, rows[i].id);
        EXPECT_EQ(docTemplate->m_pDocClass, FW_RUNTIME_CLASS(CWrenDoc));
        EXPECT_EQ(docTemplate->m_pFrameClass, rows[i].frame);
        EXPECT_EQ(docTemplate->m_pViewClass, rows[i].view);
        CString name;
        docTemplate->GetDocString(name, CFwDocTemplate::docName);
        EXPECT_STREQ(name, rows[i].docName) << rows[i].id;
        EXPECT_EQ(docTemplate->GetSharedMenu(), nullptr) << rows[i].id;
    }
}

TEST(DocumentCommands, GoToTheMainFrameCommandOfTheMode) {
    struct Row {
        UINT command;
        int mode;
        UINT expected;
    };
    // An expected 0 means the command leads nowhere: closing in the address book, or saving with
    // no mode. Front and back share the card's commands, while the address book has its own for
    // saving.
    const Row rows[] = {
        {CWrenDoc::kCmdClose, kModeFront, ID_閉じる},  {CWrenDoc::kCmdClose, kModeBack, ID_閉じる},
        {CWrenDoc::kCmdClose, kModeAddressBook, 0}, {CWrenDoc::kCmdSave, kModeFront, ID_はがき上書き保存},
        {CWrenDoc::kCmdSave, kModeAddressBook, ID_住所録上書き保存}, {CWrenDoc::kCmdSaveAs, kModeBack, ID_はがき名前を付けて保存},
        {CWrenDoc::kCmdSaveAs, kModeAddressBook, ID_住所録名前を付けて保存}, {CWrenDoc::kCmdSave, kModeNone, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DocumentCommandForMode(row.command, row.mode), row.expected) << row.command << " " << row.mode;
}

int g_openerResult = 0;
std::vector<std::string> g_opened;
// The last flag is folded into the recorded string, so one comparison checks path, flag and order
// of calls together.
int FakeOpener(const char* path, bool last) {
    g_opened.push_back(std::string(path) + (last ? " last" : ""));
    return g_openerResult;
}

TEST(OpenDocumentFile, FileOfTheCommandLineOpensLikeADropAndGivesTheListDocument) {
    TestApp app;
    ASSERT_TRUE(AddProgramDocTemplates(app));
    EXPECT_EQ(OpenProgramDocumentFile(app, "a.pcd"), nullptr);  // nothing can open files yet
    SetDroppedFileOpener(&FakeOpener);
    g_openerResult = 1;
    EXPECT_EQ(OpenProgramDocumentFile(app, "a.pcd"), nullptr);  // opened, but no list window yet
    // Made directly from the template, with no frame or view, which is enough for the function to
    // find it.
    CFwDocument* listDoc = app.GetTemplateAt(0)->CreateNewDocument();
    ASSERT_NE(listDoc, nullptr);
    struct Row {
        int result;
        bool opens;
    };
    // Both 0 and -1 must count as not opened, so testing the opener's result for non-zero would be
    // wrong.
    for (const Row& row : {Row{1, true}, Row{0, false}, Row{-1, false}}) {
        g_openerResult = row.result;
        EXPECT_EQ(OpenProgramDocumentFile(app, "b.pcd"), row.opens ? listDoc : nullptr) << row.result;
    }
    // The first call left no entry because no opener was set. The second is recorded although it
    // returned null, and so are the two b.pcd calls whose result was a failure.
    EXPECT_EQ(g_opened, (std::vector<std::string>{"a.pcd last", "b.pcd last", "b.pcd last", "b.pcd last"}));
    SetDroppedFileOpener(nullptr);
    // The test owns this document; it is taken off the template before the delete so the template
    // keeps no pointer to freed memory.
    app.GetTemplateAt(0)->RemoveDocument(listDoc);
    delete listDoc;
}

}  // namespace

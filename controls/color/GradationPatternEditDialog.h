#pragma once
// CGradationPatternEditDialog (31029): the shape of one gradation (kind,
// centre, angle) on a gradation edit that previews it in the caller's
// colours; in add or replace mode the result is written to the stored
// gradations on OK.
#include "controls/color/core/Gradation.h"
#include "controls/color/core/TransitionColorTable.h"
#include "uilib/dialog/QxDialog.h"

class CGradationPatternEditDialog : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 31029;
    enum : int { kEdit = 1225, kFirstShape = 1227, kLastShape = 1231, kX = 1233, kY = 1234, kAngle = 1235, kAngleLabel = 1238 };
    enum Mode : int { kInMemory = 0, kAppend = 1, kReplace = 2 };

    explicit CGradationPatternEditDialog(CFwWnd* parent = nullptr);
    // The 1-based stored gradation the dialog starts from (0 none) and what OK does.
    void SetIndex(int index) { m_index = index; }
    void SetMode(Mode mode) { m_mode = mode; }
    void SetColors(COLORREF start, COLORREF end) { m_start = start, m_end = end; }
    void SetCourse(const qn::color::CQxTransitionColorTable& course) { m_course.Copy(course); }
    const qn::color::CxqnGradation& Gradation() const { return m_gradation; }
    void SetGradation(const qn::color::CxqnGradation& gradation) { m_gradation = gradation; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override;

private:
    void EnableAngle(int type);
    void OnNumberTyped(int id);
    long Number(int id) const;
    void SetNumber(int id, long value);

    int m_index = 0;
    Mode m_mode = kInMemory;
    qn::color::CxqnGradation m_gradation;
    COLORREF m_start = 0x0000FF;
    COLORREF m_end = 0xFF0000;
    qn::color::CQxTransitionColorTable m_course;
};

// The gradation grid's add, edit and delete through the dialog, each on the
// grid's own table and saved: the dialog's result (2 for an edit without a
// selected gradation, which opens nothing).
class CQxControlProxy;
INT_PTR AddGradation(CQxControlProxy& grid, CFwWnd* parent = nullptr);
INT_PTR EditGradationAt(CQxControlProxy& grid, CFwWnd* parent = nullptr);
void DeleteGradation(CQxControlProxy& grid);

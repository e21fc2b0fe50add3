#pragma once
// CCardTmplHitokotoRefer: one earlier year's greeting and marks of the
// record, shown for reference while this year's is written below it in the
// greeting panel. Nothing is written from it; the year chosen is kept from
// run to run.
#include "address/card/CardTmplHitokoto.h"

class CCardTmplHitokotoRefer : public CCardTmplHitokoto {
public:
    static constexpr int kTemplateId = 1139;
    static constexpr int kYear = 16458;
    static constexpr int kYearSpin = 17458;
    static constexpr int kRecordButton = 16435;
    static constexpr WORD kYearProfile = 104;

    CCardTmplHitokotoRefer() : CCardTmplHitokoto(1, true, false) { MakeReadOnly(); }

    bool LoadRecord(int rid) override;
    // The year shown when none was kept: the year before the card year.
    static int StoredYear();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnYearTyped();
    bool m_showingYear = false;
};

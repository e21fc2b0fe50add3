#pragma once
// CCardTmplSelectDoc: the card of the print panel while each addressee has
// a document of their own: it steps through the records and, in one tab per
// card document of the side shown, chooses the record's document ("設定なし"
// for none), kept in the record's document mark (item 174 front, 175 back).
#include <string>
#include <vector>

#include "address/card/CardTmplJump.h"

class CCardTmplSelectDoc : public CCardTmplJump {
public:
    static constexpr int kTemplateId = 7000;
    static constexpr int kTabs = 7125;
    static constexpr int kSideBox = 16785;
    static constexpr int kName = 14;
    static constexpr int kFrontMark = 174, kBackMark = 175;

    // The side the card window shows and its documents' tab labels, in
    // order. The card window lies above this library: the program tells.
    struct SideDocuments {
        int side = 0;
        std::vector<std::wstring> labels;
    };
    using DocumentSource = SideDocuments (*)();
    static void SetDocumentSource(DocumentSource source);

    bool LoadRecord(int rid) override;
    // The tabs made again for the documents open now, the record's chosen.
    void BuildTabs(int rid);
    int Side() const { return m_side; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;

private:
    void OnTabChosen();

    int m_side = 0;
};

#include "AddresseeSideFixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TextTestSupport.h"
#include "addressbook/Adl.h"
#include "card/CardSheetView.h"
#include "layout/core/Engine.h"
#include "layout/text/AreaTypesetting.h"
#include "runtime/core/SprArray.h"

namespace addresseetest {

namespace {

CSprData Text(std::u16string_view s) {
    CSprData v;
    v.SetText(s);
    return v;
}

qn::pcx::Document& DocOf(PCXDOC doc) { return *qn::pcx::Engine::Instance().Find(doc); }

}  // namespace

std::string Utf8(const std::u16string& text) { return texttest::Utf8(text); }

std::optional<std::wstring> TableSender::GetSenderElementText(int kind, int index) const {
    const auto it = fields.find({kind, index});
    if (it == fields.end())
        return std::nullopt;
    return it->second;
}

AddresseeSide::AddresseeSide() {
    pcxtest::UseFixtureDictionary(dir);
    EXPECT_EQ(ADL_AppInit(), 0);
    owner = ::CreateWindowExW(0, L"STATIC", L"card owner", WS_POPUP, 0, 0, 600, 800, nullptr, nullptr, nullptr,
                              nullptr);
    cards = std::make_unique<CCardDocument>(owner, nullptr, &CreateCardSheetView);
    std::uint32_t code = 0;
    EXPECT_GT(cards->OpenNewSheet(0, true, &code, false, true), 0) << std::hex << code;
    binding = std::make_unique<CAddresseeBinding>(
        cards.get(), &sender, [this](std::uint32_t c) { reported.push_back(c); }, &items);
}

AddresseeSide::~AddresseeSide() {
    binding.reset();
    cards.reset();
    ::DestroyWindow(owner);
    ADL_AppTerm();
}

int AddresseeSide::AddRecord(const Items& items, int tab, bool switchesOn) {
    CSprData values;
    auto& list = values.MakeAssoc();
    if (switchesOn)
        for (int item : {20, 23, 26, 29, 97, 98, 99, 100, 101, 102})
            list.Insert(qn::spr::Key::Int(item)) = Text(u"○");
    for (const auto& [item, text] : items)
        list.Insert(qn::spr::Key::Int(item)) = Text(text);
    const int record = ADL_ChgRecord(0, 2, values, 1);
    EXPECT_GT(record, 0) << "record not made";
    if (tab != 11) {
        EXPECT_EQ(ADL_SetAtesakiTab(record, tab), 0);
    }
    EXPECT_NE(ADL_JmpRecord(record), 0);
    return record;
}

void AddresseeSide::Fill(int record) {
    CUpdateHint hint;
    hint.recordId = record;
    binding->OnUpdate(kHintRecordChanged, &hint);
}

int AddresseeSide::AreaOf(int type) const {
    for (int i = 0, n = PCX_GetAreaCount(Doc()); i < n; ++i)
        if (PCX_GetAreaData(Doc(), i)->areaType == type)
            return i;
    return -1;
}

std::u16string AddresseeSide::ElementText(int type, int kind, int index) const {
    const int area = AreaOf(type);
    const std::int32_t pair[2] = {kind, index};
    const int number = area < 0 ? -1 : PCX_GetNumber(Doc(), pair, area);
    if (number < 0)
        return u"<none>";
    return pcxtest::Text(PCX_GetElementData(Doc(), area, number)->text);
}

std::vector<const qn::pcx::GlyphRun*> LaidOutRuns(PCXDOC doc, int type, int kind, int index) {
    int area = -1;
    for (int i = 0, n = PCX_GetAreaCount(doc); i < n && area < 0; ++i)
        if (PCX_GetAreaData(doc, i)->areaType == type)
            area = i;
    if (area < 0)
        return {};
    qn::pcx::Document& document = DocOf(doc);
    const auto card = qn::pcx::text::CardDisplay(document, &qn::pcx::Engine::Instance().Dictionary(),
                                                 qn::pcx::text::EngineMetrics());
    for (const auto& shown : card)
        if (shown.index == area)
            return shown.list->RunsOf(kind, index);
    return {};
}

std::u16string LaidOutText(PCXDOC doc, int type, int kind, int index) {
    std::u16string out;
    for (const qn::pcx::GlyphRun* run : LaidOutRuns(doc, type, kind, index))
        out += texttest::RunText(*run);
    return out;
}

std::vector<const qn::pcx::GlyphRun*> AddresseeSide::Runs(int type, int kind, int index) const {
    return LaidOutRuns(Doc(), type, kind, index);
}

std::u16string AddresseeSide::Shown(int type, int kind, int index) const { return LaidOutText(Doc(), type, kind, index); }

int AddresseeSide::UndoCount() const { return DocOf(Doc()).UndoCount(); }

void AddresseeSide::UsePapers(const char* dictionary) const {
    {
        std::ofstream out(dir / "papers.dic", std::ios::binary);
        out << dictionary;
    }
    qn::pcx::Engine::Instance().ConfigureFiles(dir / "papers.dic", dir / "user" / "PaperDic.txt", dir / "backup");
}

}  // namespace addresseetest

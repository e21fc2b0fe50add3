// The mail address-book import of the running program, as a user reaches it:
// 他形式の取り込みナビ > その他の形式 > メールアドレス帳, the vCard files of the
// Contacts folder, a file, its addresses checked line by line in the
// wizard's preview, and the import with the duplicate check.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "ContactsFolder.h"
#include "OtherImportFormats.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "addressbook/Adl.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"
#include "misc/core/Cp932.h"

namespace {

namespace fs = std::filesystem;

// The control ids of the wizard's dialogs, written out because the test works on the windows of
// another process. They have to stay equal to the ids in the wizard's templates. kBack serves also
// to recognize the wizard among the program's windows.
constexpr int kBack = 10441, kModuleList = 10442, kAccountTree = 10443, kGroupList = 10444, kPreview = 10445,
              kNameBlank = 10447, kDuplicateCheck = 10448;

// One contact as a phone or mail program exports it, and what the preview
// must show of it.
struct Contact {
    // All texts are UTF-8. An empty mark such as company "" means that the exported card leaves
    // the property out, and the preview and the saved record must then show an empty text.
    const char* family;
    const char* given;
    const char* familyReading;
    const char* givenReading;
    const char* postal;
    const char* region;
    const char* locality;
    const char* street;
    const char* workStreet;  // the second address, at work
    const char* mail;
    const char* company;
    const char* note;
};

// Written before the import was first run.
const Contact kContacts[] = {
    {"山田", "太郎", "やまだ", "たろう", "100-0005", "東京都", "千代田区", "丸の内1-9-1", "大手町2-1-1", "taro.yamada@example.jp", "株式会社ポルタ", "年賀状は毎年いただく"},
    {"佐藤", "花子", "さとう", "はなこ", "183-0002", "東京都", "府中市", "多磨町2-3-4", "寿町1-5-1", "hanako.sato@example.ne.jp", "", "喪中はがき 2025年"},
    {"髙橋", "一郎", "たかはし", "いちろう", "060-0042", "北海道", "札幌市中央区", "大通西4-1", "北1条西2-9", "ichiro@hokkai.example.co.jp", "北海商事株式会社", ""},
    {"鈴木", "次郎", "すずき", "じろう", "460-0008", "愛知県", "名古屋市中区", "栄3-5-12", "錦2-4-3", "jiro.suzuki@example.com", "中部電機工業", "大学の同期"},
    {"田中", "美咲", "たなか", "みさき", "530-0001", "大阪府", "大阪市北区", "梅田1-1-3", "中之島3-2-4", "misaki@example.org", "", ""},
    {"伊藤", "健一", "いとう", "けんいち", "980-0811", "宮城県", "仙台市青葉区", "一番町4-7-17", "本町3-8-1", "kenichi.ito@example.jp", "東北建設", "仙台の叔父"},
    {"渡辺", "由美子", "わたなべ", "ゆみこ", "812-0011", "福岡県", "福岡市博多区", "博多駅前2-1-1", "中洲5-3-8", "yumiko.w@example.ne.jp", "", "ピアノ教室"},
    {"中村", "大輔", "なかむら", "だいすけ", "730-0011", "広島県", "広島市中区", "基町6-78", "紙屋町2-2-2", "daisuke@example.co.jp", "瀬戸内物産", ""},
    {"小林", "さくら", "こばやし", "さくら", "380-0836", "長野県", "長野市", "南県町657", "大字鶴賀1-1", "sakura.k@example.jp", "", "信州のりんご"},
    {"加藤", "翔太", "かとう", "しょうた", "950-0088", "新潟県", "新潟市中央区", "万代1-6-1", "東大通1-2-23", "shota.kato@example.com", "越後米穀", ""},
    {"吉田", "恵", "よしだ", "めぐみ", "600-8216", "京都府", "京都市下京区", "烏丸通七条下ル東塩小路町721-1", "四条通烏丸東入長刀鉾町20", "megumi.y@example.jp", "", "茶道の先生"},
    {"山本", "和也", "やまもと", "かずや", "650-0021", "兵庫県", "神戸市中央区", "三宮町1-10-1", "元町通3-3-3", "kazuya@example.ne.jp", "神戸海運", ""},
    {"松本", "真由美", "まつもと", "まゆみ", "390-0811", "長野県", "松本市", "中央1-2-3", "深志2-5-2", "mayumi.m@example.jp", "", ""},
    {"井上", "拓海", "いのうえ", "たくみ", "870-0021", "大分県", "大分市", "府内町1-1-1", "荷揚町3-1", "takumi.inoue@example.com", "豊後温泉開発", "釣り仲間"},
    {"木村", "彩", "きむら", "あや", "020-0021", "岩手県", "盛岡市", "中央通1-1-1", "内丸10-1", "aya.kimura@example.jp", "", ""},
    {"林", "浩二", "はやし", "こうじ", "700-0901", "岡山県", "岡山市北区", "本町6-36", "丸の内2-4-6", "koji.hayashi@example.co.jp", "吉備食品", ""},
    {"清水", "愛", "しみず", "あい", "420-0857", "静岡県", "静岡市葵区", "御幸町11-30", "追手町9-6", "ai.shimizu@example.ne.jp", "", "富士山の写真"},
    {"山崎", "誠", "やまざき", "まこと", "860-0806", "熊本県", "熊本市中央区", "花畑町1-1", "水道町8-6", "makoto@example.jp", "肥後鉄工", ""},
    {"森", "千尋", "もり", "ちひろ", "760-0019", "香川県", "高松市", "サンポート2-1", "番町4-1-10", "chihiro.mori@example.com", "", ""},
    {"池田", "隆", "いけだ", "たかし", "310-0015", "茨城県", "水戸市", "宮町1-1-1", "笠原町978-6", "takashi.ikeda@example.jp", "常陸精機", "囲碁"},
    {"橋本", "舞", "はしもと", "まい", "260-0028", "千葉県", "千葉市中央区", "新町1000", "市場町1-1", "mai@example.ne.jp", "", ""},
    {"阿部", "修", "あべ", "おさむ", "990-0039", "山形県", "山形市", "香澄町1-1-1", "松波2-8-1", "osamu.abe@example.co.jp", "出羽酒造", ""},
    {"石川", "陽子", "いしかわ", "ようこ", "920-0853", "石川県", "金沢市", "本町2-15-1", "鞍月1-1", "yoko.ishikawa@example.jp", "", "金沢の従姉妹"},
    {"前田", "剛", "まえだ", "つよし", "780-0870", "高知県", "高知市", "本町5-1-45", "丸ノ内1-2-20", "tsuyoshi@example.com", "土佐水産", ""},
    {"藤田", "由紀", "ふじた", "ゆき", "850-0877", "長崎県", "長崎市", "築町3-18", "江戸町2-13", "yuki.fujita@example.jp", "", ""},
    {"後藤", "直樹", "ごとう", "なおき", "890-0053", "鹿児島県", "鹿児島市", "中央町1-1", "鴨池新町10-1", "naoki.goto@example.ne.jp", "薩摩焼酎", "ゴルフ"},
    {"岡田", "美穂", "おかだ", "みほ", "510-0075", "三重県", "四日市市", "安島1-3-8", "諏訪町1-5", "miho.okada@example.jp", "", ""},
    {"長谷川", "悟", "はせがわ", "さとる", "900-0015", "沖縄県", "那覇市", "久茂地1-1-1", "泉崎1-2-2", "satoru.h@example.com", "琉球観光", ""},
    {"村上", "葵", "むらかみ", "あおい", "790-0001", "愛媛県", "松山市", "一番町3-1-1", "四番町4-4-2", "aoi.murakami@example.jp", "", "みかん農家"},
    {"近藤", "勇", "こんどう", "いさむ", "370-0841", "群馬県", "高崎市", "栄町6-26", "高松町35-1", "isamu.kondo@example.co.jp", "上州織物", ""},
};

// Thunderbird's export of its address book: non-ASCII values in base64.
struct LdifContact {
    // Unlike Contact there is neither a reading nor a work address, so the expected rows leave the
    // reading empty.
    const char* family;
    const char* given;
    const char* postal;
    const char* state;
    const char* locality;
    const char* street;
    const char* mail;
    const char* company;
    const char* note;
};

// Written before the import was first run.
const LdifContact kLdifContacts[] = {
    {"山田", "太郎", "100-0005", "東京都", "千代田区", "丸の内1-9-1", "taro.yamada@example.jp", "株式会社ポルタ", "同期"},
    {"佐藤", "花子", "183-0002", "東京都", "府中市", "多磨町2-3-4", "hanako.sato@example.ne.jp", "", ""},
    {"髙橋", "一郎", "060-0042", "北海道", "札幌市中央区", "大通西4-1", "ichiro@hokkai.example.co.jp", "北海商事株式会社", "雪まつり"},
    {"鈴木", "次郎", "460-0008", "愛知県", "名古屋市中区", "栄3-5-12", "jiro.suzuki@example.com", "", ""},
    {"吉田", "恵", "600-8216", "京都府", "京都市下京区", "東塩小路町721-1", "megumi.y@example.jp", "", "茶道の先生"},
    {"長谷川", "悟", "900-0015", "沖縄県", "那覇市", "久茂地1-1-1", "satoru.h@example.com", "琉球観光", ""},
};

// Takes three bytes at a time into a 24-bit number and writes it as four signs of six bits. "Ma"
// gives 0x4D6100, the signs T, W and E, and "=" for the byte that is missing: "TWE=".
std::string Base64(const std::string& bytes)
{
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The casts keep bytes from 0x80 up from being sign-extended, which would set the upper
        // bits of n and spoil the signs before them. Bytes past the end count as 0.
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                           (i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0);
        out += table[n >> 18 & 63];
        out += table[n >> 12 & 63];
        // The third sign holds bits of the second byte and the fourth those of the third, so each
        // turns into padding when its byte does not exist.
        out += i + 1 < bytes.size() ? table[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? table[n & 63] : '=';
    }
    return out;
}

// "name:: base64" for text outside ASCII, as Thunderbird writes it.
std::string Attribute(const char* name, const std::string& value)
{
    // An empty value writes no line at all, not a name with nothing behind it.
    if (value.empty())
        return {};
    // A single byte outside ASCII sends the whole value to base64, so the dn with a Japanese name
    // in it is encoded together with its mail address.
    for (unsigned char c : value)
        if (c >= 0x80)
            return std::string(name) + ":: " + Base64(value) + "\r\n";
    return std::string(name) + ": " + value + "\r\n";
}

// Writes one entry for each contact and a mailing list at the end. The list is an entry like the
// others but for its object class, so a reader that took it for a person would show one line too
// many in the preview.
std::string LdifFile()
{
    std::string file;
    for (const LdifContact& c : kLdifContacts) {
        const std::string cn = std::string(c.family) + " " + c.given;
        file += Attribute("dn", "cn=" + cn + ",mail=" + c.mail);
        file += "objectclass: top\r\nobjectclass: person\r\nobjectclass: organizationalPerson\r\n"
                "objectclass: inetOrgPerson\r\nobjectclass: mozillaAbPersonAlpha\r\n";
        file += Attribute("givenName", c.given) + Attribute("sn", c.family) + Attribute("cn", cn);
        file += Attribute("mail", c.mail) + "modifytimestamp: 0\r\n";
        file += Attribute("mozillaHomeStreet", c.street) + Attribute("mozillaHomeLocalityName", c.locality);
        file += Attribute("mozillaHomeState", c.state) + Attribute("mozillaHomePostalCode", c.postal);
        file += Attribute("mozillaHomeCountryName", "日本") + Attribute("o", c.company);
        // The line break added here makes the blank line that ends the entry. It is added outside
        // Attribute, so it is there also when the note is empty and writes nothing.
        file += Attribute("description", c.note) + "\r\n";
    }
    // A mailing list: no contact of its own.
    file += Attribute("dn", "cn=年賀状の宛先") + "objectclass: top\r\nobjectclass: groupOfNames\r\n" +
            Attribute("cn", "年賀状の宛先") + "member: cn=山田 太郎,mail=taro.yamada@example.jp\r\n\r\n";
    return file;
}

// "=XX" for every byte of the Shift-JIS text, as phones of the 2.1 days wrote it.
std::string ShiftJisQuoted(const char* utf8)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The loop variable is unsigned so that c >> 4 stays within 0 to 15 for bytes from 0x80 up. 山
    // is 8E 52 in Shift-JIS and becomes "=8E=52"; digits are encoded too, "1" as "=31".
    for (unsigned char c : qn::misc::Utf16ToCp932(qn::misc::Utf8ToUtf16(utf8))) {
        out += '=';
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

// The contacts in turn as vCard 2.1 (Shift-JIS, quoted-printable, the
// reading in SOUND;X-IRMC-N), 3.0 (X-PHONETIC-*) and 4.0 (SORT-AS), each
// with its home and its work address.
std::string VCardFile()
{
    std::string file;
    int n = 0;
    for (const Contact& c : kContacts) {
        const std::string note = c.note;
        const std::string company = c.company;
        // The position picks the form: contacts 0, 3, 6 are version 2.1, then 1, 4, 7 are 3.0 and
        // 2, 5, 8 are 4.0. The thirty contacts give ten cards of each, so every form is met with
        // and without a company and a note.
        switch (n++ % 3) {
        case 0: {
            const auto qp = [](const char* text) { return ShiftJisQuoted(text); };
            // The same parameters stand on each property with Japanese text. In a 2.1 card the
            // charset is told property by property, so one without them would not be read as
            // Shift-JIS.
            const std::string sjis = ";CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:";
            file += "BEGIN:VCARD\r\nVERSION:2.1\r\n";
            // Each part is encoded by itself and the semicolons are left plain, since they are
            // what separates the family name from the given name.
            file += "N" + sjis + qp(c.family) + ";" + qp(c.given) + ";;;\r\n";
            file += "SOUND;X-IRMC-N" + sjis + qp(c.familyReading) + ";" + qp(c.givenReading) + ";;;\r\n";
            // n was already raised in the switch, so the first card has 03-1234-1001. The number
            // is in the 2.1 cards only and is not among the items checked later.
            file += "TEL;HOME;VOICE:03-1234-" + std::to_string(1000 + n) + "\r\n";
            file += "ADR;HOME" + sjis + ";;" + qp(c.street) + ";" + qp(c.locality) + ";" + qp(c.region) + ";" +
                    c.postal + ";\r\n";
            // The work address ends with an empty postal code and country, in all three forms. It
            // is looked for only in the saved book, as item 50, because the preview has no column
            // for it.
            file += "ADR;WORK" + sjis + ";;" + qp(c.workStreet) + ";" + qp(c.locality) + ";" + qp(c.region) + ";;\r\n";
            file += std::string("EMAIL;INTERNET:") + c.mail + "\r\n";
            if (!company.empty())
                file += "ORG" + sjis + qp(c.company) + "\r\n";
            if (!note.empty())
                file += "NOTE" + sjis + qp(c.note) + "\r\n";
            file += "END:VCARD\r\n";
            break;
        }
        case 1:
            // Written like a phone's export: grouped properties with item1 and item2 in front,
            // types in small letters, and a country in the address. The expected address has no 日本
            // in it, so the country has to be left out.
            file += "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Apple Inc.//iPhone OS 17.2//EN\r\n";
            file += std::string("N:") + c.family + ";" + c.given + ";;;\r\n";
            file += std::string("FN:") + c.family + " " + c.given + "\r\n";
            file += std::string("X-PHONETIC-LAST-NAME:") + c.familyReading + "\r\n";
            file += std::string("X-PHONETIC-FIRST-NAME:") + c.givenReading + "\r\n";
            file += std::string("item1.ADR;type=HOME;type=pref:;;") + c.street + ";" + c.locality + ";" + c.region +
                    ";" + c.postal + ";日本\r\n";
            file += std::string("item2.ADR;type=WORK:;;") + c.workStreet + ";" + c.locality + ";" + c.region + ";;日本\r\n";
            file += std::string("EMAIL;type=INTERNET;type=HOME:") + c.mail + "\r\n";
            // The semicolon at the end leaves an empty department behind the company; the expected
            // text is the company alone.
            if (!company.empty())
                file += "ORG:" + company + ";\r\n";
            if (!note.empty())
                file += "NOTE:" + note + "\r\n";
            // A photo of the phone's: passed over unread.
            file += "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsL\r\n"
                    " DBkSEw8UHRofHh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/wAALCAABAAEBAREA\r\n";
            file += "END:VCARD\r\n";
            break;
        default:
            file += "BEGIN:VCARD\r\nVERSION:4.0\r\n";
            // The reading travels as a parameter of N, family and given name separated by a comma.
            // The quotes are needed because a comma would otherwise part two parameter values.
            file += std::string("N;SORT-AS=\"") + c.familyReading + "," + c.givenReading + "\":" + c.family + ";" +
                    c.given + ";;;\r\n";
            file += std::string("FN:") + c.family + " " + c.given + "\r\n";
            file += std::string("ADR;TYPE=home:;;") + c.street + ";" + c.locality + ";" + c.region + ";" + c.postal +
                    ";\r\n";
            file += std::string("ADR;TYPE=work:;;") + c.workStreet + ";" + c.locality + ";" + c.region + ";;\r\n";
            file += std::string("EMAIL:") + c.mail + "\r\n";
            if (!company.empty())
                file += "ORG:" + company + "\r\n";
            if (!note.empty())
                file += "NOTE:" + note + "\r\n";
            file += "END:VCARD\r\n";
        }
    }
    return file;
}


// Sends a message whose argument is a block placed in the program's process
// (fill sets it up, given where it will stand there); the block as it came
// back, or false when the process could not be reached.
template <typename Block, typename Fill>
bool SendBlock(HWND window, UINT message, WPARAM wParam, Block& block, Fill fill)
{
    // The system carries the pointers of these list and tree messages to another process
    // unchanged, so the block has to lie in the memory of the process that owns the window. The
    // first step is therefore to find that process.
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    // Exactly the rights that the steps below use: allocating and freeing, reading, and writing.
    HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process)
        return false;
    auto* remote = static_cast<Block*>(
        ::VirtualAllocEx(process, nullptr, sizeof block, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    bool done = false;
    if (remote) {
        // Filled only now, because pointers within the block have to be addresses in the program's
        // process, and remote is known only after the allocation. The block is copied byte for
        // byte, so a pointer into this process would be useless there.
        fill(block, remote);
        // Written, sent, read back, each only if the one before succeeded. A negative answer to
        // the message counts as a failure, and the remote memory is freed either way.
        done = ::WriteProcessMemory(process, remote, &block, sizeof block, nullptr) &&
               ::SendMessageW(window, message, wParam, reinterpret_cast<LPARAM>(remote)) >= 0 &&
               ::ReadProcessMemory(process, remote, &block, sizeof block, nullptr);
        ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    ::CloseHandle(process);
    return done;
}

// A list-view cell of the program's window.
std::wstring CellText(HWND list, int row, int column)
{
    // Item and text buffer are one block, so a single allocation and a single copy each way carry
    // both, and remote->text is the buffer's address on the other side.
    struct Block {
        LVITEMW item;
        wchar_t text[512];
    } block{};
    const bool read = SendBlock(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), block, [&](Block& b, Block* remote) {
        b.item.iSubItem = column;
        b.item.cchTextMax = 512;
        b.item.pszText = remote->text;
    });
    // wcsnlen stops at the buffer's end should no terminator come back. "<unread>" keeps a failed
    // reading apart from a cell that is really empty, which many expected cells are.
    return read ? std::wstring(block.text, ::wcsnlen(block.text, 512)) : L"<unread>";
}

// A tree node's text.
std::wstring TreeText(HWND tree, HTREEITEM node)
{
    struct Block {
        TVITEMW item;
        wchar_t text[260];
    } block{};
    // Unlike the list's message this one takes the node from the item itself, so hItem is filled
    // in and wParam stays 0.
    const bool read = SendBlock(tree, TVM_GETITEMW, 0, block, [&](Block& b, Block* remote) {
        b.item.mask = TVIF_TEXT;
        b.item.hItem = node;
        b.item.cchTextMax = 260;
        b.item.pszText = remote->text;
    });
    return read ? std::wstring(block.text, ::wcsnlen(block.text, 260)) : L"<unread>";
}

// wchar_t is 16 bits wide on Windows, so the UTF-16 units are copied one by one and surrogate
// pairs stay whole.
std::wstring Wide(const std::string& utf8)
{
    const std::u16string text = qn::misc::Utf8ToUtf16(utf8);
    return std::wstring(text.begin(), text.end());
}

// A file of the case's in the Contacts folder, where the wizard looks for
// them; removed when the case ends. An empty path when there is no folder.
struct ContactsFile {
    fs::path path;
    ContactsFile(const char* stem, const char* extension, const std::string& bytes)
    {
        const fs::path folder = ContactsFolder();
        // The path stays empty and nothing is written. A constructor cannot end the test with
        // ASSERT, so each test asserts on the path right after making the file.
        if (folder.empty())
            return;
        path = folder / fs::u8path(pctest::UniqueName(stem) + extension);
        pctest::WriteFileBytes(path, bytes);
    }
    // A copy would remove the file as well when it goes, while the first object still stands for
    // it.
    ContactsFile(const ContactsFile&) = delete;
    ContactsFile& operator=(const ContactsFile&) = delete;
    ~ContactsFile()
    {
        std::error_code ignored;
        // Nothing to remove when no file was written; otherwise the error code keeps the
        // destructor from throwing when the file is already gone.
        if (!path.empty())
            fs::remove(path, ignored);
    }
};

// The wizard's page with the control, once it is shown.
HWND ShownPageWith(HWND wizard, int id)
{
    HWND found = nullptr;
    pctest::WaitUntil(
        [&] {
            // The control sits on a page below the wizard, so it is looked for at any depth. Being
            // there is not enough: a page that was left can still exist hidden, so only a visible
            // control counts. After ten seconds the answer is null.
            HWND control = pctest::FindDescendantById(wizard, id);
            found = control && ::IsWindowVisible(control) ? control : nullptr;
            return found != nullptr;
        },
        10000);
    return found;
}

// 他形式の取り込みナビ > その他の形式 > メールアドレス帳, as a user walks it: the
// wizard, or null after a failure.
HWND OpenMailWizard(const running::Program& program)
{
    std::wstring line;
    // Chooses the second entry, counted from 0, and gets its text back in line. The check below
    // notices when the order of the formats has changed.
    HWND others = ChooseOtherImportFormat(program, 1, line);
    if (!others)
        return nullptr;
    EXPECT_EQ(line, L"メールアドレス帳");
    ::PostMessageW(others, WM_COMMAND, IDOK, 0);
    // The command was posted, not sent, so the test is free to wait while the program opens the
    // wizard. The wizard is told from the other windows by its Back button, the title being left
    // open.
    HWND wizard = running::WaitForOtherWindow(program, L"", 10000, kBack);
    if (!wizard)
        ADD_FAILURE() << running::OtherWindowTexts(program);
    return wizard;
}

// Page 1: the programs whose books can be read; the one whose line holds
// part is chosen and Next pressed.
bool ChooseProgram(HWND wizard, const wchar_t* part, const char* screenshot)
{
    HWND modules = ShownPageWith(wizard, kModuleList);
    if (!modules)
        return false;
    int chosen = -1;
    const int lines = static_cast<int>(::SendMessageW(modules, LB_GETCOUNT, 0, 0));
    std::string shown;
    for (int i = 0; i < lines; ++i) {
        // The system carries a list box's line across to this process.
        std::wstring line(static_cast<std::size_t>(::SendMessageW(modules, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        // LB_GETTEXT gives the length without the terminator, or a negative value on failure,
        // which is raised to 0 and leaves an empty line. The buffer was made one longer for the
        // terminator.
        line.resize(static_cast<std::size_t>(
            std::max<LRESULT>(0, ::SendMessageW(modules, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data())))));
        // All the lines are gathered so that a failure can show what was offered instead.
        shown += qn::misc::Utf16ToUtf8(std::u16string(line.begin(), line.end())) + "\n";
        if (line.find(part) != std::wstring::npos)
            chosen = i;
    }
    EXPECT_GE(chosen, 0) << shown;
    // There is no page before this one, so Back has to be disabled.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(wizard, kBack)));
    if (chosen < 0)
        return false;
    ::SendMessageW(modules, LB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    // LB_SETCURSEL changes the selection without an LBN_SELCHANGE to the parent. The wizard is
    // repainted so that the screenshot has the new selection, and Next is posted only after the
    // capture.
    Redraw(wizard);
    pctest::SaveScreenshot(pctest::CaptureClient(wizard), screenshot);
    ::PostMessageW(wizard, WM_COMMAND, IDOK, 0);
    return true;
}

// Page 2: the files, the test's among them; the user picks it and presses
// Next. A program with one file goes straight on to the groups.
bool ChooseFile(HWND wizard, const std::wstring& fileName, const char* screenshot)
{
    HWND tree = nullptr;
    HWND preview = nullptr;
    // Which page comes depends on how many files the folder offers, so the wait ends with
    // whichever control is visible first: the tree for a choice, the preview when the single file
    // was taken by itself.
    pctest::WaitUntil(
        [&] {
            HWND t = pctest::FindDescendantById(wizard, kAccountTree);
            HWND p = pctest::FindDescendantById(wizard, kPreview);
            tree = t && ::IsWindowVisible(t) ? t : nullptr;
            preview = p && ::IsWindowVisible(p) ? p : nullptr;
            return tree || preview;
        },
        10000);
    if (preview)
        return true;
    if (!tree)
        return false;
    HTREEITEM chosen = nullptr;
    // The page can be visible before its tree is filled, so at least one node is awaited before
    // the walk.
    pctest::WaitUntil([&] { return ::SendMessageW(tree, TVM_GETCOUNT, 0, 0) >= 1; }, 10000);
    // Walks the top level only, since the files are accounts of a program without users and have
    // no node above them. It ends at the first node with the file's name.
    for (auto node = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); node && !chosen;
         node = reinterpret_cast<HTREEITEM>(
             ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(node))))
        if (TreeText(tree, node) == fileName)
            chosen = node;
    EXPECT_NE(chosen, nullptr) << "the test's file is offered";
    if (!chosen)
        return false;
    ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(chosen));
    // Next becomes enabled once the wizard has taken the selection. Pressing before that could act
    // on the state from before it.
    if (!pctest::WaitUntil([&] { return ::IsWindowEnabled(::GetDlgItem(wizard, IDOK)) != FALSE; }, 10000))
        return false;
    Redraw(wizard);
    pctest::SaveScreenshot(pctest::CaptureClient(wizard), screenshot);
    ::PostMessageW(wizard, WM_COMMAND, IDOK, 0);
    return true;
}

// The wizard opened and walked to the groups of file: the program whose
// line holds programPart, then the file; screenshots "<shots>-programs" and
// "<shots>-files". Null after a failure.
HWND WizardOnFile(const running::Program& program, const wchar_t* programPart, const fs::path& file,
                  const std::string& shots)
{
    HWND wizard = OpenMailWizard(program);
    // The steps depend on one another and stop at the first that fails. The file is compared by
    // its bare name, extension included, as that is what the tree shows.
    if (!wizard || !ChooseProgram(wizard, programPart, (shots + "-programs").c_str()) ||
        !ChooseFile(wizard, file.filename().wstring(), (shots + "-files").c_str()))
        return nullptr;
    return wizard;
}

// The seven items of the preview (name, reading, postal code, address,
// mail, company, memo) for one contact.
using PreviewRow = std::array<std::wstring, 7>;

// Page 3: the blank between family and given name ticked (a new book has
// none to follow), then the preview read line by line.
void ExpectPreviewWithBlank(HWND wizard, const std::vector<PreviewRow>& rows)
{
    HWND preview = ShownPageWith(wizard, kPreview);
    ASSERT_NE(preview, nullptr);
    HWND blank = pctest::FindDescendantById(wizard, kNameBlank);
    ASSERT_NE(blank, nullptr);
    // Checked before the click, because the click toggles: from a ticked box it would take the
    // blank away.
    EXPECT_EQ(::SendMessageW(blank, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "a new book has no blank to follow";
    // A real click, unlike BM_SETCHECK, makes the button notify its parent, and the preview is
    // built anew only on that.
    pctest::SendClick(blank, 4, 4);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(blank, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 10000));
    const int count = static_cast<int>(rows.size());
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(preview, LVM_GETITEMCOUNT, 0, 0) == count; }, 10000))
        << ::SendMessageW(preview, LVM_GETITEMCOUNT, 0, 0);
    // The number of lines is the same before and after the blank is ticked, so it cannot tell
    // whether the new names have arrived. A blank in the first name can, which is why the first
    // contact has to have both a family and a given name.
    ASSERT_TRUE(pctest::WaitUntil([&] { return CellText(preview, 0, 0).find(L' ') != std::wstring::npos; }, 10000));
    // The lines have to stand in the order of the file, since rows are compared by position.
    for (int row = 0; row < count; ++row)
        for (int column = 0; column < 7; ++column)
            EXPECT_EQ(CellText(preview, row, column), rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)])
                << "contact " << row + 1 << ", column " << column + 1;
}

// Page 3 again: every group taken and the duplicate check asked for, then
// OK; the records go into the book and the duplicate check opens, which the
// user closes.
void ImportWithDuplicateCheck(const running::Program& program, HWND wizard, const std::string& shots)
{
    // The Space key posted below toggles the check box of the list's focused line. The groups
    // start unticked, so one press takes that line.
    HWND groups = pctest::FindDescendantById(wizard, kGroupList);
    ASSERT_NE(groups, nullptr);
    ::SetFocus(groups);
    ::PostMessageW(groups, WM_KEYDOWN, VK_SPACE, 0);
    ::PostMessageW(groups, WM_KEYUP, VK_SPACE, 0);
    HWND duplicates = pctest::FindDescendantById(wizard, kDuplicateCheck);
    ASSERT_NE(duplicates, nullptr);
    pctest::SendClick(duplicates, 4, 4);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(duplicates, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 10000));
    Redraw(wizard);
    pctest::SaveScreenshot(pctest::CaptureClient(wizard), (shots + "-preview").c_str());
    ::PostMessageW(wizard, WM_COMMAND, IDOK, 0);
    // The wizard closes only when it has something to take; with nothing ticked it would show a
    // message and stay, and this wait would run out.
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(wizard); }, 20000)) << "the wizard ends";
    // Found by 重複 in its title. The longer wait leaves the program time to put the records into
    // the book before the check opens.
    HWND after = running::WaitForOtherWindow(program, L"重複", 30000);
    ASSERT_NE(after, nullptr) << running::OtherWindowTexts(program);
    // Shown and painted before it is captured.
    EXPECT_TRUE(pctest::WaitUntil([&] { return ::IsWindowVisible(after) != FALSE; }, 10000));
    Redraw(after);
    pctest::SaveScreenshot(pctest::CaptureClient(after), (shots + "-duplicates").c_str());
    ::PostMessageW(after, WM_COMMAND, IDCANCEL, 0);
    // Cancelled without removing anything, so all the imported records are still there when the
    // saved book is counted.
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(after); }, 10000));
    Redraw(program.frame);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), (shots + "-book").c_str());
}

// An item number of the book's records and the UTF-8 text expected in it. The tests use 14 for the
// name, 15 the reading, 33 and 34 the home postal code and address, 36 the memo, 39 a telephone
// number, 42 mail, 46 the company and 50 the work address.
struct ItemText {
    int item;
    std::string text;
};

// The new book has no file: the close question saves it under a name, and
// the saved book is read record by record.
void ExpectSavedBook(running::Program& program, const std::vector<std::vector<ItemText>>& records)
{
    // Removed with everything in it when the function ends, so the book has to be read before
    // that.
    const pctest::TempDir dir;
    const fs::path saved = dir.path() / L"取り込み.qnr";
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    HWND question = running::WaitForOtherWindow(program, L"名前を付けて保存しますか");
    ASSERT_NE(question, nullptr) << running::OtherWindowTexts(program);
    ::PostMessageW(question, WM_COMMAND, 1008, 0);  // はい
    ASSERT_TRUE(running::AnswerFileDialog(program, saved.wstring())) << running::OtherWindowTexts(program);
    // A further dialog, known by its control 11093, comes between the file's name and the end of
    // the program. It is accepted as it stands.
    HWND details = running::WaitForOtherWindow(program, L"", 10000, 11093);
    ASSERT_NE(details, nullptr) << running::OtherWindowTexts(program);
    ::PostMessageW(details, WM_COMMAND, IDOK, 0);
    // The program has to be gone before the book is read: only then is the file surely written and
    // closed. An exit code other than 0 fails the test as well.
    EXPECT_EQ(program.process.WaitForExit(20000), 0u) << running::OtherWindowTexts(program);
    // The caller's program is emptied too, which is why it comes by reference: its window and
    // process no longer exist.
    program = running::Program{};

    // From here the book is opened in the test's own process with the program's data functions.
    // What is checked is therefore the file on the disk and not what a window shows.
    ASSERT_EQ(ADL_AppInit(), 0);
    ASSERT_GE(ADL_ReadJyusyo(saved.c_str(), L"", 1, 1, 0), 0);
    const int count = static_cast<int>(records.size());
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, -2), count);
    int row = 0;
    // Follows the records in their stored order until the id is no longer positive. The bound on
    // row keeps a book with too many records from reading past the end of records; the count above
    // reports that case.
    for (int rid = ADL_GetRidTop(-2, -2, -2); rid > 0 && row < count; rid = ADL_GetRidNext(rid, -3, -3, -1), ++row) {
        // Only the items listed for a record are compared, so a test names just those it has
        // something to say about.
        for (const ItemText& item : records[static_cast<std::size_t>(row)]) {
            CSprData value;
            ADL_GetRecordItem(rid, 2, item.item, value);
            EXPECT_EQ(qn::misc::Utf16ToUtf8(value.ToText().Str()), item.text)
                << "contact " << row + 1 << ", item " << item.item;
        }
    }
    // Fewer rows than expected means that the chain of records ended early, even if the count
    // before was right.
    EXPECT_EQ(row, count);
    ADL_TermJyusyo();
    ADL_AppTerm();
}

TEST(MailImportProgram, VCardsOfTheContactsFolderComeThroughTheWizard)
{
    const fs::path folder = ContactsFolder();
    ASSERT_FALSE(folder.empty());
    const fs::path file = folder / fs::u8path(pctest::UniqueName("スマホの連絡先") + ".vcf");
    const fs::path other = folder / fs::u8path(pctest::UniqueName("会社の名簿") + ".vcf");
    pctest::WriteFileBytes(file, VCardFile());
    // A second file, so that the wizard has a choice to offer and the page with the files is
    // shown.
    pctest::WriteFileBytes(other, "BEGIN:VCARD\r\nVERSION:3.0\r\nN:別;人;;;\r\nEND:VCARD\r\n");
    // Removes both files however the test ends, since a failed ASSERT returns at once. It stands
    // before the program and is therefore destroyed after it.
    struct Cleanup {
        std::vector<fs::path> files;
        ~Cleanup()
        {
            std::error_code ignored;
            for (const fs::path& f : files)
                fs::remove(f, ignored);
        }
    } cleanup{{file, other}};

    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND wizard = WizardOnFile(program, L"vCard", file, "import-mail");
    ASSERT_NE(wizard, nullptr);

    // Page 3: the groups and the preview, the names with a blank.
    std::vector<PreviewRow> rows;
    // The expected rows come from the same table that the cards were written from. The reading
    // needs its blank as well, and the address is prefecture, city and street run together.
    for (const Contact& c : kContacts)
        rows.push_back({Wide(std::string(c.family) + " " + c.given),
                        Wide(std::string(c.familyReading) + " " + c.givenReading), Wide(c.postal),
                        Wide(std::string(c.region) + c.locality + c.street), Wide(c.mail), Wide(c.company),
                        Wide(c.note)});
    // A fatal failure in a helper ends only the helper. This wrapper ends the test too, so the
    // import is not tried on a preview that was wrong.
    ASSERT_NO_FATAL_FAILURE(ExpectPreviewWithBlank(wizard, rows));
    ASSERT_NO_FATAL_FAILURE(ImportWithDuplicateCheck(program, wizard, "import-mail"));
    std::vector<std::vector<ItemText>> records;
    // The saved book is asked for more than the preview shows: item 50 is the work address, built
    // like the home address but from workStreet.
    for (const Contact& c : kContacts)
        records.push_back({
            {14, std::string(c.family) + " " + c.given},
            {15, std::string(c.familyReading) + " " + c.givenReading},
            {33, c.postal},
            {34, std::string(c.region) + c.locality + c.street},
            {42, c.mail},
            {46, c.company},
            {36, c.note},
            {50, std::string(c.region) + c.locality + c.workStreet},
        });
    ExpectSavedBook(program, records);
}

// Thunderbird's LDIF export in the Contacts folder, through the LDIF
// module: every contact in the preview, the mailing list not among them,
// then imported and the saved book read back.
TEST(MailImportProgram, ThunderbirdsLdifExportIsPreviewedContactByContact)
{
    const ContactsFile ldif("Thunderbird", ".ldif", LdifFile());
    ASSERT_FALSE(ldif.path.empty());
    const fs::path& file = ldif.path;

    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND wizard = WizardOnFile(program, L"LDIF", file, "import-mail-ldif");
    ASSERT_NE(wizard, nullptr);
    std::vector<PreviewRow> rows;
    // Six rows for a file of seven entries. The preview's line count has to match exactly, so the
    // mailing list would make the wait for it fail.
    for (const LdifContact& c : kLdifContacts)
        rows.push_back({Wide(std::string(c.family) + " " + c.given), L"" /* Thunderbird keeps no reading */,
                        Wide(c.postal), Wide(std::string(c.state) + c.locality + c.street), Wide(c.mail),
                        Wide(c.company), Wide(c.note)});
    ASSERT_NO_FATAL_FAILURE(ExpectPreviewWithBlank(wizard, rows));
    ASSERT_NO_FATAL_FAILURE(ImportWithDuplicateCheck(program, wizard, "import-mail-ldif"));
    std::vector<std::vector<ItemText>> records;
    // The empty reading is checked in the book too, so none may be made up from the name on the
    // way in.
    for (const LdifContact& c : kLdifContacts)
        records.push_back({
            {14, std::string(c.family) + " " + c.given},
            {15, ""},
            {33, c.postal},
            {34, std::string(c.state) + c.locality + c.street},
            {42, c.mail},
            {46, c.company},
            {36, c.note},
        });
    ExpectSavedBook(program, records);
}

// A damaged export: the wizard says, once the file is chosen, what it
// leaves out and why, line by line of the file, and the rest comes in.
TEST(MailImportProgram, ADamagedVCardFileSaysWhatItLeavesOutAndTakesTheRest)
{
    const ContactsFile damaged("壊れた連絡先", ".vcf",
                               "BEGIN:VCARD\r\nVERSION:3.0\r\nN:山田;太郎;;;\r\nX-PHONETIC-LAST-NAME:やまだ\r\n"
                               "X-PHONETIC-FIRST-NAME:たろう\r\nADR;TYPE=HOME:;;丸の内1-9-1;千代田区;東京都;100-0005;\r\n"
                               "ADR;TYPE=HOME:;;大手町2-2-2;千代田区;東京都;100-0004;\r\n"
                               "EMAIL;TYPE=INTERNET:taro@example.jp\r\nEND:VCARD\r\n"
                               "BEGIN:VCARD\r\nVERSION:2.1\r\nNOTE;ENCODING=X-UNKNOWN:abc\r\nN:佐藤;花子\r\n"
                               "TEL;CELL:090-2222-3333\r\nEND:VCARD\r\n"
                               "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:メモだけの連絡先\r\nEND:VCARD\r\n"
                               "BEGIN:VCARD\r\nVERSION:3.0\r\nN:鈴木;一郎;;;\r\nEMAIL:ichiro@example.jp\r\n");
    ASSERT_FALSE(damaged.path.empty());
    const fs::path& file = damaged.path;

    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND wizard = WizardOnFile(program, L"vCard", file, "import-mail-damaged");
    ASSERT_NE(wizard, nullptr);
    // The message comes after the file is chosen and before the groups can be used, so it has to
    // be answered before the preview is read.
    HWND message = running::WaitForOtherWindow(program, L"そのままでは取り込めない");
    ASSERT_NE(message, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    const std::wstring texts = running::WindowTexts(message);
    // Each note is looked for by itself within the window's whole text, so other words around them
    // do not matter, but line number and reason have to stand together.
    for (const wchar_t* line : {L"7行目: 自宅と勤務先の住所を1つずつ取り込み、ほかの住所は取り込みません。",
                                L"12行目: 符号化方式が分からない値は取り込みません。",
                                L"16行目: 氏名・会社名・住所・電話番号・メールアドレスのないアドレスは取り込みません。",
                                L"20行目: 途中で終わっているアドレスは、読めたところまで取り込みます。"})
        EXPECT_NE(texts.find(line), std::wstring::npos) << running::Utf8(line) << "\n" << running::Utf8(texts);
    ::RedrawWindow(message, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(message), "import-mail-damaged-notes");
    ::PostMessageW(message, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(message); }, 10000));

    // Three rows from four cards: the card with only a note is gone, and the one without an END is
    // there with all it had. The first keeps its first home address, 丸の内, and not the second.
    ASSERT_NO_FATAL_FAILURE(ExpectPreviewWithBlank(
        wizard, {{L"山田 太郎", L"やまだ たろう", L"100-0005", L"東京都千代田区丸の内1-9-1", L"taro@example.jp", L"", L""},
                 {L"佐藤 花子", L"", L"", L"", L"", L"", L""},
                 {L"鈴木 一郎", L"", L"", L"", L"ichiro@example.jp", L"", L""}}));
    ASSERT_NO_FATAL_FAILURE(ImportWithDuplicateCheck(program, wizard, "import-mail-damaged"));
    ExpectSavedBook(program, {
                                 {{14, "山田 太郎"}, {15, "やまだ たろう"}, {33, "100-0005"}, {34, "東京都千代田区丸の内1-9-1"},
                                  {42, "taro@example.jp"}},
                                 {{14, "佐藤 花子"}, {39, "090-2222-3333"}, {34, ""}},
                                 {{14, "鈴木 一郎"}, {42, "ichiro@example.jp"}},
                             });
}

// 取り込み with no group ticked (the groups start unticked): the wizard says
// there is nothing to take, and after that box it is still in front of the
// main window, which it keeps disabled, and Esc on the keyboard closes it.
TEST(MailImportProgram, TheWizardStaysInFrontAfterSayingNothingIsTicked)
{
    const ContactsFile vcards("未選択の連絡先", ".vcf",
                              "BEGIN:VCARD\r\nVERSION:3.0\r\nN:山田;太郎;;;\r\nEMAIL:taro@example.jp\r\nEND:VCARD\r\n");
    ASSERT_FALSE(vcards.path.empty());
    const fs::path& file = vcards.path;

    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND wizard = WizardOnFile(program, L"vCard", file, "import-mail-unticked");
    ASSERT_NE(wizard, nullptr);
    // Waits for the groups to be visible: a command posted earlier could still reach the page
    // before and mean Next there.
    ASSERT_NE(ShownPageWith(wizard, kGroupList), nullptr);
    ::PostMessageW(wizard, WM_COMMAND, IDOK, 0);
    HWND box = running::WaitForOtherWindow(program, L"取り込むアドレスがありません");
    ASSERT_NE(box, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    // The box has to be gone before the wizard's place is judged, as the box itself would be in
    // front until then.
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(box); }, 10000));
    // Tests both halves of the same state: the wizard is the window in front, and the keyboard
    // reaches it, so Esc closes it without a click first.
    EXPECT_TRUE(running::InFrontAndClosedByEsc(program, wizard, "the wizard after its message"));
    running::Close(program);
}

}  // namespace

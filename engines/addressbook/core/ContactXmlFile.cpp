/*
 * Turns ContactXML bytes into rows of item texts, and records of item texts back into ContactXML.
 * Decoding takes one ContactXMLItem at a time, gathers its parts in a ContactRow and lays them out
 * in the order of ContactXmlColumns. Encoding looks each record up through RecordTexts and writes
 * its elements in turn, leaving out lists that would be empty. Both directions share the item
 * numbers and kContactTabs, so a change to them alters reading, writing and the column order
 * together.
 */
#include "addressbook/core/ContactXmlFile.h"

#include <algorithm>
#include <array>
#include <map>

#include "xml/core/XmlReader.h"
#include "xml/core/XmlText.h"
#include "xml/core/XmlWriter.h"

namespace qn::adl {

namespace contact_xml {

using xml::XmlElement;

constexpr int kName = 14, kReading = 15, kHonorific = 16, kMemo = 36;
constexpr std::array<int, 4> kJointNames = {18, 21, 24, 27};  // each one's honorific follows it
constexpr int kCompany = 46, kDepartment1 = 47, kDepartment2 = 178, kTitle = 48;

// The items of one address tab.
struct TabItems {
    int tab;
    std::u16string_view location;
    int postal, line1, line2;
    int phone, fax, mobile, mail1, mail2, web;
};
// The order counts: TabOfUsage and EncodeContactXml take index 0 as home and 1 as office, and
// addresses of other kinds try the tabs in this order.
constexpr std::array<TabItems, 2> kContactTabs = {{
    {11, u"Home", 33, 34, 35, 37, 38, 39, 42, 43, 44},
    {12, u"Office", 49, 50, 51, 53, 54, 55, 58, 59, 60},
}};

// Names of our extension items: the joint names' honorifics and the memo
// have no element of their own in the format.
constexpr std::u16string_view kJointHonorificName = u"X-NamesOfFamilySuffix";
constexpr std::u16string_view kMemoName = u"X-Memo";

// The ideographic space is not among these, so Trimmed leaves it at the ends of a text.
bool IsXmlSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

std::u16string Trimmed(std::u16string_view text)
{
    while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
    return std::u16string(text);
}

// A missing element reads like an empty one, so callers can pass the result of Child straight in.
std::u16string TextOf(const XmlElement* e) { return e ? Trimmed(e->text) : std::u16string(); }

std::u16string AttributeOf(const XmlElement* e, std::u16string_view name)
{
    const std::u16string* value = e ? e->Attribute(name) : nullptr;
    return value ? Trimmed(*value) : std::u16string();
}

// The blank goes in only between two parts that both have text, so a lone part gets none at its
// end.
std::u16string Joined(const std::u16string& a, const std::u16string& b, char16_t blank)
{
    if (a.empty() || b.empty()) return a + b;
    return a + blank + b;
}

// The file's "\n" line ends as the book's.
std::u16string WithBookBreaks(const std::u16string& text)
{
    std::u16string out;
    for (char16_t c : text) {
        if (c == u'\n') out += u"\r\n";
        else out.push_back(c);
    }
    return out;
}

// Only a carriage return with a line feed after it goes; one standing alone is kept.
std::u16string WithFileBreaks(std::u16string_view text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
        out.push_back(text[i]);
    }
    return out;
}

class ContactRow {
public:
    void Set(int item, std::u16string text)
    {
        // The first text for an item stays and later ones are dropped, so the order of elements in
        // the file decides between duplicates. An empty text takes no place, and a later one can
        // still fill the item.
        if (!text.empty() && values_[item].empty()) values_[item] = std::move(text);
    }
    bool Has(int item) const
    {
        const auto it = values_.find(item);
        return it != values_.end() && !it->second.empty();
    }
    CsvRow Row() const
    {
        CsvRow row;
        // One cell for each column, empty where the contact has no value, so that all rows have
        // the same width and a cell's position tells its item.
        for (int item : ContactXmlColumns()) {
            const auto it = values_.find(item);
            row.push_back(it == values_.end() ? std::u16string() : it->second);
        }
        return row;
    }

private:
    std::map<int, std::u16string> values_;
};

void ReadName(const XmlElement& contact, ContactRow& row)
{
    const XmlElement* names = contact.Child(u"PersonName");
    // Only the first PersonNameItem is read.
    const XmlElement* name = names ? names->Child(u"PersonNameItem") : nullptr;
    if (!name) return;
    const XmlElement* full = name->Child(u"FullName");
    const XmlElement* last = name->Child(u"LastName");
    const XmlElement* first = name->Child(u"FirstName");
    std::u16string text = TextOf(full);
    if (text.empty()) text = Joined(TextOf(last), TextOf(first), u'\u3000');
    std::u16string reading = AttributeOf(full, u"pronunciation");
    if (reading.empty()) reading = Joined(AttributeOf(last, u"pronunciation"), AttributeOf(first, u"pronunciation"), u' ');
    row.Set(kName, std::move(text));
    row.Set(kReading, std::move(reading));
}

// The address lines: line 2 is the building; line 1 the lines before it, or
// the full address without the building at its end.
void ReadAddress(const XmlElement& address, const TabItems& tab, ContactRow& row)
{
    row.Set(tab.postal, TextOf(address.Child(u"AddressCode")));
    std::u16string line1, line2;
    for (const XmlElement& line : address.children) {
        if (line.LocalName() != u"AddressLine") continue;
        const std::u16string text = TextOf(&line);
        // Building lines are joined by an ideographic space, while the others run together with no
        // blank between them.
        if (AttributeOf(&line, u"addressLineType") == u"Building") line2 = Joined(line2, text, u'\u3000');
        else line1 += text;
    }
    if (line1.empty()) {
        std::u16string full = TextOf(address.Child(u"FullAddress"));
        if (!line2.empty() && full.size() > line2.size() && full.ends_with(line2)) {
            full.resize(full.size() - line2.size());
            while (!full.empty() && (IsXmlSpace(full.back()) || full.back() == u'\u3000')) full.pop_back();
        } else if (full == line2) {
            full.clear();
        }
        line1 = std::move(full);
    }
    row.Set(tab.line1, std::move(line1));
    row.Set(tab.line2, std::move(line2));
}

// The match is exact, case included; a missing or different location type gives null.
const TabItems* TabOfLocation(const std::u16string& location)
{
    for (const TabItems& t : kContactTabs)
        if (t.location == location) return &t;
    return nullptr;
}

// One filled field is enough to take the tab, so that a row never mixes the fields of two
// addresses.
bool TabFilled(const TabItems& tab, const ContactRow& row)
{
    return row.Has(tab.postal) || row.Has(tab.line1) || row.Has(tab.line2);
}

void ReadAddresses(const XmlElement& contact, ContactRow& row)
{
    const XmlElement* addresses = contact.Child(u"Address");
    if (!addresses) return;
    // Held back until all items are seen, so that an address of another kind can't take the tab of
    // a Home or Office item further on. The pointers refer to the contact's own children, which
    // outlive this call.
    std::vector<const XmlElement*> unplaced;
    for (const XmlElement& item : addresses->children) {
        if (item.LocalName() != u"AddressItem") continue;
        const TabItems* tab = TabOfLocation(AttributeOf(&item, u"locationType"));
        // A second address for a filled tab is dropped here, not moved to the other tab.
        if (!tab) unplaced.push_back(&item);
        else if (!TabFilled(*tab, row)) ReadAddress(item, *tab, row);
    }
    // Addresses of other kinds go where the book still has room.
    for (const XmlElement* item : unplaced)
        for (const TabItems& tab : kContactTabs)
            if (!TabFilled(tab, row)) {
                ReadAddress(*item, tab, row);
                // Each address goes into one tab at most; when both are filled it is left out.
                break;
            }
}

// Every usage other than Official, a missing one included, counts as the home tab.
const TabItems& TabOfUsage(const XmlElement& item)
{
    return AttributeOf(&item, u"usage") == u"Official" ? kContactTabs[1] : kContactTabs[0];
}

void ReadContacts(const XmlElement& contact, ContactRow& row)
{
    if (const XmlElement* phones = contact.Child(u"Phone"))
        for (const XmlElement& phone : phones->children) {
            if (phone.LocalName() != u"PhoneItem") continue;
            const TabItems& tab = TabOfUsage(phone);
            const std::u16string device = AttributeOf(&phone, u"phoneDevice");
            // A missing or unknown device counts as an ordinary phone. Each tab has one item for
            // each of the three, so a second number of the same sort is dropped by Set.
            const int item = device == u"Fax" ? tab.fax : device == u"Cellular" ? tab.mobile : tab.phone;
            row.Set(item, TextOf(&phone));
        }
    if (const XmlElement* mails = contact.Child(u"Email"))
        for (const XmlElement& mail : mails->children) {
            if (mail.LocalName() != u"EmailItem") continue;
            const TabItems& tab = TabOfUsage(mail);
            // The first address fills mail1 and the second mail2; a third finds mail2 filled and
            // is dropped. An empty element uses up neither.
            row.Set(row.Has(tab.mail1) ? tab.mail2 : tab.mail1, TextOf(&mail));
        }
    if (const XmlElement* webs = contact.Child(u"Web"))
        for (const XmlElement& web : webs->children)
            if (web.LocalName() == u"WebItem") row.Set(TabOfUsage(web).web, TextOf(&web));
}

void ReadOccupation(const XmlElement& contact, ContactRow& row)
{
    const XmlElement* occupations = contact.Child(u"Occupation");
    const XmlElement* occupation = occupations ? occupations->Child(u"OccupationItem") : nullptr;
    if (!occupation) return;
    row.Set(kCompany, TextOf(occupation->Child(u"OrganizationName")));
    row.Set(kTitle, TextOf(occupation->Child(u"JobTitle")));
    // Counts elements, not texts: an empty first Department still uses its place, and the next one
    // goes to the second item. From the third on they are ignored.
    int departments = 0;
    for (const XmlElement& e : occupation->children)
        if (e.LocalName() == u"Department" && departments < 2)
            row.Set(departments++ == 0 ? kDepartment1 : kDepartment2, TextOf(&e));
}

void ReadExtensions(const XmlElement& contact, ContactRow& row)
{
    const XmlElement* extensions = contact.Child(u"Extension");
    if (!extensions) return;
    // Names and honorifics are counted apart, so the nth honorific belongs to the nth name however
    // the two are mixed in the file. The second honorific goes to item 22, the one after joint
    // name 21.
    std::size_t joint = 0, jointHonorific = 0;
    for (const XmlElement& e : extensions->children) {
        if (e.LocalName() != u"ExtensionItem") continue;
        const std::u16string name = AttributeOf(&e, u"name");
        if (name == u"Suffix") {
            row.Set(kHonorific, TextOf(&e));
        } else if (name == u"NamesOfFamily") {
            // An empty one keeps its place, so that the next is the next joint name.
            if (joint < kJointNames.size()) row.Set(kJointNames[joint++], TextOf(&e));
        } else if (name == kJointHonorificName) {
            if (jointHonorific < kJointNames.size()) row.Set(kJointNames[jointHonorific++] + 1, TextOf(&e));
        } else if (name == kMemoName) {
            // Trimming comes before the line ends are changed, so blank lines at either end of the
            // memo are lost and those inside stay.
            row.Set(kMemo, WithBookBreaks(TextOf(&e)));
        }
    }
}

// The readers fill separate items, so their order among themselves doesn't matter.
CsvRow ContactToRow(const XmlElement& contact)
{
    ContactRow row;
    ReadName(contact, row);
    ReadAddresses(contact, row);
    ReadOccupation(contact, row);
    ReadContacts(contact, row);
    ReadExtensions(contact, row);
    return row.Row();
}

// True for a contact that holds none of the items the book takes over.
bool Blank(const CsvRow& row)
{
    return std::all_of(row.begin(), row.end(), [](const std::u16string& t) { return t.empty(); });
}

}  // namespace contact_xml

using namespace contact_xml;

const std::vector<int>& ContactXmlColumns()
{
    // Built once, on the first call; the reference stays valid for later callers. There are 34
    // columns: name, reading and honorific, four joint names each with its honorific, nine items
    // for each of the two tabs, and the last five. ContactRow::Row fills its cells in this same
    // order.
    static const std::vector<int> columns = [] {
        std::vector<int> c{kName, kReading, kHonorific};
        for (int joint : kJointNames) {
            c.push_back(joint);
            c.push_back(joint + 1);
        }
        for (const TabItems& t : kContactTabs)
            for (int item : {t.postal, t.line1, t.line2, t.phone, t.fax, t.mobile, t.mail1, t.mail2, t.web})
                c.push_back(item);
        for (int item : {kCompany, kDepartment1, kDepartment2, kTitle, kMemo}) c.push_back(item);
        return c;
    }();
    return columns;
}

ContactXmlRead DecodeContactXml(std::string_view bytes, std::size_t maxContacts)
{
    ContactXmlRead read;
    // Every failure goes through here and clears the rows read so far, so a caller gets either all
    // contacts or none.
    auto fail = [&](ContactXmlResult result, xml::XmlError error = xml::XmlError::None) {
        read.result = result;
        read.xmlError = error;
        read.rows.clear();
        return read;
    };
    std::u16string text;
    if (const xml::XmlError error = xml::DecodeXmlText(bytes, text, kContactXmlMaxBytes); error != xml::XmlError::None)
        return fail(ContactXmlResult::NotXml, error);
    xml::XmlReader reader(text);
    using Event = xml::XmlReader::Event;
    Event event = reader.Next();
    // Checked before the root's name, so that broken XML is told apart from sound XML of another
    // format.
    if (event == Event::Error) return fail(ContactXmlResult::NotXml, reader.Error());
    // Made only to compare the root's name through LocalName. The root isn't read as a whole, so
    // the loop below holds the tree of just one child at a time.
    const XmlElement root{reader.Name(), {}, {}, {}};
    if (event != Event::StartElement || root.LocalName() != u"ContactXML")
        return fail(ContactXmlResult::NotContactXml);
    for (;;) {
        event = reader.Next();
        if (event == Event::Error) return fail(ContactXmlResult::NotXml, reader.Error());
        if (event == Event::End) break;
        if (event != Event::StartElement) continue;
        XmlElement element;
        // Other children of the root are read whole as well before they are skipped, so that their
        // inner elements don't turn up as events in this loop.
        if (!reader.ReadElement(element)) return fail(ContactXmlResult::NotXml, reader.Error());
        if (element.LocalName() != u"ContactXMLItem") continue;
        CsvRow row = ContactToRow(element);
        // Blank contacts are left out before the limit is checked, so they don't count towards it.
        if (Blank(row)) continue;
        // Checked before the row is added: exactly maxContacts rows pass, and one more fails the
        // whole file.
        if (read.rows.size() >= maxContacts) return fail(ContactXmlResult::TooMany);
        read.rows.push_back(std::move(row));
    }
    if (read.rows.empty()) return fail(ContactXmlResult::NoContacts);
    return read;
}

namespace contact_xml {

using Attributes = std::vector<std::pair<std::string_view, std::u16string_view>>;

// Finds a record's texts by item number. It holds copies, and when an item occurs twice the later
// text counts.
class RecordTexts {
public:
    explicit RecordTexts(const ItemTexts& texts)
    {
        for (const auto& [item, text] : texts) values_[item] = text;
    }
    const std::u16string& operator[](int item) const
    {
        // Shared by all missing items, so that a reference can be returned for them too and
        // callers may keep it, as WriteAddresses does.
        static const std::u16string none;
        const auto it = values_.find(item);
        return it == values_.end() ? none : it->second;
    }

private:
    std::map<int, std::u16string> values_;
};

// A name of two parts split by one blank: (last, first); else none.
std::pair<std::u16string, std::u16string> NameParts(const std::u16string& name)
{
    // The blank must have text on both sides and be the only one: 山田 太郎 gives 山田 and 太郎, while
    // 山田太郎 or a name with two blanks gives two empty parts.
    const std::size_t blank = name.find_first_of(u" \u3000");
    if (blank == std::u16string::npos || blank == 0 || blank + 1 >= name.size() ||
        name.find_first_of(u" \u3000", blank + 1) != std::u16string::npos)
        return {};
    return {name.substr(0, blank), name.substr(blank + 1)};
}

void WriteName(xml::XmlWriter& w, const RecordTexts& r)
{
    w.Start("PersonName");
    w.Start("PersonNameItem", {{"xml:lang", u"ja-JP"}});
    w.Leaf("FullName", r[kName], {{"pronunciation", r[kReading]}});
    // The parts are written only when the name splits. The reading is split separately, and if
    // that fails the parts get an empty pronunciation while FullName still carries the whole
    // reading.
    const auto [last, first] = NameParts(r[kName]);
    if (!last.empty()) {
        const auto [lastReading, firstReading] = NameParts(r[kReading]);
        w.Leaf("LastName", last, {{"pronunciation", lastReading}});
        w.Leaf("FirstName", first, {{"pronunciation", firstReading}});
    }
    w.End();
    w.End();
}

std::u16string PostalDigits(const std::u16string& postal)
{
    std::u16string digits;
    // 100-0001 becomes 1000001. The first character that is neither an ASCII digit nor a hyphen
    // ends the loop, and the text is returned unchanged.
    for (char16_t c : postal)
        if (c >= u'0' && c <= u'9') digits.push_back(c);
        else if (c != u'-') return postal;
    return digits;
}

void WriteAddresses(xml::XmlWriter& w, const RecordTexts& r)
{
    bool any = false;
    for (const TabItems& t : kContactTabs) {
        const std::u16string &postal = r[t.postal], &line1 = r[t.line1], &line2 = r[t.line2];
        if (postal.empty() && line1.empty() && line2.empty()) continue;
        // Opened by the first tab that has something, so no empty Address is written; any also
        // tells whether there is one to close.
        if (!any) w.Start("Address");
        any = true;
        w.Start("AddressItem", {{"locationType", t.location}, {"xml:lang", u"ja-JP"}});
        if (!postal.empty()) {
            const std::u16string digits = PostalDigits(postal);
            // A code of another length is written as the record holds it, hyphens included, and
            // without a code domain.
            if (digits.size() == 7) w.Leaf("AddressCode", digits, {{"codeDomain", u"ZIP7"}});
            else w.Leaf("AddressCode", postal);
        }
        w.Leaf("FullAddress", Joined(line1, line2, u'\u3000'));
        if (!line2.empty()) w.Leaf("AddressLine", line2, {{"addressLineType", u"Building"}});
        w.End();
    }
    if (any) w.End();
}

void WriteOccupation(xml::XmlWriter& w, const RecordTexts& r)
{
    // Checked up front, since the two outer elements are opened before any of the four texts is
    // written.
    if (r[kCompany].empty() && r[kDepartment1].empty() && r[kDepartment2].empty() && r[kTitle].empty()) return;
    w.Start("Occupation");
    w.Start("OccupationItem", {{"xml:lang", u"ja-JP"}});
    if (!r[kCompany].empty()) w.Leaf("OrganizationName", r[kCompany]);
    if (!r[kDepartment1].empty()) w.Leaf("Department", r[kDepartment1]);
    if (!r[kDepartment2].empty()) w.Leaf("Department", r[kDepartment2]);
    if (!r[kTitle].empty()) w.Leaf("JobTitle", r[kTitle]);
    w.End();
    w.End();
}

// One list element (Phone, Email, Web) of (usage, device, text) items.
struct ListEntry {
    std::u16string_view usage;
    std::u16string_view device;
    int item;
};

// Opens the list element at the first entry with text, so a list without any leaves no trace. The
// device attribute is written only where an entry names a device, which is why Web can pass an
// empty attribute name.
void WriteList(xml::XmlWriter& w, const RecordTexts& r, std::string_view list, std::string_view itemName,
               std::string_view deviceName, const std::vector<ListEntry>& entries)
{
    bool any = false;
    for (const ListEntry& e : entries) {
        if (r[e.item].empty()) continue;
        if (!any) w.Start(list);
        any = true;
        Attributes attributes{{"usage", e.usage}};
        if (!e.device.empty()) attributes.emplace_back(deviceName, e.device);
        w.Leaf(itemName, r[e.item], attributes);
    }
    if (any) w.End();
}

void WriteExtensions(xml::XmlWriter& w, const RecordTexts& r)
{
    // One past the last position with a name or an honorific. If only the third joint name is
    // filled this is 3, and two blank names go before it.
    std::size_t joints = 0;
    for (std::size_t k = 0; k < kJointNames.size(); ++k)
        if (!r[kJointNames[k]].empty() || !r[kJointNames[k] + 1].empty()) joints = k + 1;
    const std::u16string memo = WithFileBreaks(r[kMemo]);
    if (r[kHonorific].empty() && joints == 0 && memo.empty()) return;
    w.Start("Extension");
    auto item = [&](std::u16string_view type, std::u16string_view name, std::u16string_view text) {
        w.Leaf("ExtensionItem", text, {{"extensionType", type}, {"name", name}, {"xml:lang", u"ja-JP"}});
    };
    if (!r[kHonorific].empty()) item(u"Common", u"Suffix", r[kHonorific]);
    // Every joint name up to the last, blank ones too, so that each keeps its place.
    for (std::size_t k = 0; k < joints; ++k) item(u"Common", u"NamesOfFamily", r[kJointNames[k]]);
    // Written as a second run after all the names; ReadExtensions pairs the two runs by position,
    // so both must have the same length.
    for (std::size_t k = 0; k < joints; ++k) item(u"Extended", kJointHonorificName, r[kJointNames[k] + 1]);
    if (!memo.empty()) item(u"Extended", kMemoName, memo);
    w.End();
}

}  // namespace contact_xml

std::string EncodeContactXml(const std::vector<ItemTexts>& records, std::size_t& dropped)
{
    xml::XmlWriter w;
    w.Start("ContactXML", {{"xmlns", u"http://www.xmlns.org/2002/ContactXML"},
                           {"version", u"1.1"},
                           {"creator", u"urn:corvanta:portacd"}});
    for (const ItemTexts& texts : records) {
        // Built anew for each record, so that no text of one contact carries over to the next.
        const RecordTexts r(texts);
        w.Start("ContactXMLItem");
        WriteName(w, r);
        WriteAddresses(w, r);
        WriteOccupation(w, r);
        const TabItems &home = kContactTabs[0], &office = kContactTabs[1];
        // The order within a usage counts for mail: ReadContacts gives the first address to mail1
        // and the next to mail2.
        WriteList(w, r, "Phone", "PhoneItem", "phoneDevice",
                  {{u"Private", u"Phone", home.phone}, {u"Private", u"Fax", home.fax},
                   {u"Private", u"Cellular", home.mobile}, {u"Official", u"Phone", office.phone},
                   {u"Official", u"Fax", office.fax}, {u"Official", u"Cellular", office.mobile}});
        WriteList(w, r, "Email", "EmailItem", "emailDevice",
                  {{u"Private", u"", home.mail1}, {u"Private", u"", home.mail2},
                   {u"Official", u"", office.mail1}, {u"Official", u"", office.mail2}});
        WriteList(w, r, "Web", "WebItem", "", {{u"Private", u"", home.web}, {u"Official", u"", office.web}});
        WriteExtensions(w, r);
        w.End();
    }
    w.End();
    // Taken after the root is closed, so that the writer's count covers the whole document.
    dropped = w.Dropped();
    return w.Bytes();
}

}  // namespace qn::adl

#pragma once
// What a record's mail or web address may open. The text comes from the
// record (typed, imported, pasted), so it is opened only as an http, https
// or mailto link, never as a command line or a file path.
#include <optional>
#include <string>

// The web address to open: "http://" is put in front of a bare host
// ("www.example.jp/"); http and https links stay as they are. Empty for
// another scheme (file:, javascript: …), a path, blanks or control
// characters.
std::optional<std::u16string> WebLinkTarget(const std::u16string& text);
// "mailto:" and the address; empty unless the text is one address
// (name@domain) with nothing that a mail program reads as a header or a
// second address.
std::optional<std::u16string> MailLinkTarget(const std::u16string& text);

// The web map search for an address: the open map site's search with the
// address UTF-8 encoded into its query (letters, digits and ' ( ) * - . _
// as they are, a blank as "+", every other byte as %XX), so that nothing in
// the address can change the page opened; without an address the map site
// alone.
std::u16string MapSearchLink(std::u16string_view address);

// SHA-256, HMAC-SHA-256 and PBKDF2-HMAC-SHA-256 against the published test
// vectors (FIPS 180-4 examples, RFC 4231, RFC 7914 and the common PBKDF2 set).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewsupport/core/Sha256.h"

using namespace qn::vda;

namespace {

// The result only points into the string, which must live as long as the span is used. A temporary
// passed inside a call lasts until that full expression ends. Zero bytes count, because the length
// comes from size().
std::span<const std::uint8_t> Bytes(const std::string& s)
{
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string Hex(std::span<const std::uint8_t> bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        // The high half comes first, as in the published digests: 0x0B gives "0b".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The lengths reach different padding cases. The empty message is padding only; the 56-byte one
// needs a second block, as 56 + 1 + 8 = 65 bytes; a million bytes fill exactly 15,625 blocks, so
// the padding takes a block of its own.
TEST(Sha256, MatchesStandardVectors)
{
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        // Cut to 20 characters, or the last row would print a million letters.
        SCOPED_TRACE(c.message.substr(0, 20));
        EXPECT_EQ(Hex(Sha256::Hash(Bytes(c.message))), c.digest);
    }
}

// Feeding the data in two parts crosses the 64-byte block and the padding
// boundaries (55/56/64 bytes) in every possible place.
TEST(Sha256, SplitUpdatesEqualOneShot)
{
    std::string data;
    // Steps of 7 do not repeat within 256 values, so the 200 bytes all differ and a lost, doubled
    // or swapped byte changes the digest.
    for (int i = 0; i < 200; ++i)
        data += static_cast<char>(i * 7 + 3);
    // 55 bytes plus the 0x80 mark and the 8-byte length fill one block exactly, and 56 overflow
    // it; 119 and 120 are the same pair one block later.
    for (std::size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 200u}) {
        const std::string part = data.substr(0, length);
        const Sha256Digest whole = Sha256::Hash(Bytes(part));
        // Both ends are included, so the first or the second Update also gets empty data, which
        // must leave the state unchanged.
        for (std::size_t split = 0; split <= length; ++split) {
            Sha256 s;
            s.Update(Bytes(part.substr(0, split)));
            s.Update(Bytes(part.substr(split)));
            // Stops at the first mismatch, since one fault would otherwise be reported for
            // hundreds of splits.
            ASSERT_EQ(s.Final(), whole) << "length " << length << " split " << split;
        }
    }
}

// Keys shorter than the 64-byte block, such as the 4 bytes of "Jefe", are filled up with zeros.
TEST(HmacSha256, MatchesRfc4231)
{
    const struct {
        std::string key;
        std::string data;
        const char* mac;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        // A key longer than a block is hashed first.
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data.substr(0, 20));
        EXPECT_EQ(Hex(HmacSha256(Bytes(c.key), Bytes(c.data))), c.mac);
    }
}

// The first three rows differ only in the iteration count, so a count that was ignored or off by
// one would show.
TEST(Pbkdf2HmacSha256, MatchesPublishedVectors)
{
    const struct {
        std::string password;
        std::string salt;
        std::uint32_t iterations;
        std::size_t length;
        const char* key;
    } cases[] = {
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        // RFC 7914 section 11: a key longer than one digest (two blocks).
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        {"Password", "NaCl", 80000, 64,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
         "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password + " " + std::to_string(c.iterations));
        // The size of this buffer tells the function how much to derive. At 64 bytes two digests
        // of 32 are joined, each going through the full iteration count.
        std::vector<std::uint8_t> key(c.length);
        Pbkdf2HmacSha256(Bytes(c.password), Bytes(c.salt), c.iterations, key);
        EXPECT_EQ(Hex(key), c.key);
    }
}

// Both buffers start as zeros, so a FillRandom that wrote nothing would leave them equal and fail.
// Two real draws of 16 bytes agree with a chance of 1 in 2^128.
TEST(FillRandom, GivesDifferentSalts)
{
    std::uint8_t a[16] = {}, b[16] = {};
    FillRandom(a);
    FillRandom(b);
    EXPECT_FALSE(ConstantTimeEqual(a, b));
}

TEST(ConstantTimeEqual, ComparesLengthAndContent)
{
    const std::uint8_t x[] = {1, 2, 3}, y[] = {1, 2, 4}, z[] = {1, 2};
    EXPECT_TRUE(ConstantTimeEqual(x, x));
    EXPECT_FALSE(ConstantTimeEqual(x, y));
    // z is the beginning of x, so comparing only the common part would wrongly find them equal.
    EXPECT_FALSE(ConstantTimeEqual(x, z));
}

}  // namespace

/*
 * Computes SHA-256 and builds HMAC and PBKDF2 on it, with helpers for random bytes and for
 * comparing digests. Update feeds whole 64-byte blocks to Block and keeps the remainder in
 * buffer_; Final pads that remainder and writes out the state. Hmac keeps two hash states that
 * have already taken in the key, and Pbkdf2HmacSha256 copies them for every round instead of
 * starting from the key again.
 */
#include "viewsupport/core/Sha256.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace qn::vda {
namespace {

// One constant for each round of Block. SHA-256 fixes them, so changing one changes every digest
// and no stored hash would match.
constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

inline std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

}  // namespace

Sha256::Sha256()
    : h_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19},
      buffer_{}
{
}

void Sha256::Block(const std::uint8_t* p)
{
    // The 16 big-endian words of the block are stretched to 64, one for each round. Building them
    // by shifts keeps the result independent of the machine's byte order.
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = (std::uint32_t(p[4 * i]) << 24) | (std::uint32_t(p[4 * i + 1]) << 16) |
               (std::uint32_t(p[4 * i + 2]) << 8) | std::uint32_t(p[4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6], h = h_[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The working variables are added to the old state, not stored over it, which chains each
    // block to those before it.
    h_[0] += a; h_[1] += b; h_[2] += c; h_[3] += d;
    h_[4] += e; h_[5] += f; h_[6] += g; h_[7] += h;
}

void Sha256::Update(std::span<const std::uint8_t> data)
{
    // Also keeps memcpy from being given the null pointer an empty span may carry.
    if (data.empty())
        return;
    length_ += data.size();
    std::size_t pos = 0;
    // A started block has to be completed first to keep the bytes in order. With 10 bytes buffered
    // and 100 arriving, 54 fill the block and the last 46 are buffered again. Between calls
    // buffered_ stays below 64.
    if (buffered_ > 0) {
        const std::size_t take = std::min(data.size(), 64 - buffered_);
        std::memcpy(buffer_ + buffered_, data.data(), take);
        buffered_ += take;
        pos = take;
        if (buffered_ < 64)
            return;
        Block(buffer_);
        buffered_ = 0;
    }
    for (; data.size() - pos >= 64; pos += 64)
        Block(data.data() + pos);
    if (pos < data.size()) {
        std::memcpy(buffer_, data.data() + pos, data.size() - pos);
        buffered_ = data.size() - pos;
    }
}

Sha256Digest Sha256::Final()
{
    // Taken before the padding goes through Update, which adds to length_ as well.
    const std::uint64_t bits = length_ * 8;
    std::uint8_t pad[72] = {0x80};
    // Pads so that the 8 length bytes end a block: 3 buffered bytes give 53, and 3 + 53 + 8 = 64.
    // From 56 on there is no room left, so a second block is used: 60 gives 60, and the total is
    // 128. The longest case, 56 buffered, fills all 72 bytes of pad.
    const std::size_t padLen = (buffered_ < 56 ? 56 - buffered_ : 120 - buffered_);
    for (int i = 0; i < 8; ++i)
        pad[padLen + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    // This changes the state for good, so an object that has been through Final cannot go on
    // hashing the same message.
    Update(std::span<const std::uint8_t>(pad, padLen + 8));
    Sha256Digest out{};
    for (int i = 0; i < 8; ++i) {
        out[4 * i] = static_cast<std::uint8_t>(h_[i] >> 24);
        out[4 * i + 1] = static_cast<std::uint8_t>(h_[i] >> 16);
        out[4 * i + 2] = static_cast<std::uint8_t>(h_[i] >> 8);
        out[4 * i + 3] = static_cast<std::uint8_t>(h_[i]);
    }
    return out;
}

Sha256Digest Sha256::Hash(std::span<const std::uint8_t> data)
{
    Sha256 s;
    s.Update(data);
    return s.Final();
}

namespace {

// HMAC with the padded key blocks prepared once, for PBKDF2's many rounds.
class Hmac {
public:
    explicit Hmac(std::span<const std::uint8_t> key)
    {
        std::uint8_t block[64] = {};
        // A key longer than a block is replaced by its digest; a shorter one is filled up with
        // zeros, and an empty one leaves the block all zero.
        if (key.size() > 64) {
            const Sha256Digest d = Sha256::Hash(key);
            std::memcpy(block, d.data(), d.size());
        } else if (!key.empty()) {
            std::memcpy(block, key.data(), key.size());
        }
        std::uint8_t ipad[64], opad[64];
        for (int i = 0; i < 64; ++i) {
            ipad[i] = block[i] ^ 0x36;
            opad[i] = block[i] ^ 0x5c;
        }
        // Each pad is exactly one block, so it is compressed at once and nothing stays buffered.
        // For a 32-byte message, Mac then needs two Block calls instead of four.
        inner_.Update(ipad);
        outer_.Update(opad);
    }

    Sha256Digest Mac(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b = {}) const
    {
        // Works on copies, so the prepared states stay usable for the next call. a and b are
        // hashed as one joined message.
        Sha256 in = inner_;
        in.Update(a);
        in.Update(b);
        const Sha256Digest innerDigest = in.Final();
        Sha256 out = outer_;
        out.Update(innerDigest);
        return out.Final();
    }

private:
    Sha256 inner_;
    Sha256 outer_;
};

}  // namespace

Sha256Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message)
{
    return Hmac(key).Mac(message);
}

void Pbkdf2HmacSha256(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                      std::uint32_t iterations, std::span<std::uint8_t> out)
{
    const Hmac mac(password);
    // PBKDF2 counts its blocks from 1 and appends the number to the salt in big-endian order.
    std::uint32_t blockIndex = 1;
    for (std::size_t done = 0; done < out.size(); ++blockIndex) {
        const std::uint8_t counter[4] = {static_cast<std::uint8_t>(blockIndex >> 24),
                                         static_cast<std::uint8_t>(blockIndex >> 16),
                                         static_cast<std::uint8_t>(blockIndex >> 8),
                                         static_cast<std::uint8_t>(blockIndex)};
        Sha256Digest u = mac.Mac(salt, counter);
        Sha256Digest t = u;
        // The first Mac above is round one, so the loop adds iterations - 1 more, and 0 gives the
        // same result as 1. Each round hashes the previous result, and t collects the XOR of them
        // all.
        for (std::uint32_t i = 1; i < iterations; ++i) {
            u = mac.Mac(u);
            for (std::size_t k = 0; k < t.size(); ++k)
                t[k] ^= u[k];
        }
        // The last block may be cut short: 40 bytes take 32 from the first block and 8 from the
        // second, at the cost of both.
        const std::size_t take = std::min(t.size(), out.size() - done);
        std::memcpy(out.data() + done, t.data(), take);
        done += take;
    }
}

void FillRandom(std::span<std::uint8_t> out)
{
    std::random_device device;
    // Each draw supplies up to four bytes; for 6 bytes the second draw gives two and the rest of
    // it is dropped. An exception from std::random_device passes to the caller.
    for (std::size_t i = 0; i < out.size(); i += 4) {
        const std::uint32_t r = device();
        for (std::size_t k = 0; k < 4 && i + k < out.size(); ++k)
            out[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
    }
}

bool ConstantTimeEqual(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    if (a.size() != b.size())
        return false;
    // Collects the differences without leaving early, so the time taken does not tell where the
    // first mismatch lies. Unequal lengths do return at once.
    std::uint8_t diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<std::uint8_t>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace qn::vda

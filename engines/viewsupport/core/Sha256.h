#pragma once
// SHA-256, HMAC-SHA-256 and PBKDF2-HMAC-SHA-256, for the container's password
// check. Portable, so that every configuration uses one code path.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace qn::vda {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
public:
    Sha256();
    void Update(std::span<const std::uint8_t> data);
    Sha256Digest Final();  // the object must be reset (new object) before reuse

    static Sha256Digest Hash(std::span<const std::uint8_t> data);

private:
    void Block(const std::uint8_t* block);
    std::uint32_t h_[8];
    std::uint8_t buffer_[64];
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;
};

Sha256Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);

// Fills out with the derived key (any length; iterations >= 1).
void Pbkdf2HmacSha256(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                      std::uint32_t iterations, std::span<std::uint8_t> out);

// Fills out with random bytes from the system's generator (salts).
void FillRandom(std::span<std::uint8_t> out);

// Compares without an early exit.
bool ConstantTimeEqual(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

}  // namespace qn::vda

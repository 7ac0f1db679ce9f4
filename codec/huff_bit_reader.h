// The HUFF bit reader: bits most significant first, fetched as 16-bit big-endian words
// into a 32-bit window that always holds at least 16 unread bits, so the decoder can
// look 8 or 16 bits ahead without a test. Past the end of the stream it supplies zero
// bits. A well-formed stream needs at most one word that lies wholly past the end (the
// look-ahead behind its last bit); asking for a second marks the reader faulty, which
// stops a stream that keeps going.
#pragma once

#include <cstddef>
#include <cstdint>

class HuffBitReader {
public:
    HuffBitReader(const uint8_t* stream, size_t length) : next_(stream), end_(stream + length) { Refill(); }

    uint32_t Peek8() const { return window_ >> 24; }
    uint32_t Peek16() const { return window_ >> 16; }

    // n from 1 to 16.
    uint32_t Take(unsigned n) {
        const uint32_t bits = window_ >> (32 - n);
        window_ <<= n;
        bitsLeft_ -= static_cast<int>(n);
        if (bitsLeft_ < 0) Refill();
        return bits;
    }

    // n from 1 to 32, the high n - 16 bits first.
    uint32_t TakeWide(unsigned n) {
        if (n <= 16) return Take(n);
        const uint32_t high = Take(n - 16);
        return (high << 16) | Take(16);
    }

    bool Faulty() const { return faulty_; }
    void MarkFaulty() { faulty_ = true; }

private:
    void Refill() {
        uint32_t word = 0;
        if (end_ - next_ >= 2) {
            word = (next_[0] << 8) | next_[1];
            next_ += 2;
        } else if (next_ != end_) {
            word = next_[0] << 8;
            next_ = end_;
        } else if (++emptyWords_ > 1) {
            faulty_ = true;
        }
        window_ |= word << -bitsLeft_;
        bitsLeft_ += 16;
    }

    const uint8_t* next_;
    const uint8_t* end_;
    uint32_t window_ = 0;
    int bitsLeft_ = -16;  // unread bits in the window beyond 16
    unsigned emptyWords_ = 0;
    bool faulty_ = false;
};

// One variable-length number: z zero bits and a 1, then n bits B, n = z + 2 up to
// z = 15 and z + 3 from 16 on; the number is B + 2^n - 4. More than 28 zero bits mark
// the reader faulty (the result is then 0).
inline uint32_t ReadNumber(HuffBitReader& reader) {
    unsigned zeros = 0;
    while (reader.Take(1) == 0) {
        if (++zeros > 28) {
            reader.MarkFaulty();
            return 0;
        }
    }
    const unsigned n = zeros <= 15 ? zeros + 2 : zeros + 3;
    return reader.TakeWide(n) + (1u << n) - 4;
}

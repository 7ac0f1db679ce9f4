// The HUFF bit reader: bits most significant first, through a 64-bit window that a
// refill tops up to at least 56 bits, eight bytes in one load while the stream has
// them and byte by byte near its end. Past the end it supplies zero bits. The stream's
// format keeps 16 bits of look-ahead behind the bits taken, and a well-formed stream
// holds that look-ahead; taking bits past the stream's last 16-bit word (whose
// look-ahead would lie wholly past the end) marks the reader faulty, which stops a
// stream that keeps going.
#pragma once

#include <cstddef>
#include <cstdint>

class HuffBitReader {
public:
    HuffBitReader(const uint8_t* stream, size_t length)
        : start_(stream), next_(stream), end_(stream + length), limitBits_((length + 1) / 2 * 16) {}

    // At least 56 unread bits in the window afterwards.
    void Refill() {
        if (end_ - next_ >= 8) {
            uint64_t word = 0;
            for (int i = 0; i < 8; ++i) word = (word << 8) | next_[i];
            window_ |= word >> count_;
            next_ += (63 - count_) >> 3;
            count_ |= 56;
        } else {
            RefillNearEnd();
        }
    }

    // True while a refill takes eight bytes from the stream and no zero bit has been
    // supplied.
    bool FarFromEnd() const { return end_ - next_ >= 8; }

    // n from 1 to 32, and no more than the bits in the window.
    uint32_t Peek(unsigned n) const { return static_cast<uint32_t>(window_ >> (64 - n)); }
    void Skip(unsigned n) {
        window_ <<= n;
        count_ -= n;
    }
    // Leading zero bits, 57 or more meaning that 56 at least are zeros.
    unsigned LeadingZeros() const { return window_ == 0 ? 64 : static_cast<unsigned>(__builtin_clzll(window_)); }

    // n from 1 to 32.
    uint32_t Take(unsigned n) {
        if (count_ < n) Refill();
        const uint32_t bits = Peek(n);
        Skip(n);
        return bits;
    }

    bool Faulty() const { return faulty_ || Consumed() > limitBits_; }
    void MarkFaulty() { faulty_ = true; }

private:
    void RefillNearEnd() {
        while (count_ <= 56) {
            uint64_t byte = 0;
            if (next_ != end_) {
                byte = *next_++;
            } else {
                ++zeroBytes_;
            }
            window_ |= byte << (56 - count_);
            count_ += 8;
        }
    }

    // Bits taken so far, counting the zero bytes supplied past the end.
    uint64_t Consumed() const { return 8 * (static_cast<uint64_t>(next_ - start_) + zeroBytes_) - count_; }

    const uint8_t* start_;
    const uint8_t* next_;
    const uint8_t* end_;
    uint64_t limitBits_;   // the stream in whole 16-bit words
    uint64_t window_ = 0;  // unread bits on top, zeros below them
    unsigned count_ = 0;   // unread bits in the window
    uint64_t zeroBytes_ = 0;
    bool faulty_ = false;
};

// One variable-length number: z zero bits and a 1, then n bits B, n = z + 2 up to
// z = 15 and z + 3 from 16 on; the number is B + 2^n - 4. More than 28 zero bits mark
// the reader faulty (the result is then 0).
inline uint32_t ReadNumber(HuffBitReader& reader) {
    reader.Refill();
    const unsigned zeros = reader.LeadingZeros();
    if (zeros > 28) {
        reader.MarkFaulty();
        return 0;
    }
    reader.Skip(zeros + 1);
    const unsigned n = zeros <= 15 ? zeros + 2 : zeros + 3;
    return reader.Take(n) + (1u << n) - 4;
}

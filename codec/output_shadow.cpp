// Kept out of line: the decoders' hot loops only compare against what it covers.
#include "codec/output_shadow.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t maxOvershoot = 16;

}  // namespace

const uint8_t* OutputShadow::Advance(const uint8_t* op) {
    if (end_ < op) end_ = op;  // exact steps went past the ring: nothing there to keep
    // Everything from end_ on is still untouched, and nothing before `op` is needed
    // again, so the ring's slots for the bytes before `op` are free.
    const uint8_t* const newEnd = op + std::min(ringSize, static_cast<size_t>(oend_ - op));
    while (end_ < newEnd) {
        const size_t at = static_cast<size_t>(end_ - out_) & (ringSize - 1);
        const size_t n = std::min(ringSize - at, static_cast<size_t>(newEnd - end_));
        std::memcpy(ring_ + at, end_, n);
        end_ += n;
    }
    return end_;
}

void OutputShadow::Restore(uint8_t* from, const uint8_t* to) const {
    for (uint8_t* p = from; p < std::min(to, end_); ++p) *p = ring_[static_cast<size_t>(p - out_) & (ringSize - 1)];
}

void OutputShadow::RestoreOvershoot(uint8_t* op) const {
    Restore(op, op + std::min(maxOvershoot, static_cast<size_t>(oend_ - op)));
}

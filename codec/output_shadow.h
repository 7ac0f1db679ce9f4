// COMP's fast loop writes in fixed-width steps whose overshoot lands up to 16 bytes
// past the output position, where later output normally overwrites it. Where nothing
// does (a match of offset 0, the end of the stream), the output must still hold what
// the buffer held. The shadow keeps those bytes: a ring of the buffer's content just
// ahead of the output, read before the overshoot reaches it, one ring's worth at a
// time. The decoder keeps the end of what it covers in a local, so that its loop over
// groups makes no call:
//
//     covered = shadow.Advance(op);  // then steps while covered - op >= reach
//
// where a step at `op` writes less than `reach` bytes past it (reach well below the
// ring's length). Copying the output ahead costs about a tenth of COMP's speed; the
// decoders whose streams cannot show the buffer inside their result do without it.
#pragma once

#include <cstddef>
#include <cstdint>

class OutputShadow {
public:
    OutputShadow(uint8_t* out, const uint8_t* oend) : out_(out), oend_(oend), end_(out) {}
    OutputShadow(const OutputShadow&) = delete;
    OutputShadow& operator=(const OutputShadow&) = delete;

    // The ring goes on to cover up to a ring's length past `op` (or to the end of the
    // output); returns the end of what it covers.
    const uint8_t* Advance(const uint8_t* op);

    // Puts back what the buffer held in [from, to), where wide writes may have left
    // other bytes. `from` is the output position, at or past the last Advance's.
    void Restore(uint8_t* from, const uint8_t* to) const;

    // The bytes a fast loop's overshoot may have reached past its last position `op`.
    void RestoreOvershoot(uint8_t* op) const;

    static constexpr size_t ringSize = 4096;

private:
    uint8_t* const out_;
    const uint8_t* const oend_;
    const uint8_t* end_;  // the ring holds the buffer's first content up to here
    uint8_t ring_[ringSize];
};

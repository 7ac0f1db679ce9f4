// The back-reference copy the LZ decoders share. The result is always that of a
// byte-by-byte copy in increasing address order, so a distance below the length
// repeats the last `distance` bytes; wider steps are taken only where the distance
// allows them and the room to the end of the output leaves space for their overshoot,
// which later output overwrites.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Copies `length` bytes from `distance` back to `op`. The caller has checked that the
// source lies inside the output and that `length` <= `room`, the bytes from `op` to the
// end of the output buffer. A distance of 0 (which COMP allows) copies every byte onto
// itself: nothing is written, and the result is false, so that a caller whose wide
// writes may have left stray bytes there can put back what the buffer held.
inline bool CopyMatch(uint8_t* op, size_t distance, size_t length, size_t room) {
    const uint8_t* from = op - distance;
    if (room - length < 16) {
        // Near the end: exact, and one block copy when source and target do not overlap.
        if (distance >= length) {
            std::memcpy(op, from, length);
        } else {
            for (size_t i = 0; i < length; ++i) op[i] = from[i];
        }
        return distance != 0;
    }
    if (distance >= 16) {
        for (size_t i = 0; i < length; i += 16) std::memcpy(op + i, from + i, 16);
        return true;
    }
    if (distance < 8) {
        if (distance <= 1) {
            if (distance == 1) std::memset(op, *from, length);
            return distance == 1;
        }
        // The output repeats with period `distance`: once `head` bytes are written one by
        // one, the rest can come from the same source, a multiple of it (at least 8) back.
        static constexpr uint8_t heads[8] = {0, 0, 6, 6, 4, 5, 6, 7};  // distance * (ceil(8 / distance) - 1)
        const size_t head = heads[distance];
        for (size_t i = 0; i < head && i < length; ++i) op[i] = from[i];
        if (length <= head) return true;
        op += head;
        length -= head;
    }
    for (size_t i = 0; i < length; i += 8) std::memcpy(op + i, from + i, 8);
    return true;
}

// A short match (distance 1 or more) in 8-byte steps, for the fast loops: it writes up
// to 7 bytes past the match, and the first step always writes 8. Below a distance of 8
// the first eight bytes are laid down so that the source then lies a whole number of
// periods, at least 8 bytes, behind the target (LZ4's way).
inline void CopyShortMatch(uint8_t* op, size_t distance, size_t length) {
    const uint8_t* from = op - distance;
    uint8_t* const end = op + length;
    if (distance < 8) {
        static constexpr uint8_t forward[8] = {0, 1, 2, 1, 0, 4, 4, 4};
        static constexpr int8_t back[8] = {0, 0, 0, -1, -4, 1, 2, 3};
        op[0] = from[0];
        op[1] = from[1];
        op[2] = from[2];
        op[3] = from[3];
        from += forward[distance];
        std::memcpy(op + 4, from, 4);
        from -= back[distance];  // now 8 bytes, a whole number of periods, behind op + 8
    } else {
        std::memcpy(op, from, 8);
        from += 8;
    }
    op += 8;
    while (op < end) {
        std::memcpy(op, from, 8);
        op += 8;
        from += 8;
    }
}

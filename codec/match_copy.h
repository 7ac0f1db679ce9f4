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
// end of the output buffer.
inline void CopyMatch(uint8_t* op, size_t distance, size_t length, size_t room) {
    const uint8_t* from = op - distance;
    if (distance >= 16 && room - length >= 16) {
        for (size_t i = 0; i < length; i += 16) std::memcpy(op + i, from + i, 16);
    } else if (distance >= 8 && room - length >= 8) {
        for (size_t i = 0; i < length; i += 8) std::memcpy(op + i, from + i, 8);
    } else if (distance == 1) {
        std::memset(op, *from, length);
    } else {
        for (size_t i = 0; i < length; ++i) op[i] = from[i];
    }
}

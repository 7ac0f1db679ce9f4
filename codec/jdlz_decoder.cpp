// JDLZ: literals and two forms of match, steered by two flag registers whose refill
// bytes are interleaved with the tokens. Every read is tested against the block's end
// and every write against the end of the output, except in the fast loop: it decodes
// a whole flag group per iteration while both ends are far enough away that no group
// can reach them and a longest distance of history lies behind the output; careful
// steps, testing each one, start and finish the block. The same loop decodes a whole
// block into a whole output or, paused and resumed, a block read in pieces through a
// window (jdlz_stream.h).
#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

#include "codec/container_header.h"
#include "codec/decode_check.h"
#include "codec/jdlz_stream.h"
#include "codec/match_copy.h"

namespace {

constexpr size_t maxMatchLength = 4098;
constexpr size_t maxDistance = 2064;
// The most a fast flag group reads (its tokens, an 8-byte literal read and the next
// flag bytes) and writes (eight matches and literals, one of them a longest near match,
// and the overshoot of the wide copies). The margins also bound a careful step.
constexpr ptrdiff_t fastInputMargin = 32;
constexpr ptrdiff_t fastOutputMargin = maxMatchLength + 8 * 34 + 8 + 32;
static_assert(jdlzMinWindow > maxDistance + fastOutputMargin, "a window must leave room to make progress");
static_assert(jdlzMinInput > 2 * fastInputMargin + containerHeaderSize, "an input buffer must hold a header and a step");

// Where a decode stands between two runs: the input position and both flag registers.
struct Cursor {
    const uint8_t* ip;
    unsigned tokenFlags;
    unsigned formFlags;
};

// A flag register holds up to eight flags above a marker bit; when only the marker is
// left it is refilled from the input at the decoder's current position. Refill bytes
// after the token that completes the output are never used, so a block may end before
// them.
DecodeStatus RefillIfUsedUp(unsigned& flags, const uint8_t*& ip, const uint8_t* iend, bool outputDone) {
    if (flags != 1) return DecodeStatus::done;
    if (ip < iend) {
        flags = *ip++ | 0x100u;
        return DecodeStatus::done;
    }
    DECODE_CHECK(outputDone, badData);
    return DecodeStatus::done;
}

struct Match {
    size_t distance;
    size_t length;
};

inline Match ReadMatch(const uint8_t* ip, unsigned formFlags) {
    const unsigned b0 = ip[0];
    const unsigned b1 = ip[1];
    if (formFlags & 1) return {(b0 & 0x0Fu) + 1, ((b0 >> 4) << 8) + b1 + 3};  // near: LLLL DDDD, LLLLLLLL
    return {((b0 >> 5) << 8) + b1 + 17, (b0 & 0x1Fu) + 3};                    // far: DDDL LLLL, DDDDDDDD
}

// The header's declared size, and the cursor at the first token; bad data when the
// block is no JDLZ block, declares nothing, or lacks the two flag bytes.
DecodeStatus Start(const uint8_t* block, size_t blockLength, uint32_t& size, Cursor& c) {
    DECODE_CHECK(blockLength >= containerHeaderSize + 2, badData);
    const ContainerHeader header = ReadContainerHeader(block);
    DECODE_CHECK(header.magic == jdlzMagic && header.version == 2, badData);
    size = header.uncompressedSize;
    const uint8_t* ip = block + containerHeaderSize;
    c = {ip + 2, ip[0] | 0x100u, ip[1] | 0x100u};
    DECODE_CHECK(size != 0, badData);
    return DecodeStatus::done;
}

// One careful step, a literal run or a match, with each read and write tested. The
// output ends where the block says it does, so every failure here is bad data.
inline DecodeStatus CarefulStep(const uint8_t*& ip, const uint8_t* iend, const uint8_t* history, uint8_t*& op, uint8_t* oend,
                        unsigned& tokenFlags, unsigned& formFlags) {
    if ((tokenFlags & 1) == 0) {
        // A literal run is the register's low zero bits, cut at the end of the output.
        const size_t run = std::min(static_cast<size_t>(__builtin_ctz(tokenFlags)), static_cast<size_t>(oend - op));
        DECODE_CHECK(static_cast<size_t>(iend - ip) >= run, badData);
        std::memcpy(op, ip, run);
        op += run;
        ip += run;
        tokenFlags >>= run;
        return RefillIfUsedUp(tokenFlags, ip, iend, op == oend);
    }
    DECODE_CHECK(iend - ip >= 2, badData);
    const Match m = ReadMatch(ip, formFlags);
    DECODE_CHECK(m.distance <= static_cast<size_t>(op - history), badData);
    DECODE_CHECK(m.length <= static_cast<size_t>(oend - op), badData);
    CopyMatch(op, m.distance, m.length, static_cast<size_t>(oend - op));
    tokenFlags >>= 1;
    ip += 2;
    op += m.length;
    DECODE_PASS(RefillIfUsedUp(tokenFlags, ip, iend, op == oend));
    formFlags >>= 1;
    return RefillIfUsedUp(formFlags, ip, iend, op == oend);
}

// A far match (distance 17 or more, 3 to 34 bytes) as two 16-byte copies, which the
// distance keeps apart, and a third for the rare longest ones. Up to 29 bytes past the
// match are overwritten, which the fast loop's margin allows.
inline void CopyFarMatch(uint8_t* op, size_t distance, size_t length) {
    const uint8_t* from = op - distance;
    std::memcpy(op, from, 16);
    std::memcpy(op + 16, from + 16, 16);
    if (length > 32) std::memcpy(op + 32, from + 32, 2);
}

// The number of matches among a flag group's eight tokens (the baseline x86 has no
// population count instruction).
constexpr std::array<uint8_t, 256> MakeMatchCounts() {
    std::array<uint8_t, 256> counts{};
    for (unsigned i = 1; i < 256; ++i) counts[i] = static_cast<uint8_t>(counts[i >> 1] + (i & 1));
    return counts;
}
constexpr std::array<uint8_t, 256> matchCounts = MakeMatchCounts();

// Whole flag groups, one per iteration, from a freshly loaded token register, while the
// input lies before `ilimit` and the output before `olimit`: from there a group can
// reach neither end, and at least a longest distance of history lies behind the output,
// so nothing is tested. A near match longer than 34 bytes leaves the loop after its
// refills, with the group's remaining tokens for the careful steps; a group of such
// matches could otherwise outrun the output margin.
void FastGroups(const uint8_t*& ipRef, const uint8_t* ilimit, uint8_t*& opRef, const uint8_t* olimit,
                unsigned& tokenFlags, unsigned& formFlags) {
    const uint8_t* ip = ipRef;
    uint8_t* op = opRef;
    unsigned form = formFlags;
    unsigned tokens = tokenFlags;
    do {
        if (tokens == 0x100) {
            // Eight literals, as incompressible data gives them: one copy per group, and
            // four groups per step while the next flag bytes say eight literals too.
            while (ilimit - ip >= 36 && op < olimit && (ip[8] | ip[17] | ip[26]) == 0) {
                std::memcpy(op, ip, 8);
                std::memcpy(op + 8, ip + 9, 8);
                std::memcpy(op + 16, ip + 18, 8);
                std::memcpy(op + 24, ip + 27, 8);
                op += 32;
                tokens = ip[35] | 0x100u;
                ip += 36;
                if (tokens != 0x100) break;
            }
            while (tokens == 0x100 && ip < ilimit && op < olimit) {
                std::memcpy(op, ip, 8);
                op += 8;
                ip += 8;
                tokens = *ip++ | 0x100u;
            }
            continue;
        }
        for (unsigned n = matchCounts[tokens & 0xFF]; n != 0; --n) {
            const unsigned run = static_cast<unsigned>(__builtin_ctz(tokens));
            std::memcpy(op, ip, 8);
            op += run;
            ip += run;
            tokens >>= run + 1;
            const unsigned b0 = ip[0];
            const unsigned b1 = ip[1];
            ip += 2;
            if (form & 1) {
                const size_t distance = (b0 & 0x0Fu) + 1;
                const size_t length = ((b0 >> 4) << 8) + b1 + 3;
                if (length > 34) {
                    CopyMatch(op, distance, length, length + 16);
                    op += length;
                    form >>= 1;
                    if (tokens == 1) tokens = *ip++ | 0x100u;
                    if (form == 1) form = *ip++ | 0x100u;
                    ipRef = ip;
                    opRef = op;
                    tokenFlags = tokens;
                    formFlags = form;
                    return;
                }
                CopyShortMatch(op, distance, length);
                op += length;
            } else {
                const size_t length = (b0 & 0x1Fu) + 3;
                CopyFarMatch(op, ((b0 >> 5) << 8) + b1 + 17, length);
                op += length;
            }
            form >>= 1;
            // When the group's last slot emptied the form register, its refill follows
            // the token register's.
            if (form == 1 && tokens != 1) form = *ip++ | 0x100u;
        }
        // The group's trailing literals (up to eight), then the next flag bytes.
        const unsigned run = static_cast<unsigned>(__builtin_ctz(tokens));
        std::memcpy(op, ip, 8);
        op += run;
        ip += run;
        tokens = *ip++ | 0x100u;
        if (form == 1) form = *ip++ | 0x100u;
    } while (ip < ilimit && op < olimit);
    ipRef = ip;
    opRef = op;
    tokenFlags = tokens;
    formFlags = form;
}

// Decodes from `op` on until the output reaches `stop` or the input `ipause`. Matches
// may reach back to `history`; nothing is read at or past `iend` nor written at or
// past `oend`. When `stop` is `oend` the output ends there; otherwise `stop` lies at
// least a longest match before `oend`. Likewise `ipause` is `iend` at the block's end
// and otherwise a step's longest read before it. A run that ends before its output
// is complete has paused on a step boundary, with the cursor ready to go on.
//
// Three phases: careful steps until a longest distance of history lies behind the
// output and a flag group begins; whole groups while neither end is near; careful
// steps to the end. A long near match drops back to careful steps for the rest of its
// group.
DecodeStatus Run(Cursor& c, const uint8_t* iend, const uint8_t* ipause, const uint8_t* history, uint8_t*& op, uint8_t* oend,
         uint8_t* stop) {
    const uint8_t* ip = c.ip;
    unsigned tokenFlags = c.tokenFlags;
    unsigned formFlags = c.formFlags;
    const uint8_t* const olimit = op + std::max<ptrdiff_t>(0, std::min(stop - op, oend - op - fastOutputMargin));
    const uint8_t* const ilimit = ip + std::max<ptrdiff_t>(0, std::min(ipause - ip, iend - ip - fastInputMargin));
    while (op < stop && ip < ipause) {
        if (tokenFlags > 0xFF && ip < ilimit && op < olimit && static_cast<size_t>(op - history) >= maxDistance) {
            FastGroups(ip, ilimit, op, olimit, tokenFlags, formFlags);
        } else {
            DECODE_PASS(CarefulStep(ip, iend, history, op, oend, tokenFlags, formFlags));
        }
    }
    c = {ip, tokenFlags, formFlags};
    return DecodeStatus::done;
}

}  // namespace

DecodeResult JdlzBlock(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    uint32_t size = 0;
    Cursor c{};
    DECODE_PASS(Start(block, blockLength, size, c));
    DECODE_CHECK(size <= outCapacity, outputTooSmall);
    uint8_t* op = out;
    const uint8_t* const iend = block + blockLength;
    DECODE_PASS(Run(c, iend, iend, out, op, out + size, out + size));
    DECODE_CHECK(op == out + size, badData);  // the block ended first
    return DecodeResult::Done(size);
}

namespace {

// The block as the source gives it, through the caller's input buffer.
class InputWindow {
public:
    InputWindow(IByteSource& source, uint8_t* buffer, size_t length)
        : source_(source), buffer_(buffer), bufferEnd_(buffer + length), end_(buffer) {}

    const uint8_t* End() const { return end_; }
    bool AtBlockEnd() const { return atBlockEnd_; }
    // Where a run must pause so that one more step cannot reach past the bytes held.
    const uint8_t* Pause() const { return atBlockEnd_ ? end_ : end_ - fastInputMargin; }

    // Moves the bytes from `ip` on to the front and fills the rest; `ip` follows them.
    bool Refill(const uint8_t*& ip) {
        const size_t held = static_cast<size_t>(end_ - ip);
        std::memmove(buffer_, ip, held);
        ip = buffer_;
        end_ = buffer_ + held;
        while (end_ < bufferEnd_ && !atBlockEnd_) {
            size_t got = 0;
            if (!source_.Give(end_, static_cast<size_t>(bufferEnd_ - end_), got)) return false;
            end_ += got;
            atBlockEnd_ = got == 0;
        }
        return true;
    }

private:
    IByteSource& source_;
    uint8_t* const buffer_;
    uint8_t* const bufferEnd_;
    uint8_t* end_;
    bool atBlockEnd_ = false;
};

}  // namespace

uint32_t DecodeJdlzInPieces(IByteSource& source, const JdlzBuffers& buffers, IByteSink& sink) {
    if (buffers.inputLength < jdlzMinInput || buffers.windowLength < jdlzMinWindow) return 0;
    InputWindow input(source, buffers.input, buffers.inputLength);
    const uint8_t* start = buffers.input;
    uint32_t size = 0;
    Cursor c{};
    if (!input.Refill(start) || Start(start, static_cast<size_t>(input.End() - start), size, c) != DecodeStatus::done) {
        return 0;
    }

    uint8_t* const window = buffers.window;
    uint8_t* const windowEnd = window + buffers.windowLength;
    size_t left = size;
    uint8_t* op = window;
    uint8_t* fresh = window;
    for (;;) {
        // The last run ends where the block does; the others pause a longest match (and
        // the fast loop's overshoot) short of the window's end.
        const bool last = left <= static_cast<size_t>(windowEnd - op);
        uint8_t* const oend = last ? op + left : windowEnd;
        uint8_t* const stop = last ? oend : windowEnd - fastOutputMargin;
        uint8_t* const before = op;
        const uint8_t* const ipause = input.Pause();
        if (Run(c, input.End(), ipause, window, op, oend, stop) != DecodeStatus::done) return 0;
        left -= static_cast<size_t>(op - before);
        if (left == 0) return sink.Take(fresh, static_cast<size_t>(op - fresh)) ? size : 0;
        if (op >= stop) {
            if (!sink.Take(fresh, static_cast<size_t>(op - fresh))) return 0;
            // What a later match may still reach moves to the front.
            const size_t keep = std::min(static_cast<size_t>(op - window), maxDistance);
            // The fast groups take a longest distance of history for granted.
            assert(keep == maxDistance);
            std::memmove(window, op - keep, keep);
            op = window + keep;
            fresh = op;
        }
        if (c.ip >= ipause && (input.AtBlockEnd() || !input.Refill(c.ip))) return 0;
    }
}

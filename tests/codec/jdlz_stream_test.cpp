// Guards the JDLZ decoder that reads and writes in pieces: whatever the sizes in which
// the block arrives and whatever the buffers, it gives what the whole-block decoder
// gives, fails where that one fails, and stays inside its buffers (exact sizes, ASan).
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "codec/container_header.h"
#include "codec/jdlz_encoder.h"
#include "codec/jdlz_stream.h"
#include "tests/support/codec_fixtures.h"

namespace {

// Gives the block in pieces whose sizes cycle through `pieces`; fails after
// `failAfter` bytes.
class PieceSource final : public IByteSource {
public:
    // The source keeps only a reference to `block`, so the block must outlive it; the default
    // `failAfter` of SIZE_MAX means reads never fail.
    PieceSource(const Bytes& block, std::vector<size_t> pieces, size_t failAfter = SIZE_MAX)
        : block_(block), pieces_(std::move(pieces)), failAfter_(failAfter) {}

    // Once `failAfter_` bytes have been given, each later call reports a read error. Otherwise
    // `got` is the smallest of the room, the next size in the cycle and the bytes left, so at the
    // end it returns true with `got` 0.
    bool Give(uint8_t* to, size_t room, size_t& got) override {
        if (at_ >= failAfter_) return false;
        // The cycle advances on every call, even when the room or the end cuts the piece short.
        // For example, pieces {1, 3} with room 2 give 1, then 2, then 1.
        got = std::min({room, pieces_[next_++ % pieces_.size()], block_.size() - at_});
        std::copy(block_.begin() + static_cast<std::ptrdiff_t>(at_), block_.begin() + static_cast<std::ptrdiff_t>(at_ + got), to);
        at_ += got;
        return true;
    }

private:
    const Bytes& block_;
    std::vector<size_t> pieces_;
    size_t failAfter_;
    size_t at_ = 0;
    size_t next_ = 0;
};

// Collects everything the decoder writes, and can refuse writes past a limit to act as a failing
// sink.
class CollectSink final : public IByteSink {
public:
    explicit CollectSink(size_t refuseAfter = SIZE_MAX) : refuseAfter_(refuseAfter) {}

    // A piece that would take the total past `refuseAfter_` is refused whole and none of it is
    // kept. With a limit of 50000 and 49990 bytes held, a 20-byte piece fails and `out` stays at
    // 49990.
    bool Take(const uint8_t* bytes, size_t length) override {
        if (out.size() + length > refuseAfter_) return false;
        out.insert(out.end(), bytes, bytes + length);
        return true;
    }

    Bytes out;

private:
    size_t refuseAfter_;
};

// The defaults are the smallest buffers the decoder accepts; the last test shows that one byte
// less on either buffer fails.
struct Sizes {
    size_t input = jdlzMinInput;
    size_t window = jdlzMinWindow;
};

Decoded DecodeInPieces(IByteSource& source, Sizes sizes, CollectSink& sink) {
    // Both buffers are allocated at their exact sizes so that ASan catches any access past them.
    std::unique_ptr<uint8_t[]> input(new uint8_t[sizes.input]);
    std::unique_ptr<uint8_t[]> window(new uint8_t[sizes.window]);
    const uint32_t result = DecodeJdlzInPieces(source, {input.get(), sizes.input, window.get(), sizes.window}, sink);
    // The collected bytes are returned even on failure, when they may hold a partial output.
    return {result, sink.out};
}

Decoded DecodeInPieces(const Bytes& block, std::vector<size_t> pieces, Sizes sizes = {}) {
    PieceSource source(block, std::move(pieces));
    CollectSink sink;
    return DecodeInPieces(source, sizes, sink);
}

TEST(JdlzInPieces, RoundTripsForEveryPieceAndBufferSize) {
    struct Case {
        const char* what;
        Bytes data;
    };
    const Case cases[] = {
        {"one byte", Bytes{0x42}},
        {"eight bytes", Bytes{1, 2, 3, 4, 5, 6, 7, 8}},
        {"long run: longest near matches across every window", Bytes(200000, 0)},
        {"random: literal runs across every input refill", RandomBytes(70000, 1)},
        {"text", TextLike(200000, 2)},
        {"structured", Structured(1 << 20, 3)},
    };
    // SIZE_MAX hands over all that fits in each call, {1} hands over one byte per call, and the
    // mixed cycle gives uneven pieces.
    const std::vector<size_t> pieceCycles[] = {{SIZE_MAX}, {1}, {1, 3, 17, 4093}};
    // The middle sizes are deliberately odd, so refills and window wraps fall out of step with the
    // tokens.
    const Sizes sizes[] = {{}, {jdlzMinInput + 5, jdlzMinWindow + 4099}, {1 << 16, 1 << 20}};
    for (const Case& c : cases) {
        const Bytes block = EncodeJdlz(c.data.data(), c.data.size());
        for (const auto& pieces : pieceCycles) {
            for (const Sizes& s : sizes) {
                const Decoded d = DecodeInPieces(block, pieces, s);
                EXPECT_EQ(d.result, c.data.size()) << c.what << ", input " << s.input << ", piece " << pieces[0];
                EXPECT_TRUE(d.out == c.data) << c.what << ", input " << s.input << ", piece " << pieces[0];
            }
        }
    }
}

// The whole-block decoder's result on damaged blocks is the reference: a cut or
// corrupted block fails in pieces exactly when it fails whole, and decodes to the same
// bytes when it does not.
TEST(JdlzInPieces, FailsWhereTheWholeBlockDecoderFails) {
    const Bytes data = Structured(40000, 6);
    const Bytes block = EncodeJdlz(data.data(), data.size());
    std::vector<Bytes> damaged;
    // Cuts step by 53 until fewer than 40 bytes remain, then by 1, so that every one of the last
    // few lengths is tried.
    for (size_t cut = 0; cut < block.size(); cut += cut + 40 < block.size() ? 53 : 1) {
        damaged.emplace_back(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(cut));
    }
    std::mt19937 rng(9);
    for (int i = 0; i < 400; ++i) {
        Bytes bad = block;
        for (int flips = 1 + static_cast<int>(rng() % 4); flips > 0; --flips) {
            // Only bytes past the container header are changed, so the magic and the declared
            // sizes stay intact.
            bad[containerHeaderSize + rng() % (bad.size() - containerHeaderSize)] = static_cast<uint8_t>(rng());
        }
        damaged.push_back(bad);
    }
    for (const Bytes& bad : damaged) {
        // The whole-block output buffer has `data.size()` bytes, but only its first `result` bytes
        // count, so the comparison below uses just that prefix.
        const Decoded whole = DecodeInto(bad, data.size());
        const Decoded pieces = DecodeInPieces(bad, {1, 3, 17, 4093});
        ASSERT_EQ(pieces.result, whole.result) << bad.size() << " bytes";
        if (whole.result != 0) {
            EXPECT_TRUE(pieces.out == Bytes(whole.out.begin(), whole.out.begin() + whole.result));
        }
    }
}

TEST(JdlzInPieces, ReadErrorsRefusalsAndSmallBuffersFail) {
    const Bytes data = TextLike(100000, 4);
    const Bytes block = EncodeJdlz(data.data(), data.size());

    // The read fails once half the block has been given in 4096-byte pieces.
    PieceSource failing(block, {4096}, block.size() / 2);
    CollectSink sink;
    EXPECT_EQ(DecodeInPieces(failing, {}, sink).result, 0u) << "read error halfway";

    PieceSource source(block, {SIZE_MAX});
    CollectSink refusing(data.size() / 2);
    EXPECT_EQ(DecodeInPieces(source, {}, refusing).result, 0u) << "sink refuses halfway";

    EXPECT_EQ(DecodeInPieces(block, {SIZE_MAX}, {jdlzMinInput - 1, jdlzMinWindow}).result, 0u);
    EXPECT_EQ(DecodeInPieces(block, {SIZE_MAX}, {jdlzMinInput, jdlzMinWindow - 1}).result, 0u);
}

}  // namespace

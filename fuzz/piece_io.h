// A block given a few bytes at a time, and an output collected whole: the two ends of
// a JDLZ decode in pieces, for the fuzzers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "codec/jdlz_stream.h"

class PieceSource final : public IByteSource {
public:
    PieceSource(const uint8_t* data, size_t size, size_t piece) : data_(data), size_(size), piece_(piece) {}

    bool Give(uint8_t* to, size_t room, size_t& got) override {
        got = std::min({room, piece_, size_ - at_});
        std::copy(data_ + at_, data_ + at_ + got, to);
        at_ += got;
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t piece_;
    size_t at_ = 0;
};

class CollectSink final : public IByteSink {
public:
    bool Take(const uint8_t* bytes, size_t length) override {
        out.insert(out.end(), bytes, bytes + length);
        return true;
    }

    std::vector<uint8_t> out;
};

// The codec's one-time set-up runs on the first call of Decode, whatever that call
// decodes, and changes no result.
#include <gtest/gtest.h>

#include "codec/codec.h"

TEST(CodecPrepared, SetByTheFirstDecodeEvenOneThatFails) {
    EXPECT_FALSE(CodecPrepared());
    uint8_t out[1];
    EXPECT_EQ(Decode(nullptr, 0, out, sizeof out), 0u);
    EXPECT_TRUE(CodecPrepared());
}

// The open-file dialog's filter text: each entry NUL-terminated, one more NUL at the end.
#include <gtest/gtest.h>

#include "ui/filter_block.h"

TEST(FilterBlock, EntriesEndInNulAndTheBlockInTwo) {
    EXPECT_EQ(BuildFilterBlock({"A", "B"}), std::string("A\0B\0\0", 5));
    EXPECT_EQ(BuildFilterBlock({}), std::string("\0", 1));
    const std::string block = BuildFilterBlock({"NFS:U2 CarConfig", "*.u2cfg;*.u2car"});
    EXPECT_EQ(block.size(), 34u);
    EXPECT_EQ(block, std::string("NFS:U2 CarConfig\0*.u2cfg;*.u2car\0\0", 34));
}

// SHA-256 against the published test vectors, including the lengths where
// the padding spills into a second block.
#include <gtest/gtest.h>

#include <string>

#include "base/GxSha256.h"

// The 56-byte and 112-byte inputs need an extra block for padding. The million 'a' input runs
// through many blocks.
TEST(GxSha256, MatchesThePublishedVectors)
{
    const struct {
        std::string input;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        // The input size is added to the failure message to identify the case, because one input
        // is a million characters long.
        EXPECT_EQ(GxSha256Hex(GxSha256(c.input.data(), c.input.size())), c.digest) << c.input.size() << " bytes";
    }
}

// The lines of a "text" or "stand" block: the statement names the block, the
// lines after it up to its end word are the content. Both builtins read their
// block the same way, so a block means the same to either.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct GxOvinBuiltinCall;

enum class GxOvinBlockKind { Text, Stand };

// The block's pieces (its text lines, words and strings in order) from the
// calling frame's position, which then moves past the end word ("endtext" or
// "endstand"). The end of the script also ends a block. Nothing, after
// reporting under the builtin's name, when the block holds a token that is
// none of those.
std::optional<std::vector<std::u16string>> GxOvinCollectBlock(GxOvinBuiltinCall& call, GxOvinBlockKind kind);

// Moving through a script's token lines: the token at a position, stepping,
// the next line with tokens, scans for a token type and the checks that a
// position taken from an image or a save lies inside its script.
#pragma once

#include <cstdint>
#include <optional>

#include "script/GxOvinScript.h"

// The token at `pos`; the end-of-script token for a position past the end
// of a valid line (expressions end there); null for a position outside the
// script.
const GxOvinToken* GxOvinTokenAt(const GxOvinScript& script, const GxOvinRunPos& pos);
// The token at `pos` only when it really exists.
const GxOvinToken* GxOvinExistingTokenAt(const GxOvinScript& script, const GxOvinRunPos& pos);
// To the next token of the line, or one past the last.
void GxOvinStepOver(const GxOvinScript& script, GxOvinRunPos& pos);
// Past the end of a line: token 0 of the next line that has tokens, or the
// end of the script (line = line count, token 0).
void GxOvinSkipEmpty(const GxOvinScript& script, GxOvinRunPos& pos);
// The position of the first token of `type` at or after `pos`; the end of
// the script when there is none.
GxOvinRunPos GxOvinScanForward(const GxOvinScript& script, GxOvinRunPos pos, uint16_t type);
bool GxOvinIsEndOfScript(const GxOvinScript& script, const GxOvinRunPos& pos);
// A line inside the script and a token index from 0 to the line's length.
bool GxOvinIsInScript(const GxOvinScript& script, const GxOvinRunPos& pos);
// Position 0 of the "{" at `brace`, when it points at a "}" after it.
std::optional<GxOvinRunPos> GxOvinMatchingBrace(const GxOvinScript& script, const GxOvinRunPos& brace);

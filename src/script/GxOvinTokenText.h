// How run and compile messages name a token: its display name, the value of
// a number literal and the token's text.
#pragma once

#include <string>

class GxOvinToken;

// "整数値[42]", "変数名 String:x", "スクリプト終端".
std::u16string GxOvinDescribeToken(const GxOvinToken& token);

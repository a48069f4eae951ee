/*
 * Names control characters as char constants, to be appended and compared directly.
 */
#pragma once

namespace quendral::ascii {

constexpr char STX = 2;
constexpr char ETX = 3;
constexpr char LF = '\n';
constexpr char CR = '\r';

} // namespace quendral::ascii

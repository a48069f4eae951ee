#pragma once

// What the reader and the writer of table files both know of the format.

namespace quendral::dbf {

/// Of the file's header, and of each field's description after it.
constexpr int entrySize = 32;
constexpr int rowCountAt = 4, headerSizeAt = 8, rowSizeAt = 10, codePageAt = 29;
constexpr int typeAt = 11, widthAt = 16, decimalsAt = 17;
constexpr int longestName = 10;

constexpr char version3 = '\x03', version3WithMemos = '\x83';
constexpr char endOfFields = '\x0D', endOfText = '\x1A', deletedMark = '*';
constexpr int memoBlockSize = 512;

} // namespace quendral::dbf

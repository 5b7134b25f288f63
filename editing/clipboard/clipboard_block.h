// The program's private clipboard block: a list of document records laid out as linked
// cells, records, texts and binaries whose references are payload offsets, after a 32-bit
// size. Any running instance reads what another wrote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "document/undo_records.h"

namespace mdr {

// Largest block either side accepts; a larger one counts as no block at all.
constexpr std::size_t max_clipboard_block = std::size_t{256} << 20;

// The whole block (size word, payload, offset table, count) for the records, in order.
std::vector<std::uint8_t> write_clipboard_block(const std::vector<document_record>& records);

// The records of a block, in list order. The block comes from another process, so every
// offset, terminator and length is checked against the payload, cells must stand at
// strictly increasing offsets and kinds must be 1..11; none for any block that breaks a
// rule, as if the clipboard held no block. Bytes after the declared size are ignored.
// O(size of the block).
std::optional<std::vector<document_record>> read_clipboard_block(std::span<const std::uint8_t> block);

}  // namespace mdr

// The document-wide computation: Recompute by the stored mode, and the compute menu's
// command rows (Compute... and Recompute).
#pragma once

#include <cstdint>
#include <span>

#include "shell/commands/command_row.h"

namespace mdr {

// The computation modes of the Compute dialog (parameter 209).
namespace compute_mode {
constexpr int none = 0;
constexpr int objects = 1;
constexpr int critical_path = 2;
}  // namespace compute_mode

// Mode 0 does nothing. Otherwise the view repaints afterwards and formula messages may be
// shown again; mode 1 forgets every cached value and computes every Object in table order,
// each formula once (O(Objects + Links into formula Objects)), then marks the document
// changed.
void recompute_document(int mode);

// The recompute that follows edits of formula inputs, run after the event that marked them:
// nothing while recomputation is manual (parameter 69 is 1) or a slideshow runs. A document
// saved since the edit stays saved when only its values changed (mode 1): they are not stored.
void recompute_after_edits();

// The rows of the compute commands, gathered by the frame.
std::span<const command_row> compute_command_rows();

}  // namespace mdr

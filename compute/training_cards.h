// The training cards: requests the help file sends to open a sample document or run a menu
// command, and their two small tables.
#pragma once

#include <cstdint>
#include <string_view>

namespace mdr {

struct training_document_row {
    std::int32_t card;
    std::string_view file_name;  // in the program folder
};

struct training_menu_row {
    std::int32_t card;
    std::int32_t menu_tag;
};

namespace action_tables {
extern const training_document_row mindarafile_[16];
extern const training_menu_row mainmenu_[1];
}  // namespace action_tables

// A training card of the help: cards 100-199 open their sample document, 200-299 run their
// menu command; any other card, or one without a row, does nothing.
void do_training_card(std::int32_t card);

}  // namespace mdr

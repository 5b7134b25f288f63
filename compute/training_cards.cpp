// The training cards: their tables and the routine that runs one.
#include "compute/training_cards.h"

#include "files/paths.h"
#include "files/workflow.h"
#include "shell/commands/command_bus.h"

namespace mdr {

namespace action_tables {

// Training card, sample document of the program folder.
const training_document_row mindarafile_[16] = {
    {101, "link.mdr"},     {102, "shape.mdr"},    {103, "action.mdr"},    {104, "worldmap.mdr"},
    {105, "icon.mdr"},     {106, "plot.mdr"},     {107, "entity.mdr"},    {108, "navigate.mdr"},
    {109, "sequence.mdr"}, {110, "analyzer.mdr"}, {111, "hypertxt.mdr"},  {112, "newname.mdr"},
    {113, "simpsent.mdr"}, {114, "spreadsh.mdr"}, {115, "compute.mdr"},   {116, "writing0.mdr"},
};

// Training card, menu tag it runs (no menu item carries it; the frame ignores it).
const training_menu_row mainmenu_[1] = {{200, 999}};

}  // namespace action_tables

void do_training_card(std::int32_t card) {
    if (card >= 100 && card <= 199) {
        for (const training_document_row& r : action_tables::mindarafile_)
            if (r.card == card) {
                open_document_file(program_folder_file(r.file_name, ""));
                return;
            }
        return;
    }
    if (card >= 200 && card <= 299)
        for (const training_menu_row& r : action_tables::mainmenu_)
            if (r.card == card) {
                give_command(r.menu_tag);
                return;
            }
}

}  // namespace mdr

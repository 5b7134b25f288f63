#include "document/document_subsystem.h"

#include "document/entities.h"
#include "document/level_masks.h"
#include "document/record_utils.h"
#include "document/records.h"
#include "document/sequence_table.h"
#include "document/slot_fonts.h"

namespace mdr {

void reset_document() {
    clear_document_tables();
    load_level_masks();  // the cleared parameters 380 and 390: no level hidden or locked
    toggle_blink_.clear();
    obj_seq_.clear();
    transform_obj_ref_.clear();
    transform_shape_ref_.clear();
    traversed_.clear();
    logfont_.clear();
}

}  // namespace mdr

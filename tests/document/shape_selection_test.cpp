// Which Shapes a shift moves: every Shape while nothing is marked, else only the marked
// Shapes; marked Objects or Links alone leave every Shape still, and a marked parameter is
// no selection.
#include <gtest/gtest.h>

#include <vector>

#include "document/record_mover.h"
#include "document/records.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"

namespace mdr {
namespace {

struct selection_case {
    const char* what;
    void (*mark)();
    bool shape7, shape8, no_such_shape;
};

const selection_case cases[] = {
    {"nothing marked", [] {}, true, true, true},
    {"a marked parameter is no selection", [] { marked_para_.push_back({21}); }, true, true, true},
    {"only an Object", [] { mark_object(7); }, false, false, false},
    {"only a Link", [] { mark_link(7, 8); }, false, false, false},
    {"Shape 7", [] { mark_shape(7); }, true, false, false},
    {"Shape 7 and an Object", [] { mark_shape(7); mark_object(8); }, true, false, false},
};

TEST(ShapeSelection, MarkedShapesOnlyOnceAnythingIsMarked) {
    for (const selection_case& c : cases) {
        clear_document_tables();
        clear_state_tables();
        s_.push_back({7, 26, 1, 0, 0, 0, 10, 10, 0});
        s_.push_back({8, 26, 1, 0, 0, 20, 30, 30, 20});
        c.mark();
        EXPECT_EQ((std::vector<bool>{is_shape_in_selection(7), is_shape_in_selection(8), is_shape_in_selection(999)}),
                  (std::vector<bool>{c.shape7, c.shape8, c.no_such_shape}))
            << c.what;
    }
    clear_state_tables();
    clear_document_tables();
}

}  // namespace
}  // namespace mdr

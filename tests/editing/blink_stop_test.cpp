// The blink highlight ends when an Object's display value is no longer a positive number;
// an Object without a display value keeps blinking.
#include <gtest/gtest.h>

#include "document/entities.h"
#include "document/records.h"
#include "editing/blink_stop.h"
#include "support/document_fixture.h"

namespace mdr {
namespace {

class BlinkStop : public testing_support::document_fixture {};

TEST_F(BlinkStop, EndsOnlyForValuesThatAreNotPositive) {
    struct row {
        const char* value;  // nullptr: no display value
        bool keeps;
    };
    const row cases[] = {{"3", true},   {"0.5\n", true}, {"0", false},  {"-2", false},
                         {"abc", false}, {"", false},     {nullptr, true}};
    for (const row& c : cases) {
        f_.clear();
        toggle_blink_.clear();
        if (c.value) f_.push_back({7, c.value});
        toggle_blink_.push_back({7});
        toggle_blink_.push_back({8});
        stop_blink_unless_positive(7);
        EXPECT_EQ(toggle_blink_.find(0, 7) != nullptr, c.keeps) << (c.value ? c.value : "(none)");
        EXPECT_NE(toggle_blink_.find(0, 8), nullptr);  // another Object's highlight stays
    }
}

}  // namespace
}  // namespace mdr

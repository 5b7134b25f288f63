// The Overview window's popup menu description.
#include "chrome/overview_popup.h"

namespace mdr {

namespace {

// depth, tag, caption
constexpr gui::menu_row overview_popup_[] = {
    {0, menu_tag::change_to_floating, "Change to Floating"},
    {0, menu_tag::change_to_docked, "Change to Docked"},
    {0, menu_tag::close_overview, "Close Overview"},
};
static_assert(std::size(overview_popup_) == 3);

}  // namespace

std::span<const gui::menu_row> overview_popup_rows() { return overview_popup_; }

}  // namespace mdr

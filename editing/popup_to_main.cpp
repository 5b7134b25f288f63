// The popup items that stand for main-menu commands: slideshow, marked Objects, marked
// Shapes and background popups.
#include "editing/popup_to_main.h"

namespace mdr {

// popup item, main-menu tag; the first row of an item counts.
const popup_to_main_row popup_to_main_[50] = {
    {11058, 11118}, {11059, 11074}, {11060, 11075}, {11061, 11120}, {11063, 11123},  // slideshow
    {11062, 11122}, {11064, 11124}, {11065, 11251},
    {10900, 11182}, {10901, 11183}, {10902, 11184}, {10903, 11185}, {10904, 11186},  // marked Objects
    {10905, 11187}, {10906, 11188}, {10907, 11189}, {10910, 11142}, {10911, 11143},
    {10912, 11144}, {10913, 11145}, {10914, 11146}, {10915, 11147}, {10917, 11149},
    {10918, 11150}, {10919, 11151}, {10908, 11174},
    {10889, 11142}, {10890, 11143}, {10891, 11144}, {10892, 11145}, {10893, 11146},  // marked Shapes
    {10894, 11147}, {10895, 11202}, {10896, 11203},
    {11039, 11116}, {11041, 11099}, {11042, 11130}, {11043, 11131}, {11044, 11132},  // background
    {11045, 11133}, {11046, 11134}, {11047, 11137}, {11049, 11135}, {11050, 11136},
    {11052, 11122}, {11053, 11123}, {11051, 11121}, {11054, 11124}, {11055, 11241},
    {11056, 11083},
};

std::optional<int> popup_item_main_tag(int popup_item) {
    for (const popup_to_main_row& r : popup_to_main_)
        if (r.popup_item == popup_item) return r.main_tag;
    return std::nullopt;
}

}  // namespace mdr

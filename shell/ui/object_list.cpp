// Object list box lines built from the Object table.
#include "shell/ui/object_list.h"

#include <algorithm>

#include "document/records.h"
#include "shell/util/strings.h"

namespace mdr {

// Builds one text line per Object from j_, and finds an Object's line again by formatting it anew
// and comparing whole texts. Both directions must therefore use format_object_list_item.
std::vector<object_list_item> enum_object_list_items() {
    std::vector<object_list_item> items;
    items.reserve(j_.size());
    for (const object_row& o : j_) items.push_back({format_object_list_item(o.id, o.ref), o.ref});
    return items;
}

int find_object_list_index(std::uint16_t ref, const std::vector<std::string>& items) {
    if (ref == 0) return 0;
    const object_row* o = j_.find(by_key, ref);
    if (!o) return 0;
    auto it = std::find(items.begin(), items.end(), format_object_list_item(o->id, ref));
    // 0 is also the first item's position, so it doesn't prove a match.
    return it == items.end() ? 0 : static_cast<int>(it - items.begin());
}

}  // namespace mdr

// Fuzz target: any bytes as a drag arriving from another instance. Reading either refuses
// them or gives a record that writes back to bytes reading the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "controls/drag_drop_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto p = mdr::read_dd_payload(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!p) return 0;
    const std::string written = mdr::write_dd_payload(*p);
    if (written.size() != mdr::dd_payload_size(*p)) std::abort();
    const auto again = mdr::read_dd_payload(written);
    if (!again || again->instance != p->instance || again->source != p->source || again->number != p->number ||
        again->text != p->text)
        std::abort();
    return 0;
}

// Fuzz target: any bytes as what another program sends the single-instance socket, cut where
// the first byte says. The frames read without fault, each message written again reads to
// the same fields, and a name taken to open is a full name on one line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "frame/single_instance.h"
#include "platform/dde/dde_channel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mdr;
    if (size == 0) return 0;
    const std::size_t piece = 1 + data[0] % 64;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    dde_frame_reader reader;
    std::vector<std::string> fields;
    while (!bytes.empty()) {
        const std::string_view now = bytes.substr(0, piece);
        bytes.remove_prefix(now.size());
        reader.feed(now);
        for (;;) {
            const dde_frame_reader::status s = reader.next(fields);
            if (s == dde_frame_reader::status::oversized) return 0;  // the connection ends here
            if (s == dde_frame_reader::status::more) break;
            if (fields.empty()) std::abort();
            dde_frame_reader again;
            again.feed(dde_frame(fields));
            std::vector<std::string> same;
            if (again.next(same) != dde_frame_reader::status::message || same != fields) std::abort();
            if (fields.size() > 1) {
                if (const std::optional<std::string> name = name_to_open(fields[1])) {
                    if (name->empty() || name->front() != '/') std::abort();
                    for (unsigned char c : *name)
                        if (c < ' ' || c == 0x7F) std::abort();
                }
                (void)is_command_line_switch(fields[1]);
            }
        }
        if (reader.pending() > dde_max_message + 4 + piece) std::abort();
    }
    return 0;
}

// Fuzz target: any bytes as a web server's answer, cut where the first byte says as a
// connection may bring them. Reading ends without fault; a whole answer's body is what was
// written, within the caps, and no header holds a line break or a blank around its name.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/http/response_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mdr::http;
    if (size == 0) return 0;
    const std::size_t piece = 1 + data[0] % 64;
    const char* p = reinterpret_cast<const char*>(data) + 1;
    const char* end = reinterpret_cast<const char*>(data) + size;
    response_reader reader;
    std::int64_t written = 0;
    const response_reader::body_writer write = [&](const char*, std::size_t n) {
        written += static_cast<std::int64_t>(n);
        return 0;
    };
    int error = 0;
    while (p < end && error == 0 && !reader.done()) {
        const char* stop = end - p > static_cast<std::ptrdiff_t>(piece) ? p + piece : end;
        error = reader.feed(p, stop, write);
        p = stop;
    }
    // An answer ended by a fault stays ended: nothing more is read.
    if (error != 0 && reader.feed(p, end, write) != error) std::abort();
    if (error == 0) error = reader.close();
    const response& r = reader.reply();
    if (r.body_size != written || r.body_size > max_body_bytes) std::abort();
    if (error != 0) return 0;
    if (r.status < 100 || r.status > 999) std::abort();
    for (const header& h : r.headers) {
        if (h.name.empty() || h.name.find_first_of(" \t\r\n:") != std::string::npos) std::abort();
        if (h.value.find_first_of("\r\n") != std::string::npos || h.value.find('\0') != std::string::npos) std::abort();
    }
    return 0;
}

// Reading one HTTP/1.x answer from its bytes as they arrive: the status line, the headers and
// a body framed by Content-Length, chunks or the connection's close. The reader touches no
// socket and no file: the body's bytes go to the writer its caller gives, so memory stays
// bounded whatever the size.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/http/http_client.h"

namespace mdr::http {

class response_reader {
public:
    // Takes body bytes; answers 0, or the error number that ends the answer.
    using body_writer = std::function<int(const char* data, std::size_t size)>;

    // Feeds the bytes that arrived. 0 while more is wanted and once the answer is whole
    // (done() then holds, and the bytes after it are not read); otherwise the error number
    // that ends the answer, after which nothing more is read.
    int feed(const char* p, const char* end, const body_writer& write);

    // The connection closed after the bytes fed: 0 when that completes the answer (it was
    // whole, or its body runs to the close), else the error number of what is missing.
    int close() const;

    bool done() const { return at_ == stage::done; }
    // True while the body is the rest of what the connection brings.
    bool reading_to_close() const { return at_ == stage::close_body; }
    // The status line and headers read so far; the body's size counts the bytes written.
    response& reply() { return reply_; }

private:
    enum class stage { status, headers, length_body, chunk_size, chunk_data, chunk_end, trailers, close_body, done };
    bool take_line(const char*& p, const char* end, std::size_t cap);
    int start_body();
    int header_line(std::string& line);
    int write_body(const char* data, std::size_t size, const body_writer& write);

    stage at_ = stage::status;
    std::string line_;            // the line being read
    std::size_t header_bytes_ = 0;
    std::int64_t remaining_ = 0;  // bytes left of a length body or a chunk
    int failed_ = 0;
    response reply_;
};

}  // namespace mdr::http

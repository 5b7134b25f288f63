// The ground of the single-instance channel: the user's private folder that holds one socket
// per service, and the framing of the messages that travel on those sockets.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdr {

// A message's body is at most this long; a longer announced length ends the connection.
constexpr std::size_t dde_max_message = 64 * 1024;

// How long a peer may stay silent (a client between messages, a server before answering).
constexpr int dde_wait_ms = 2000;

// The folder of this user's services: $XDG_RUNTIME_DIR/mindara2003 when XDG_RUNTIME_DIR is
// an absolute path, else mindara2003-<uid> in the temporary folder; made with mode 0700
// when missing. An existing one must be a folder (not a link) owned by this user; a mode
// open to others is tightened to 0700. None when it cannot be made or is refused; refusal
// then says why.
std::optional<std::string> dde_channel_folder(std::string* refusal = nullptr);

// True for a service name that can name a socket: 1 to 64 of A-Z a-z 0-9 . _ -, not
// starting with ".".
bool is_dde_service_name(std::string_view service);

// The socket of service in the channel folder; none for a bad name or no folder.
std::optional<std::string> dde_service_socket(std::string_view service);

// A message as it goes on the wire: the body's length in 4 bytes, most significant first,
// then the body, whose fields are separated by a zero byte. Fields that would make the body
// longer than dde_max_message give an empty text.
std::string dde_frame(const std::vector<std::string>& fields);

// Cuts the bytes of a connection into messages.
class dde_frame_reader {
public:
    enum class status { more, message, oversized };
    void feed(std::string_view bytes) { buffer_.append(bytes); }
    // The next whole message's fields; more when it has not all come yet, oversized when
    // its announced length is over dde_max_message (the connection is then not to be read on).
    status next(std::vector<std::string>& fields);
    // Bytes received and not yet taken as a message.
    std::size_t pending() const { return buffer_.size(); }

private:
    std::string buffer_;
};

}  // namespace mdr

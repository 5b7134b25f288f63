// The sealed form (Argon2id key, XChaCha20-Poly1305 with the header as associated data), the
// older 16-bit word form, and the conversion of one file into another.
#include "files/document_cipher.h"

#include <sodium.h>
#include <sys/stat.h>

#include <array>

#include "platform/error.h"
#include "platform/files/atomic_file.h"
#include "platform/files/whole_file.h"

namespace mdr {

namespace {

// Stored at offset 8 of the header, straight after the magic, and compared there when a document
// is opened. The readers use fixed offsets, so a changed header layout needs a new number here.
constexpr std::uint8_t sealed_version = 1;
constexpr std::string_view enciphered_document_suffix = ".encrypted.mdr";
constexpr std::size_t salt_size = crypto_pwhash_SALTBYTES;
constexpr std::size_t nonce_size = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t key_size = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
// The public header spells the salt and nonce sizes as plain 16 and 24 so that it need not include
// libsodium. This ties those literals to the library's constants: 8 + 1 + 8 + 8 + 16 + 24 = 65
// bytes, or the build stops.
static_assert(sealed_header_size == 8 + 1 + 8 + 8 + salt_size + nonce_size);

// sodium_init gives 0 on the first start, 1 when already started and -1 on failure, hence the test
// for >= 0. The static keeps the first answer, so a failure lasts for the rest of the process.
bool sodium_ready() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Least significant byte first whatever the host's byte order: 0x0102 is written as 02 01 and six
// zero bytes.
void put_u64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Inverse of put_u64, taking the highest byte first. It does not check bounds: the caller must
// make sure that at + 8 bytes exist. The cast to unsigned char keeps bytes from 0x80 up from being
// sign-extended into the result.
std::uint64_t get_u64(std::string_view in, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    return v;
}

const unsigned char* bytes_of(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The key wiped when it goes out of scope, whatever path leaves.
struct derived_key {
    std::array<unsigned char, key_size> bytes{};
    // sodium_memzero is used because a plain memset on an object about to die may be optimised
    // away.
    ~derived_key() { sodium_memzero(bytes.data(), bytes.size()); }
};

// The same password, salt, ops and mem must come in again to give the same key, which is why the
// last three travel in the header. False means the derivation failed, usually for lack of memory.
bool derive_key(derived_key& key, std::string_view password, const unsigned char* salt, std::uint64_t ops,
                std::uint64_t mem) {
    return crypto_pwhash(key.bytes.data(), key.bytes.size(), password.data(), password.size(), salt, ops,
                         static_cast<std::size_t>(mem), crypto_pwhash_ALG_ARGON2ID13) == 0;
}

// True when a file of that name exists and does not hold exactly bytes; a file that cannot
// be read counts as different.
bool holds_other_bytes(const std::string& name, std::string_view bytes) {
    struct stat st;
    if (::stat(name.c_str(), &st) != 0) return false;
    // A different size settles the matter without reading the file. Anything that is not a regular
    // file, such as a directory, counts as different.
    if (!S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) != bytes.size()) return true;
    try {
        std::string held = read_whole_file(name, bytes.size());
        const bool same = held == bytes;
        // The file compared may be a plain document, so this copy of it is wiped as well.
        sodium_memzero(held.data(), held.size());
        return !same;
    } catch (const numbered_error&) {
        return true;
    }
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Names

std::string counterpart_document_name(std::string_view name) {
    constexpr std::string_view sealed = enciphered_document_suffix;
    constexpr std::string_view plain = ".mdr";
    // The longer suffix must be tried first, since it also ends in ".mdr". In the other order
    // "x.encrypted.mdr" would become "x.encrypted.encrypted.mdr".
    if (name.ends_with(sealed)) return std::string(name.substr(0, name.size() - sealed.size())) + std::string(plain);
    if (name.ends_with(plain)) return std::string(name.substr(0, name.size() - plain.size())) + std::string(sealed);
    return {};
}

bool is_enciphered_document_name(std::string_view name) { return name.ends_with(enciphered_document_suffix); }

bool holds_document_marker(std::string_view text) { return text.find("p_(350,") != std::string_view::npos; }

// ---------------------------------------------------------------- [SECTION] The sealed form

bool is_sealed_document(std::string_view bytes) { return bytes.starts_with(sealed_magic); }

std::optional<std::string> seal_document(std::string_view plain, std::string_view password) {
    if (!sodium_ready()) return std::nullopt;
    // These limits are written into the header and read back from there on opening, so raising
    // them later leaves existing files readable.
    const std::uint64_t ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const std::uint64_t mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    std::string out(sealed_magic);
    out.push_back(static_cast<char>(sealed_version));
    put_u64(out, ops);
    put_u64(out, mem);
    std::array<unsigned char, salt_size> salt{};
    std::array<unsigned char, nonce_size> nonce{};
    randombytes_buf(salt.data(), salt.size());
    randombytes_buf(nonce.data(), nonce.size());
    out.append(reinterpret_cast<const char*>(salt.data()), salt.size());
    out.append(reinterpret_cast<const char*>(nonce.data()), nonce.size());

    derived_key key;
    if (!derive_key(key, password, salt.data(), ops, mem)) return std::nullopt;
    // The header is complete here and goes into the encryption as associated data. The resize may
    // move the buffer, so pointers into out are taken only after it. A 100-byte document gives 65
    // + 100 + 16 = 181 bytes.
    const std::size_t header = out.size();
    out.resize(header + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    unsigned long long sealed_size = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char*>(out.data() + header), &sealed_size,
                                               bytes_of(plain), plain.size(), bytes_of(out), header, nullptr,
                                               nonce.data(), key.bytes.data());
    out.resize(header + static_cast<std::size_t>(sealed_size));
    return out;
}

std::optional<std::string> open_sealed_document(std::string_view sealed, std::string_view password) {
    if (!sodium_ready()) return std::nullopt;
    // The shortest valid file is 65 + 16 = 81 bytes, an empty document. This check is what allows
    // the fixed offsets below and keeps the subtraction that sizes plain from wrapping.
    if (!is_sealed_document(sealed) || sealed.size() < sealed_header_size + crypto_aead_xchacha20poly1305_ietf_ABYTES)
        return std::nullopt;
    if (static_cast<std::uint8_t>(sealed[8]) != sealed_version) return std::nullopt;
    // Offsets follow the order of writing: magic 0-7, version 8, ops 9-16, mem 17-24, salt 25-40,
    // nonce 41-64, sealed body from 65.
    const std::uint64_t ops = get_u64(sealed, 9);
    const std::uint64_t mem = get_u64(sealed, 17);
    // Limits past the strongest the program would ever write can only come from a damaged
    // or hostile file, and would hold the program for minutes or take all memory.
    if (ops < crypto_pwhash_OPSLIMIT_MIN || ops > crypto_pwhash_OPSLIMIT_SENSITIVE) return std::nullopt;
    if (mem < crypto_pwhash_MEMLIMIT_MIN || mem > crypto_pwhash_MEMLIMIT_SENSITIVE) return std::nullopt;
    const unsigned char* salt = bytes_of(sealed) + 25;
    const unsigned char* nonce = salt + salt_size;

    derived_key key;
    if (!derive_key(key, password, salt, ops, mem)) return std::nullopt;
    const std::string_view body = sealed.substr(sealed_header_size);
    std::string plain(body.size() - crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
    unsigned long long plain_size = 0;
    // The tag is checked over body and header together, so a wrong password and an altered byte
    // give the same failure and cannot be told apart.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), &plain_size, nullptr,
                                                   bytes_of(body), body.size(), bytes_of(sealed), sealed_header_size,
                                                   nonce, key.bytes.data()) != 0)
        return std::nullopt;
    plain.resize(static_cast<std::size_t>(plain_size));
    return plain;
}

// ---------------------------------------------------------------- [SECTION] The older form

std::uint32_t derive_cipher_key(std::string_view password, std::uint32_t start) {
    // The cast makes codes above 127 add as positive numbers. Start 10 with "ab" gives 10 + 97 +
    // 98 = 205; an empty password gives start itself.
    for (char c : password) start += static_cast<unsigned char>(c);
    return start;
}

std::string transform_file_words(std::string bytes, std::uint32_t key) {
    const auto low = static_cast<unsigned char>(key & 0xFF);
    const auto high = static_cast<unsigned char>((key >> 8) & 0xFF);
    // Testing i + 1 rather than size() - 1 avoids wrapping on empty input. Of 5 bytes, i takes 0
    // and 2, and byte 4 is left alone.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ low);
        bytes[i + 1] = static_cast<char>(static_cast<unsigned char>(bytes[i + 1]) ^ high);
    }
    return bytes;
}

// ---------------------------------------------------------------- [SECTION] Files

cipher_outcome convert_document_file(const std::string& source, const std::string& destination,
                                     std::string_view password, std::uint32_t legacy_start,
                                     const std::function<bool()>& may_replace) {
    std::string bytes;
    struct stat opened {};
    try {
        bytes = read_whole_file(source, max_cipher_source, &opened);
    } catch (const numbered_error&) {
        return cipher_outcome::unreadable;
    }
    if (bytes.size() < 2) return cipher_outcome::unreadable;

    std::optional<std::string> result;
    cipher_outcome done = cipher_outcome::deciphered;
    // Content is tested before the name: a sealed file also carries the ".encrypted.mdr" name and
    // would otherwise be run through the older form's XOR.
    if (is_sealed_document(bytes)) {
        result = open_sealed_document(bytes, password);
        if (!result) return cipher_outcome::wrong_password;
    } else if (is_enciphered_document_name(source)) {
        result = transform_file_words(std::move(bytes), derive_cipher_key(password, legacy_start));
        // The older form has no authentication tag, so finding the marker is the only sign that
        // the password fitted.
        if (!holds_document_marker(*result)) {
            sodium_memzero(result->data(), result->size());
            return cipher_outcome::wrong_password;
        }
    } else {
        result = seal_document(bytes, password);
        // Wiped before result is tested, so the plain text is cleared on the failing path too.
        sodium_memzero(bytes.data(), bytes.size());
        if (!result) return cipher_outcome::not_written;
        done = cipher_outcome::enciphered;
    }
    // The destination may hold edits newer than the enciphered copy.
    if (done == cipher_outcome::deciphered && may_replace && holds_other_bytes(destination, *result) &&
        !may_replace()) {
        // Reached only after the password has proved right. A missing or identical destination
        // never causes the question, and without a callback the file is replaced unasked.
        sodium_memzero(result->data(), result->size());
        return cipher_outcome::kept;
    }
    try {
        atomic_file out(destination);
        out.write(*result);
        out.commit(S_IRUSR | S_IWUSR);
    } catch (const numbered_error&) {
        // Changing done also skips the chmod below, so a failed write leaves the source's
        // permissions as they were.
        done = cipher_outcome::not_written;
    }
    if (done == cipher_outcome::deciphered) sodium_memzero(result->data(), result->size());
    // The plain document stays beside its enciphered copy: no one else may read it either.
    if (done == cipher_outcome::enciphered) ::chmod(source.c_str(), opened.st_mode & 0700);
    return done;
}

void wipe_text(std::string& text) {
    // Must come before clear, which only sets the length to zero and would leave the characters in
    // the buffer.
    sodium_memzero(text.data(), text.size());
    text.clear();
}

}  // namespace mdr

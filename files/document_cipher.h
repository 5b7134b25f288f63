// Keeping a document enciphered under a password. The program writes one sealed form: a
// header, then the document sealed with a key derived from the password, so that a wrong
// password or a damaged file is found before anything is written. The 16-bit word form of
// older files is read, never written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Names

// The other name of a document pair: "x.encrypted.mdr" gives "x.mdr", "x.mdr" gives
// "x.encrypted.mdr", any other name the empty text. Compared exactly.
std::string counterpart_document_name(std::string_view name);

// True for a name of the enciphered kind, "*.encrypted.mdr". Compared exactly.
bool is_enciphered_document_name(std::string_view name);

// True when text holds the marker every document file starts its parameters with.
bool holds_document_marker(std::string_view text);

// ---------------------------------------------------------------- [SECTION] The sealed form

// The header ahead of the sealed bytes: magic, version, the key derivation's limits, salt and
// nonce. The whole header is bound to the sealed bytes, so no field can be changed unseen.
constexpr std::string_view sealed_magic{"MDRSEAL\x1a", 8};
constexpr std::size_t sealed_header_size = 8 + 1 + 8 + 8 + 16 + 24;

// True when bytes start with the sealed form's magic.
bool is_sealed_document(std::string_view bytes);

// plain sealed under password with a fresh salt and nonce. None only when the cipher library
// cannot start or the key cannot be derived (memory).
std::optional<std::string> seal_document(std::string_view plain, std::string_view password);

// The document inside sealed; none for a wrong password, a damaged or cut file, or limits in
// the header beyond what the program accepts.
std::optional<std::string> open_sealed_document(std::string_view sealed, std::string_view password);

// ---------------------------------------------------------------- [SECTION] The older form

// The older form's key: start plus the code of each password character; its low 16 bits
// take part.
std::uint32_t derive_cipher_key(std::string_view password, std::uint32_t start);

// Every whole little-endian 16-bit word of bytes XORed with the key's low 16 bits; an odd
// last byte stays. Its own inverse.
std::string transform_file_words(std::string bytes, std::uint32_t key);

// ---------------------------------------------------------------- [SECTION] Files

// The longest source taken.
constexpr std::size_t max_cipher_source = std::size_t{1} << 30;

enum class cipher_outcome {
    enciphered,
    deciphered,
    unreadable,          // the source cannot be read, is too large or holds no word
    wrong_password,      // or a damaged file: nothing is written
    not_written,         // the destination could not be written
    kept,                // may_replace declined: the existing destination stays
};

// Converts source into destination: a sealed source, or one named "*.encrypted.mdr" in the
// older form, is deciphered; any other is sealed. Nothing is written before the result has
// proved good; the destination is then replaced whole, readable by its owner only. A
// deciphered result bound for a destination that exists and holds other bytes (or cannot
// be read) is written only when may_replace (when given) answers true. An enciphered
// source loses its group and other permissions. legacy_start is the older form's start
// value. Shows no message.
cipher_outcome convert_document_file(const std::string& source, const std::string& destination,
                                     std::string_view password, std::uint32_t legacy_start,
                                     const std::function<bool()>& may_replace = {});

// Wipes a text that held a password.
void wipe_text(std::string& text);

}  // namespace mdr

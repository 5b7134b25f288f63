// Embedded pictures and picture files of Objects, and the default file-resolving hooks.
#include "document/pictures.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "document/compressed.h"
#include "document/hooks.h"
#include "document/object_shapes.h"
#include "document/points.h"
#include "document/records.h"
#include "shell/util/strings.h"

#ifndef MDR_SOURCE_DATA_DIR
#define MDR_SOURCE_DATA_DIR "data"
#endif

namespace mdr {

namespace {

bool is_regular_file(const std::string& path) {
    // The error_code overload turns a failed lookup into false instead of an exception; a folder
    // gives false too.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// True when the file name ends in ext (".wmf"), ignoring case. The name itself keeps its
// case: file systems here tell PHOTO.WMF from photo.wmf.
bool has_extension(std::string_view file_name, std::string_view ext) {
    // The size must be strictly greater: it keeps the substr start from wrapping below zero, and a
    // name that is nothing but ".wmf" does not count as having the extension.
    return file_name.size() > ext.size() &&
           equal_ignoring_ascii_case(file_name.substr(file_name.size() - ext.size()), ext);
}

std::optional<object_picture> embedded_metafile(std::uint16_t ref, std::string_view name) {
    // Ref 0 skips the attachment lookup, so the metafile loaders go straight on to the file name.
    if (ref == 0) return std::nullopt;
    std::optional<embedded_picture> pic = read_embedded_picture(ref, name);
    if (!pic) return std::nullopt;
    return object_picture{true, std::move(pic->bytes), {}, 0, 0, pic->a, pic->b};
}

std::optional<object_picture> metafile_from_file(const std::string& file_name, std::string_view ext) {
    // Tested before the hook is called, so a name with another extension is never resolved.
    if (!has_extension(file_name, ext)) return std::nullopt;
    std::optional<std::string> path = hooks::document.resolve_linked_file(file_name);
    if (!path) return std::nullopt;
    object_picture pic;
    pic.path = std::move(*path);
    return pic;
}

}  // namespace

// An empty MDR_DATA_DIR counts as unset. The join follows std::filesystem rules: a relative name
// is appended to the folder, while an absolute one replaces it.
std::string default_program_folder_file(const std::string& name) {
    const char* dir = std::getenv("MDR_DATA_DIR");
    std::filesystem::path folder = dir && *dir ? dir : MDR_SOURCE_DATA_DIR;
    return (folder / name).string();
}


std::optional<embedded_picture> read_embedded_picture(std::uint16_t ref, std::string_view name) {
    const std::uint64_t key = attachment_key(ref, attach::picture);
    // The key covers only the Object and the attachment kind, not the name, so rows with different
    // names can share it. The loop walks them all until one matches; finding a ".wmf" row when
    // ".emf" is asked for is not a hit.
    for (auto h = bin_.find_first(by_key, key); h != attachment_table::npos; h = bin_.next_same(by_key, h)) {
        const attachment_row& row = bin_[h];
        if (equal_ignoring_ascii_case(row.name, name)) return embedded_picture{expand_binary(row.data), row.a, row.b};
    }
    return std::nullopt;
}

void store_embedded_picture(std::uint16_t ref, std::string_view name, std::int32_t a, std::int32_t b,
                            std::span<const std::uint8_t> bytes) {
    // set_binary_record first erases by Object and kind whatever the name, so storing ".emf" also
    // drops a ".bmp" held before.
    set_binary_record({ref, attach::picture, std::string(name), a, b, compress_binary(bytes)});
}

std::optional<object_picture> load_object_bitmap(std::uint16_t ref, const std::string& file_name) {
    if (std::optional<embedded_picture> pic = read_embedded_picture(ref, bitmap_picture_name))
        return object_picture{true, std::move(pic->bytes), {}, 0, 0, 0, 0};
    object_picture pic;
    pic.path = resolve_picture_path(file_name);
    if (!is_regular_file(pic.path)) return std::nullopt;
    return pic;
}

std::optional<object_picture> load_object_wmf(std::uint16_t ref, const std::string& file_name) {
    // The embedded picture wins over the file. Corrupt embedded data raises out of this call, so
    // the file is not tried as a substitute.
    if (auto pic = embedded_metafile(ref, wmf_picture_name)) return pic;
    return metafile_from_file(file_name, ".wmf");
}

std::optional<object_picture> load_object_emf(std::uint16_t ref, const std::string& file_name) {
    if (auto pic = embedded_metafile(ref, emf_picture_name)) return pic;
    return metafile_from_file(file_name, ".emf");
}

std::optional<std::vector<std::string>> list_picture_files(int kind) {
    // A bad kind gives nullopt, which differs from the empty list returned when no Object
    // qualifies.
    if (kind < 1 || kind > 3) return std::nullopt;
    std::vector<std::string> list;
    for (const object_row& obj : j_) {
        if (obj.shape != object_shape::picture_file) continue;
        const attachment_row* row = bin_.find(by_key, attachment_key(obj.ref, attach::picture_file));
        if (!row) continue;
        // Resolved for every kind, though only kind 2 returns the path: the result also decides
        // whether the Object is listed.
        std::optional<std::string> path = hooks::document.resolve_linked_file(row->name);
        if (!path) continue;
        if (kind == 1) {
            list.push_back(row->name);
        } else if (kind == 2) {
            list.push_back(std::move(*path));
        } else {
            // For "art/logo.bmp" the slash is at 3 and the part from 4 on, "logo.bmp", is listed;
            // a name without a slash is listed whole.
            std::size_t slash = row->name.rfind('/');
            list.push_back(slash == std::string::npos ? row->name : row->name.substr(slash + 1));
        }
    }
    return list;
}

std::string resolve_picture_path(const std::string& name) {
    if (std::optional<std::string> path = hooks::document.resolve_linked_file(name)) return std::move(*path);
    // The existence of this file is not checked here; load_object_bitmap does that itself.
    return hooks::document.program_folder_file("hint.bmp");
}

}  // namespace mdr

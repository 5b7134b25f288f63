// The icon store: the standard icons with their categories, the user's icon files, and the
// pictures of both, decoded once and kept.
#include "render/icon_store.h"

#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <limits>
#include <map>
#include <system_error>
#include <vector>

#include "files/file_state.h"
#include "files/paths.h"
#include "platform/error.h"
#include "platform/files/folders.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/message_box.h"
#include "platform/pictkit/bmp.h"
#include "platform/pictkit/pictkit.h"
#include "render/picture_cache.h"
#include "shell/seams.h"
#include "shell/ui/error_reporter.h"

namespace mdr {

// Finds, decodes and keeps the pictures behind icon numbers, and manages the files of user icons.
// Two tables carry the shared state: icon_ has the rows of the listing, and user_bmp_ records
// which user numbers have a file and where. A number is resolved first as a standard row, then as
// a user file, then as a file beside the document, ending at icon 201 and finally a drawn square.
// Decoded pictures sit in two maps, one keyed by standard number and one by file path. Standard
// rows are added on first use and must go in before user rows, because an empty icon_ is what
// triggers them.
ordered_table<icon_row> icon_;
// Holds at most one row per number: the folder scan skips a number already present, and creating
// an icon erases the old row before adding the new one.
ordered_table<user_bmp_row> user_bmp_;

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- [SECTION] Standard icons

struct standard_icon_row {
    // Also the base name of the picture file, so 201 is read from icons/201.bmp.
    std::int32_t n;
    // Sum of icon_category bits: 17 is information 1 plus people 16, and 41 is 1 + 8 + 32. 0 puts
    // the icon in no category.
    std::uint16_t categories;
};

// Icon number, categories; in listing order. The picture of each is data/icons/<N>.bmp.
constexpr standard_icon_row standard_icons_[] = {
    {201, 17}, {202, 17}, {203, 33}, {204, 1}, {212, 1}, {216, 1}, {214, 1}, {223, 1},
    {225, 41}, {205, 33}, {206, 1}, {207, 1}, {208, 1}, {209, 1}, {210, 1}, {211, 1},
    {213, 1}, {230, 1}, {215, 1}, {217, 17}, {218, 1}, {219, 1}, {220, 1}, {221, 1},
    {222, 1}, {224, 33}, {229, 33}, {226, 3}, {227, 3}, {228, 1}, {251, 3}, {252, 3},
    {267, 3}, {253, 3}, {254, 3}, {258, 3}, {259, 3}, {274, 3}, {275, 3}, {276, 3},
    {255, 3}, {256, 3}, {265, 3}, {273, 3}, {260, 3}, {261, 3}, {262, 3}, {263, 3},
    {264, 3}, {266, 3}, {268, 3}, {269, 3}, {270, 3}, {271, 3}, {272, 3}, {301, 4},
    {302, 4}, {303, 4}, {304, 4}, {305, 4}, {306, 4}, {308, 4}, {309, 4}, {310, 4},
    {311, 4}, {314, 36}, {312, 4}, {313, 36}, {351, 9}, {353, 9}, {354, 8}, {355, 8},
    {356, 8}, {357, 9}, {358, 9}, {359, 9}, {360, 9}, {361, 9}, {363, 9}, {362, 9},
    {364, 9}, {401, 16}, {402, 16}, {418, 16}, {403, 16}, {404, 17}, {407, 16}, {408, 16},
    {415, 25}, {406, 16}, {416, 16}, {405, 17}, {419, 17}, {420, 17}, {421, 17}, {422, 17},
    {423, 17}, {409, 17}, {410, 17}, {411, 17}, {412, 17}, {413, 17}, {414, 17}, {417, 16},
    {901, 0}, {928, 0}, {918, 0}, {902, 0}, {903, 0}, {904, 0}, {905, 0}, {906, 0},
    {907, 3}, {929, 33}, {932, 33}, {908, 1}, {909, 1}, {910, 0}, {924, 1}, {911, 0},
    {912, 0}, {927, 0}, {913, 0}, {914, 1}, {926, 1}, {915, 5}, {925, 5}, {916, 1},
    {922, 0}, {917, 0}, {920, 0}, {923, 0}, {919, 9}, {921, 1}, {930, 0}, {931, 0},
};
// The header publishes the count as a constant, so adding or removing a table entry without
// changing it stops the build.
static_assert(std::size(standard_icons_) == standard_icon_count);

// With 136 entries the positions 0 to 135 give ids 11272 to 11407, below 11434 and 11467. A much
// longer table would run into those two and make ids ambiguous.
constexpr std::int32_t first_icon_resource = 11272;

// Icon 201 and 273 have the two resource ids others refer to; the rest are numbered in
// listing order from 11272, which stays below both.
std::int32_t resource_of(std::size_t position, std::int32_t n) {
    // The two special icons still use up their position: 201 stands at position 0, so 11272 is
    // assigned to no icon and 202 gets 11273.
    if (n == 201) return fallback_icon_resource;
    if (n == 273) return placeholder_icon_resource;
    return first_icon_resource + static_cast<std::int32_t>(position);
}

void add_standard_rows() {
    for (std::size_t k = 0; k < std::size(standard_icons_); ++k)
        icon_.push_back({standard_icons_[k].n, resource_of(k, standard_icons_[k].n), standard_icons_[k].categories});
}

// icon_ holds the standard rows from the first use on.
void ensure_standard_rows() {
    // Emptiness is the only test, so forgetting user icons must leave the standard rows in place,
    // and user rows must not be pushed into an empty table.
    if (icon_.empty()) add_standard_rows();
}

bool is_user_row(const icon_row& r) { return r.categories == icon_category::user_defined; }

// ---------------------------------------------------------------- [SECTION] Decoded pictures

// A grey square with a dark frame, for an installation that lacks even icon 201.
shared_picture grey_square() {
    // Built on the first call and shared afterwards; callers get a pointer to const, so none can
    // alter the common copy.
    static const shared_picture square = [] {
        pictkit::picture p;
        p.width = p.height = 28;
        p.pixels.assign(28 * 28, 0xFFC0C0C0u);
        for (int i = 0; i < 28; ++i) {
            // Top and bottom rows: the last row starts at index 27 * 28 = 756.
            p.pixels[static_cast<std::size_t>(i)] = p.pixels[static_cast<std::size_t>(27 * 28 + i)] = 0xFF808080u;
            // Left and right columns: row i starts at i * 28 and ends 27 pixels further on.
            p.pixels[static_cast<std::size_t>(i * 28)] = p.pixels[static_cast<std::size_t>(i * 28 + 27)] = 0xFF808080u;
        }
        return std::make_shared<const pictkit::picture>(std::move(p));
    }();
    return square;
}

// The standard pictures by icon number, decoded once per run (nullptr: unreadable). They are
// forgotten when the folders they come from change, as the program folder can be pointed
// elsewhere while the program runs.
std::map<std::int32_t, shared_picture>& standard_pictures() {
    static std::map<std::int32_t, shared_picture> pictures;
    static std::string folders;
    // The two folder names joined by a line break form one key, so a change in either is noticed.
    std::string now = user_data_folder().value_or("") + '\n' + installed_folder();
    // The check runs only when this function is called, so callers should fetch the map through it
    // each time rather than keep the reference.
    if (now != folders) {
        pictures.clear();
        folders = std::move(now);
    }
    return pictures;
}

shared_picture standard_picture(std::int32_t n) {
    auto& pictures = standard_pictures();
    // A stored nullptr counts as a hit, so an unreadable file is not tried again until the folders
    // change.
    if (auto it = pictures.find(n); it != pictures.end()) return it->second;
    shared_picture pic;
    try {
        pic = std::make_shared<const pictkit::picture>(
            pictkit::load_picture(program_folder_file("icons/" + std::to_string(n) + ".bmp", "")));
    } catch (const std::exception&) {
    }
    // Stores the result even when decoding threw and pic is still null.
    return pictures[n] = pic;
}

// A user icon file decoded with the size and time it had, so that a changed file is read again.
struct user_picture {
    // Size and time are compared together with the path; a difference in either makes the entry
    // stale.
    std::uintmax_t size = 0;
    fs::file_time_type time;
    shared_picture pic;
};

std::map<std::string, user_picture>& user_pictures() {
    static std::map<std::string, user_picture> pictures;
    return pictures;
}

}  // namespace

// The file is looked at on disk before the cache is consulted, so a file that has gone gives
// nullptr even if its picture is still kept.
shared_picture user_icon_file_picture(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return nullptr;
    const fs::file_time_type time = fs::last_write_time(path, ec);
    if (ec) return nullptr;
    auto& pictures = user_pictures();
    // A failed decode is kept as well, so a damaged file is retried only once its size or time
    // differs.
    if (auto it = pictures.find(path); it != pictures.end() && it->second.size == size && it->second.time == time)
        return it->second.pic;
    shared_picture pic;
    try {
        pic = std::make_shared<const pictkit::picture>(pictkit::load_picture(path, pictkit::format_code(".bmp")));
    } catch (const std::exception&) {
    }
    // Replaces any stale entry for the same path.
    pictures[path] = {size, time, pic};
    return pic;
}

namespace {

bool file_exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// N when name is "icon<N>.bmp" (letters in any case), N a plain decimal number.
std::optional<std::int32_t> user_icon_number(const std::string& name) {
    // "icon" and ".bmp" take 8 characters, so the shortest name with a digit has 9, such as
    // icon7.bmp.
    if (name.size() < 9) return std::nullopt;
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    std::string low;
    for (char c : name) low.push_back(lower(c));
    if (low.compare(0, 4, "icon") != 0 || low.compare(low.size() - 4, 4, ".bmp") != 0) return std::nullopt;
    const char* first = low.data() + 4;
    const char* last = low.data() + low.size() - 4;
    // from_chars would accept a minus sign, so the first character must be a digit; icon-5.bmp is
    // refused here.
    if (first == last || !std::isdigit(static_cast<unsigned char>(*first))) return std::nullopt;
    std::int32_t n = 0;
    const auto [end, err] = std::from_chars(first, last, n);
    // The number must fill the whole gap: icon1001a.bmp stops early at the "a", and a number too
    // large for 32 bits gives an error.
    if (err != std::errc{} || end != last) return std::nullopt;
    return n;
}

// Adds a user_bmp_ row for every listed user icon of folder that has none yet.
void scan_folder(const std::string& folder) {
    std::error_code ec;
    // The error_code forms do not throw on file system errors: a folder that cannot be opened
    // yields no entries, and an error while advancing ends the scan with the rows found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<std::int32_t> n = user_icon_number(name);
        if (!n || *n < first_user_icon || *n > last_listed_user_icon) continue;
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        // The first file found for a number keeps it, which is why the order in which folders are
        // scanned decides who wins.
        if (user_bmp_.find_first_if([&](const user_bmp_row& r) { return r.n == *n; }) != user_bmp_.npos) continue;
        user_bmp_.push_back({*n, it->path().string()});
    }
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Pictures

std::optional<icon_row> standard_icon(std::int32_t n) {
    ensure_standard_rows();
    if (n >= 1000) return std::nullopt;
    // User rows share this table while the browser is open, so they are filtered out here.
    const auto h = icon_.find_first_if([n](const icon_row& r) { return r.n == n && !is_user_row(r); });
    if (h == icon_.npos) return std::nullopt;
    return icon_[h];
}

shared_picture icon_resource_picture(std::int32_t resource) {
    ensure_standard_rows();
    // Runs the id calculation for each position until one matches; if that icon's picture is
    // unreadable, the search goes on and ends at the fallback.
    for (std::size_t k = 0; k < std::size(standard_icons_); ++k)
        if (resource_of(k, standard_icons_[k].n) == resource)
            if (shared_picture pic = standard_picture(standard_icons_[k].n)) return pic;
    if (shared_picture pic = standard_picture(201)) return pic;
    return grey_square();
}

shared_picture load_icon_picture(std::int32_t n) {
    if (const std::optional<icon_row> row = standard_icon(n)) return icon_resource_picture(row->resource);
    if (shared_picture pic = user_icon_file_picture(user_icon_path(n))) return pic;
    // The name is appended directly to the folder, with no separator added here.
    if (const std::optional<current_file> doc = current_file_name(); doc && !doc->folder.empty())
        if (shared_picture pic = file_picture(doc->folder + user_icon_name(n))) return pic;
    return icon_resource_picture(fallback_icon_resource);
}

void clear_icon_pictures() { user_pictures().clear(); }

// ---------------------------------------------------------------- [SECTION] User icons

std::string user_icon_name(std::int32_t n) { return "icon" + std::to_string(n) + ".bmp"; }

std::string user_icon_path(std::int32_t n) { return program_folder_file(user_icon_name(n), ""); }

void scan_user_icons() {
    ensure_standard_rows();
    // Clears the previous scan first, so calling this twice does not double the user rows.
    forget_user_icons();
    // The per-user folder first: its file wins over the program folder's of the same number.
    if (const std::optional<std::string> mine = user_data_folder()) scan_folder(*mine);
    scan_folder(installed_folder());
    // Adds all 128 numbers from 1001 to 1128 whether or not a file exists; user_bmp_ is what tells
    // them apart.
    for (std::int32_t n = first_user_icon; n <= last_listed_user_icon; ++n)
        icon_.push_back({n, placeholder_icon_resource, static_cast<std::uint16_t>(icon_category::user_defined)});
}

void forget_user_icons() {
    user_bmp_.clear();
    // Only rows whose categories equal exactly user_defined go; the standard rows and their order
    // stay.
    icon_.erase_if(is_user_row);
}

bool is_available_icon(std::int32_t n) {
    if (n < 1000) return true;
    return user_bmp_.find_first_if([n](const user_bmp_row& r) { return r.n == n; }) != user_bmp_.npos;
}

std::int32_t next_free_user_icon(std::int32_t from) {
    // Tests the disk, not user_bmp_, so files outside the listed range count too. The upper limit
    // stops the increment before it overflows.
    std::int32_t n = from;
    while (n < std::numeric_limits<std::int32_t>::max() && file_exists(user_icon_path(n))) ++n;
    return n;
}

shared_picture get_new_icon_bitmap(int source) {
    if (source != 1) return load_icon_picture(get_current_icon());
    std::optional<std::vector<std::uint8_t>> dib = gui::clipboard_dib();
    if (dib) {
        try {
            // read_dib throws for a bitmap it refuses, and control then drops to the same message
            // as an empty clipboard.
            return std::make_shared<const pictkit::picture>(pictkit::read_dib(*dib));
        } catch (const numbered_error&) {
            // A damaged or oversized bitmap counts as none.
        }
    }
    seams::user_output.error_box("First Copy a small bitmap to the Windows Clipboard", "Creating Icon");
    return nullptr;
}

bool create_user_icon(int source, std::int32_t n) {
    // The picture is obtained before any folder is touched, so a missing one leaves the disk
    // unchanged.
    const shared_picture pic = get_new_icon_bitmap(source);
    if (!pic) return false;
    const std::optional<std::string> folder = user_data_folder();
    const std::string name = user_icon_name(n);
    const std::string path = folder.value_or("") + name;
    if (!folder) {
        report_error("Saving %s", path, 0);
        return false;
    }
    try {
        make_private_folders(*folder);
    } catch (const numbered_error& e) {
        report_error("Saving %s", path, e.number());
        return false;
    }
    try {
        pictkit::save_picture(*pic, path);
    } catch (const numbered_error& e) {
        report_error("Saving %s", path, e.number());
        return false;
    }
    // The row changes only after the save succeeded. The decoded picture needs no clearing here,
    // as the size and time check guards it.
    user_bmp_.erase_if([n](const user_bmp_row& r) { return r.n == n; });
    user_bmp_.push_back({n, path});
    seams::user_output.information_box(insert_argument("%s created successfully", path), "Creating Icon");
    return true;
}

std::optional<std::pair<std::int32_t, std::string>> current_user_icon_file() {
    const std::int32_t n = get_current_icon();
    // A pair is returned even if no file exists at that path; only the number is tested.
    if (n > 1000) return std::pair{n, user_icon_path(n)};
    seams::user_output.error_box("Not a User Defined Icon", "Icon");
    return std::nullopt;
}

bool delete_current_user_icon() {
    const auto file = current_user_icon_file();
    if (!file) return false;
    const std::int32_t n = file->first;
    const std::string path = file->second;
    if (gui::message_box("Delete " + user_icon_name(n) + "?", "Delete Icon",
                         gui::box_icon::question, gui::box_buttons::yes_no) != gui::box_answer::yes)
        return false;
    user_bmp_.erase_if([n](const user_bmp_row& r) { return r.n == n; });
    std::error_code ec;
    // remove reports no error for a file that is already absent, so that case also ends in true.
    fs::remove(path, ec);
    if (ec) {
        // The system's error value is shifted by 7000 for the report, so 5 becomes 7005.
        report_error("Cannot delete %s", path, ec ? 7000 + ec.value() : 0);
        return false;
    }
    // Drops the decoded copy, which would otherwise stay in memory under a path that no longer has
    // a file.
    user_pictures().erase(path);
    return true;
}

}  // namespace mdr

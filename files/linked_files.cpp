// The three search orders for a file a document names, over Linux paths: an absolute name
// starts with "/", a relative one is read against the document's folder, and archive names
// never leave the archive folder.
#include "files/linked_files.h"

#include <sodium.h>
#include <stdlib.h>

#include <cstdlib>
#include <vector>

#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "files/web_hooks.h"
#include "files/workflow.h"
#include "shell/settings/settings.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "shell/util/strings.h"

namespace mdr {

namespace {

constexpr std::string_view web_scheme = "http://";

bool is_absolute(std::string_view name) { return !name.empty() && name.front() == '/'; }

bool is_address(std::string_view name) {
    return name.size() >= web_scheme.size() && equal_ignoring_ascii_case(name.substr(0, web_scheme.size()), web_scheme);
}

std::string_view address_of(std::string_view name) { return name.substr(web_scheme.size()); }

bool ends_with_document_ext(std::string_view name) {
    return name.size() >= 4 && equal_ignoring_ascii_case(name.substr(name.size() - 4), ".mdr");
}

std::string_view file_part(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

std::string with_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// True when every "/"-separated part of name is an ordinary file name: no "\", no NUL and
// no "." or ".." part. Only such names are turned into one archive file name or an address.
bool has_plain_parts(std::string_view name) {
    if (name.empty() || name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string slashes_to_blanks(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c == '/') c = ' ';
    return out;
}

// What the searches read of the open document; folder is empty without one.
struct search_context {
    std::string folder;
    encoded_path encoded;
};

search_context current_context() {
    search_context ctx;
    if (std::optional<current_file> cur = current_file_name(); cur && !cur->folder.empty()) {
        ctx.folder = cur->folder;
        ctx.encoded = document_encoded_path(file_part(cur->full_name));
    }
    return ctx;
}

// The document folder + encoded path + name with blanks for slashes: the archive-style
// candidate. None without a document or for a name that is no plain relative name.
std::optional<std::string> archive_style_candidate(const search_context& ctx, std::string_view name) {
    if (ctx.folder.empty() || !has_plain_parts(name)) return std::nullopt;
    return ctx.folder + ctx.encoded.blanks + slashes_to_blanks(name);
}

std::optional<std::string> first_existing(const std::vector<std::optional<std::string>>& candidates) {
    for (const std::optional<std::string>& c : candidates)
        if (c && is_existing_file(*c)) return c;
    return std::nullopt;
}

// Hands an address to the web subsystem when its parts are plain; mode says what its answer
// does (a linked file is only kept, a document to open is opened).
void fetch_address(std::string_view address, int mode) {
    if (has_plain_parts(address)) hooks::web.fetch_url(std::string(address), "", 1, mode);
}

// The archive's copy of an address, when it has one.
std::optional<std::string> archived_copy(std::string_view address) {
    if (std::optional<std::string> archived = archive_file_name(address))
        return with_slash(regi_get_str("URLlog")) + *archived;
    return std::nullopt;
}

// The local candidates of a name in their order of search; nothing is reported or fetched.
std::optional<std::string> existing_local(const search_context& ctx, const std::string& name, bool archive_style) {
    const bool relative = !is_absolute(name) && !is_address(name);
    std::vector<std::optional<std::string>> candidates;
    if (relative && !ctx.folder.empty()) candidates.push_back(ctx.folder + name);
    if (archive_style && relative) candidates.push_back(archive_style_candidate(ctx, name));
    if (!archive_style && is_absolute(name)) candidates.insert(candidates.begin(), name);
    if (archive_style && is_absolute(name)) candidates.push_back(name);
    if (relative) candidates.push_back(program_folder(name));
    return first_existing(candidates);
}

std::optional<std::string> search_local(const search_context& ctx, const std::string& name, bool archive_style,
                                        int mode) {
    if (std::optional<std::string> found = existing_local(ctx, name, archive_style)) return found;
    if (archive_style && is_address(name)) {
        // A file fetched for a link stays in the archive: taken from there, it is not
        // fetched again at every paint. A document is fetched anew, the archive rule serving it.
        if (mode == fetch_mode::linked_file)
            if (std::optional<std::string> copy = first_existing({archived_copy(address_of(name))})) return copy;
        fetch_address(address_of(name), mode);
        return std::nullopt;
    }
    report_file_error_once(name);
    return std::nullopt;
}

std::optional<std::string> search_fresh_download(const search_context& ctx, const std::string& name, int mode) {
    std::vector<std::optional<std::string>> candidates;
    const bool document_file = ends_with_document_ext(file_part(name)) && !ctx.folder.empty();
    if (document_file) {
        const std::string_view file = file_part(name);
        if (has_plain_parts(file)) candidates.push_back(ctx.folder + std::string(file));
    } else if (is_address(name)) {
        candidates.push_back(archived_copy(address_of(name)));
    } else {
        candidates.push_back(archive_style_candidate(ctx, name));
    }
    // A linked file fetched earlier lies in the archive under its address, whatever its kind.
    if (document_file && mode == fetch_mode::linked_file && is_address(name))
        candidates.push_back(archived_copy(address_of(name)));
    if (std::optional<std::string> found = first_existing(candidates)) return found;
    if (is_address(name))
        fetch_address(address_of(name), mode);
    else if (!is_absolute(name) && has_plain_parts(name) && !ctx.encoded.slashes.empty())
        fetch_address(ctx.encoded.slashes + name, mode);
    return std::nullopt;
}

std::optional<std::string> real_name(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return std::nullopt;
    std::string out(real);
    std::free(real);
    return out;
}

std::optional<std::string> search_with(const std::string& name, int search_mode, int mode) {
    const search_context ctx = current_context();
    if (search_mode == 3) return search_fresh_download(ctx, name, mode);
    return search_local(ctx, name, search_mode == 2, mode);
}

// The file name names; what the web brings for it does what mode says.
std::optional<std::string> resolve(const std::string& name, int mode) {
    if (name.empty()) {
        report_error("Filename is empty%s", "", 0);
        return std::nullopt;
    }
    if (name.starts_with("../")) {
        // Read against the document's folder: the process's current directory means nothing here.
        const search_context ctx = current_context();
        if (!ctx.folder.empty() && is_existing_file(ctx.folder + name)) return ctx.folder + name;
        report_file_error_once(name);
        return std::nullopt;
    }
    if (name.ends_with(untitled_document_name)) return name;
    const search_context ctx = current_context();
    const std::string archive = with_slash(regi_get_str("URLlog"));
    if (!is_address(name) && !ctx.folder.empty() && ctx.folder != archive)
        return search_with(name, get_para(para::search_folder_first) + 1 == 2 ? 2 : 1, mode);
    std::optional<current_file> cur = current_file_name();
    const bool fresh = cur && !ctx.folder.empty() && is_fresh_download(cur->full_name);
    return search_with(name, fresh ? 3 : 2, mode);
}

}  // namespace

std::optional<std::string> within_document_folder(const std::string& path) {
    const search_context ctx = current_context();
    if (ctx.folder.empty()) return std::nullopt;
    const std::optional<std::string> folder = real_name(ctx.folder);
    std::optional<std::string> file = real_name(path);
    if (!folder || !file) return std::nullopt;
    const std::string prefix = with_slash(*folder);
    if (file->size() <= prefix.size() || !file->starts_with(prefix)) return std::nullopt;
    return file;
}

std::string hashed_file_name(std::string_view text, std::string_view ext) {
    unsigned char digest[16];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       nullptr, 0);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out + std::string(ext);
}

std::optional<std::string> archive_file_name(std::string_view address) {
    if (!has_plain_parts(address)) return std::nullopt;
    std::string name = slashes_to_blanks(address);
    if (name.size() <= max_file_name_bytes) return name;
    // Too long for one name: a hash of the whole address keeps it apart from every other,
    // and a short extension of its last part keeps the kind of file it is.
    std::string_view ext;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && name.size() - dot <= 8 && name.find(' ', dot) == std::string::npos)
        ext = std::string_view(name).substr(dot);
    return hashed_file_name(address, ext);
}

encoded_path document_encoded_path(std::string_view file_name) {
    encoded_path out;
    const std::size_t last = file_name.rfind(' ');
    if (last == std::string_view::npos) return out;
    out.blanks = std::string(file_name.substr(0, last + 1));
    out.slashes = out.blanks;
    for (char& c : out.slashes)
        if (c == ' ') c = '/';
    return out;
}

std::optional<std::string> search_linked_file(const std::string& name, int mode) {
    return search_with(name, mode, fetch_mode::linked_file);
}

std::optional<std::string> resolve_linked_file(const std::string& name) { return resolve(name, fetch_mode::linked_file); }

std::optional<std::string> resolve_linked_document(const std::string& name) { return resolve(name, fetch_mode::workflow); }

std::optional<std::string> find_existing_linked_file(const std::string& name) {
    if (name.empty() || is_address(name)) return std::nullopt;
    const search_context ctx = current_context();
    if (name.starts_with("../")) {
        if (!ctx.folder.empty() && is_existing_file(ctx.folder + name)) return ctx.folder + name;
        return std::nullopt;
    }
    return existing_local(ctx, name, get_para(para::search_folder_first) + 1 == 2);
}

std::optional<std::string> resolve_document_name(const std::string& name) {
    if (is_absolute(name) || name.ends_with(untitled_document_name)) return name;
    return resolve_linked_document(name);
}

}  // namespace mdr

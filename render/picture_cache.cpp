// The picture cache: decoded pictures and metafile bytes by file (path, size, modification
// time) or by content, and their copies prepared at each device size, both least recently
// used out beyond their caps; and the failures to report once per file and document.
#include "render/picture_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <list>
#include <set>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "files/file_state.h"
#include "platform/error.h"
#include "platform/files/whole_file.h"
#include "platform/metafile/metafile_player.h"
#include "platform/pictkit/bmp.h"
#include "platform/pictkit/pictkit.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/strings.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Least recently used

// Values by key, the most recently used first; beyond cap bytes the least recently used go,
// though never the one just put.
template <class K, class V, class Hash = std::hash<K>>
class lru_cache {
public:
    V* find(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }
    V& put(const K& key, V value, std::size_t bytes) {
        erase(key);
        order_.push_front({key, std::move(value), bytes});
        index_[key] = order_.begin();
        total_ += bytes;
        while (total_ > picture_cache_cap && order_.size() > 1) {
            total_ -= order_.back().bytes;
            index_.erase(order_.back().key);
            order_.pop_back();
        }
        return order_.front().value;
    }
    void erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        total_ -= it->second->bytes;
        order_.erase(it->second);
        index_.erase(it);
    }
    // Drops every value for which dead(value) holds. O(n).
    template <class Pred>
    void erase_if(Pred&& dead) {
        for (auto it = order_.begin(); it != order_.end();) {
            if (!dead(it->value)) {
                ++it;
                continue;
            }
            total_ -= it->bytes;
            index_.erase(it->key);
            it = order_.erase(it);
        }
    }
    std::size_t size() const { return order_.size(); }
    void clear() {
        order_.clear();
        index_.clear();
        total_ = 0;
    }
    std::size_t bytes() const { return total_; }

private:
    struct node {
        K key;
        V value;
        std::size_t bytes;
    };
    std::list<node> order_;
    std::unordered_map<K, typename std::list<node>::iterator, Hash> index_;
    std::size_t total_ = 0;
};

// ---------------------------------------------------------------- [SECTION] Decoded pictures

using byte_vector = std::vector<std::uint8_t>;

// What a file or a content key gave the last time: its picture or bytes, or the error.
struct decoded_entry {
    std::uintmax_t size = 0;
    std::chrono::sys_time<std::chrono::nanoseconds> mtime{};
    shared_picture pic;
    std::shared_ptr<const byte_vector> bytes;
    int error = 0;
};

// A failed entry still takes a little room, so that a flood of them is bounded too.
constexpr std::size_t failed_entry_bytes = 256;

lru_cache<std::string, decoded_entry> decoded_;
std::size_t decodes_ = 0;

// Every picture handed out, so that draw_picture finds its prepared copies from a plain
// reference; dead ones are swept when the map doubles.
std::unordered_map<const pictkit::picture*, std::weak_ptr<const pictkit::picture>> known_;
std::size_t known_sweep_at_ = 1024;

void remember(const shared_picture& pic) {
    if (!pic) return;
    known_[pic.get()] = pic;
    if (known_.size() < known_sweep_at_) return;
    std::erase_if(known_, [](const auto& kv) { return kv.second.expired(); });
    known_sweep_at_ = std::max<std::size_t>(1024, 2 * known_.size());
}

std::size_t picture_bytes(const pictkit::picture& pic) { return pic.pixels.size() * sizeof(std::uint32_t); }

// ---------------------------------------------------------------- [SECTION] Failures

struct failure {
    std::string name;
    int number = 0;
};
std::vector<failure> pending_;
std::unordered_set<std::string> pending_names_;
std::set<std::string> reported_;  // document name, a newline, the report's first part
bool reporting_ = false;

void note(const std::string& name, int number) {
    if (pending_names_.insert(name).second) pending_.push_back({name, number});
}

struct file_stamp {
    std::uintmax_t size = 0;
    std::chrono::sys_time<std::chrono::nanoseconds> mtime{};
};

// One look at the file (a single system call): its size and modification time, to the
// nanosecond; none for what is not a regular file.
std::optional<file_stamp> stamp_of(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const auto since_epoch = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
    return file_stamp{static_cast<std::uintmax_t>(st.st_size), std::chrono::sys_time<std::chrono::nanoseconds>(since_epoch)};
}

// A paint looks at each file once: the stamp seen in this paint is taken again until the
// paint ends (report_picture_failures).
std::uint64_t generation_ = 0;
struct seen_stamp {
    std::uint64_t generation = 0;
    std::optional<file_stamp> stamp;
};
std::unordered_map<std::string, seen_stamp> seen_;

std::optional<file_stamp> stamp_this_paint(const std::string& path) {
    seen_stamp& s = seen_[path];
    if (s.generation != generation_ + 1) s = {generation_ + 1, stamp_of(path)};
    return s.stamp;
}

// Runs make(e), which fills the entry and returns the bytes it holds; a failure is kept in
// the entry and, when noted, noted under name. Returns what the entry takes.
template <class Make>
std::size_t fill_entry(decoded_entry& e, const std::string& name, Make&& make, bool noted = true) {
    std::size_t bytes = failed_entry_bytes;
    try {
        bytes += make(e);
    } catch (const numbered_error& err) {
        e.error = err.number();
    } catch (const std::bad_alloc&) {
        e.error = pictkit::picture_too_large_error;
    }
    if (e.error != 0 && noted) note(name, e.error);
    return bytes;
}

// The entry of a file under prefix + path, made again by load when the file changed; a
// file that cannot even be looked at is loaded anyway, so that the error says why.
template <class Load>
const decoded_entry& file_entry(std::string_view prefix, const std::string& path, Load&& load, bool noted = true) {
    const std::string key = std::string(prefix) + path;
    const std::optional<file_stamp> stamp = stamp_this_paint(path);
    if (stamp) {
        if (decoded_entry* e = decoded_.find(key); e && e->size == stamp->size && e->mtime == stamp->mtime) {
            if (e->error != 0 && noted) note(path, e->error);
            return *e;
        }
    }
    decoded_entry e;
    if (stamp) {
        e.size = stamp->size;
        e.mtime = stamp->mtime;
    }
    const std::size_t bytes = fill_entry(e, path, load, noted);
    if (!stamp) {
        static decoded_entry missing;
        missing = std::move(e);
        return missing;
    }
    return decoded_.put(key, std::move(e), bytes);
}

bool is_icon_file(std::string_view path) {
    return path.size() >= 4 && equal_ignoring_ascii_case(path.substr(path.size() - 4), ".ico");
}

// ---------------------------------------------------------------- [SECTION] Prepared copies

struct scaled_key {
    const pictkit::picture* pic = nullptr;
    int width = 0;  // 0 x 0: the picture at its own size
    int height = 0;
    friend bool operator==(const scaled_key&, const scaled_key&) = default;
};
struct scaled_key_hash {
    std::size_t operator()(const scaled_key& k) const {
        return std::hash<const void*>{}(k.pic) ^ (static_cast<std::size_t>(k.width) * 0x9E3779B97F4A7C15u) ^
               (static_cast<std::size_t>(k.height) << 20);
    }
};
struct scaled_entry {
    std::weak_ptr<const pictkit::picture> source;  // a new picture at the same address is another
    gui::prepared_image image;
    std::uint64_t zoom = 0;  // the zoom (scaled_zoom_) at which the copy was last drawn
};
lru_cache<scaled_key, scaled_entry, scaled_key_hash> scaled_;
// Counts the changes of the view's scale; each copy keeps the count at which it was last drawn.
std::uint64_t scaled_zoom_ = 0;
int scaled_scale_ = 0;

// A scaled copy is kept only up to this side and an eighth of the cap; larger ones (a
// picture zoomed far in) are stretched from the picture at its own size as they are drawn.
constexpr int max_scaled_side = 8192;

const gui::prepared_image* find_prepared(const shared_picture& pic, int width, int height) {
    scaled_entry* e = scaled_.find({pic.get(), width, height});
    if (!e) return nullptr;
    if (e->source.lock() != pic) {
        scaled_.erase({pic.get(), width, height});
        return nullptr;
    }
    e->zoom = scaled_zoom_;
    return &e->image;
}

// Copies of pictures that no longer exist are swept out when the cache has doubled since the
// last sweep, so that pictures made afresh for each drawing do not fill it with dead copies.
std::size_t scaled_sweep_at_ = 256;

void sweep_dead_copies() {
    if (scaled_.size() < scaled_sweep_at_) return;
    scaled_.erase_if([](const scaled_entry& e) { return e.source.expired(); });
    scaled_sweep_at_ = std::max<std::size_t>(256, 2 * scaled_.size());
}

const gui::prepared_image* prepared(const shared_picture& pic, int width, int height) {
    if (const gui::prepared_image* img = find_prepared(pic, width, height)) return img;
    sweep_dead_copies();
    if (width != 0 && (width == pic->width && height == pic->height)) return prepared(pic, 0, 0);
    if (width == 0) {
        gui::prepared_image img = gui::prepared_image::from_argb(pic->pixels, pic->width, pic->height);
        if (img.empty()) return nullptr;
        const std::size_t bytes = img.bytes();
        return &scaled_.put({pic.get(), 0, 0}, {pic, std::move(img), scaled_zoom_}, bytes).image;
    }
    const gui::prepared_image* whole = prepared(pic, 0, 0);
    if (!whole) return nullptr;
    const std::uint64_t bytes = std::uint64_t{4} * static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (width > max_scaled_side || height > max_scaled_side || bytes > picture_cache_cap / 8) return whole;
    // The copy is made from the whole picture before anything is put, which may push it out.
    gui::prepared_image img = whole->scaled(width, height);
    if (img.empty()) return nullptr;
    const std::size_t size = img.bytes();
    return &scaled_.put({pic.get(), width, height}, {pic, std::move(img), scaled_zoom_}, size).image;
}

}  // namespace

void note_picture_scale(int scale) {
    if (scale == scaled_scale_) return;
    scaled_scale_ = scale;
    const std::uint64_t left = scaled_zoom_++;
    scaled_.erase_if([left](const scaled_entry& e) { return e.zoom < left; });
}

// ---------------------------------------------------------------- [SECTION] Entry points

shared_picture file_picture(const std::string& path, bool note_failure) {
    const decoded_entry& e = file_entry("picture\n", path, [&](decoded_entry& out) -> std::size_t {
        ++decodes_;
        pictkit::picture pic =
            is_icon_file(path) ? pictkit::load_picture(path, pictkit::ico_format) : pictkit::load_picture(path);
        out.pic = std::make_shared<const pictkit::picture>(std::move(pic));
        return picture_bytes(*out.pic);
    }, note_failure);
    remember(e.pic);
    return e.pic;
}

std::shared_ptr<const std::vector<std::uint8_t>> file_bytes(const std::string& path, bool note_failure) {
    const decoded_entry& e = file_entry("file bytes\n", path, [&](decoded_entry& out) -> std::size_t {
        std::string text;
        try {
            text = read_whole_file(path, pictkit::max_picture_file_bytes);
        } catch (const numbered_error& err) {
            if (err.number() == file_error_base + EFBIG) pictkit::raise_picture_error(pictkit::picture_file_too_large_error);
            throw;
        }
        out.bytes = std::make_shared<const byte_vector>(text.begin(), text.end());
        return out.bytes->size();
    }, note_failure);
    return e.bytes;
}

bool picture_file_shows(const std::string& path) {
    const auto ends_in = [&path](std::string_view ext) {
        return path.size() > ext.size() && equal_ignoring_ascii_case(std::string_view(path).substr(path.size() - ext.size()), ext);
    };
    const bool wmf = ends_in(".wmf");
    if (wmf || ends_in(".emf")) {
        const std::shared_ptr<const byte_vector> bytes = file_bytes(path, false);
        if (!bytes) return false;
        return wmf ? metafile::wmf_info(*bytes).has_value() : metafile::emf_info(*bytes).has_value();
    }
    return file_picture(path, false) != nullptr;
}

namespace {

// The entry under a content key, made by make(entry) (which returns the bytes it holds)
// when there is none; a failure is kept like a picture, so that it is not tried again.
template <class Make>
const decoded_entry& content_entry(std::string_view prefix, std::uint64_t key, const std::string& name, Make&& make) {
    const std::string k = std::string(prefix) + std::to_string(key);
    if (decoded_entry* e = decoded_.find(k)) {
        if (e->error != 0) note(name, e->error);
        return *e;
    }
    decoded_entry e;
    const std::size_t size = fill_entry(e, name, make);
    return decoded_.put(k, std::move(e), size);
}

byte_vector produced(const std::function<std::optional<byte_vector>()>& bytes) {
    std::optional<byte_vector> out = bytes();
    if (!out) pictkit::raise_picture_error(pictkit::damaged_picture_error);
    return std::move(*out);
}

}  // namespace

shared_picture dib_picture_by_key(std::uint64_t key, const std::function<std::optional<byte_vector>()>& bytes,
                                  const std::string& name) {
    const decoded_entry& e = content_entry("dib\n", key, name, [&](decoded_entry& out) -> std::size_t {
        const byte_vector dib = produced(bytes);
        ++decodes_;
        out.pic = std::make_shared<const pictkit::picture>(pictkit::read_dib(dib));
        return picture_bytes(*out.pic);
    });
    remember(e.pic);
    return e.pic;
}

std::shared_ptr<const std::vector<std::uint8_t>> bytes_by_key(
    std::uint64_t key, const std::function<std::optional<std::vector<std::uint8_t>>()>& bytes,
    const std::string& name) {
    const decoded_entry& e = content_entry("bytes\n", key, name, [&](decoded_entry& out) -> std::size_t {
        out.bytes = std::make_shared<const byte_vector>(produced(bytes));
        return out.bytes->size();
    });
    return e.bytes;
}

shared_picture dib_picture(std::span<const std::uint8_t> dib, const std::string& name) {
    const std::string_view view(reinterpret_cast<const char*>(dib.data()), dib.size());
    const std::uint64_t key = std::hash<std::string_view>{}(view) ^ (std::uint64_t{dib.size()} << 1);
    return dib_picture_by_key(key, [&] { return std::optional<byte_vector>(byte_vector(dib.begin(), dib.end())); },
                              name);
}

void note_picture_failure(const std::string& name, int error_number) { note(name, error_number); }

void draw_picture(gui::draw_context& dc, const shared_picture& pic, int left, int top, int right, int bottom,
                  gui::blit_op op) {
    if (!pic || pic->width <= 0 || pic->height <= 0) return;
    remember(pic);
    const gui::point a = dc.to_device({left, top});
    const gui::point b = dc.to_device({right, bottom});
    const int width = std::abs(b.x - a.x);
    const int height = std::abs(b.y - a.y);
    if (width == 0 || height == 0) return;
    if (const gui::prepared_image* img = prepared(pic, width, height))
        dc.draw_prepared_image(left, top, right, bottom, *img, op);
}

void draw_picture(gui::draw_context& dc, const pictkit::picture& pic, int left, int top, int right, int bottom,
                  gui::blit_op op) {
    const auto it = known_.find(&pic);
    if (shared_picture shared = it != known_.end() ? it->second.lock() : nullptr; shared && shared.get() == &pic)
        return draw_picture(dc, shared, left, top, right, bottom, op);
    // A picture the cache never saw is converted for this drawing alone.
    const gui::prepared_image img = gui::prepared_image::from_argb(pic.pixels, pic.width, pic.height);
    if (!img.empty()) dc.draw_prepared_image(left, top, right, bottom, img, op);
}

std::uint64_t picture_paint_generation() { return generation_; }

void end_picture_paint() {
    ++generation_;
    if (seen_.size() > 4096) seen_.clear();
}

void report_picture_failures() {
    end_picture_paint();
    // A paint under the open box notes into the lists, which wait for the next report.
    if (reporting_) return;
    std::vector<error_report> now = take_held_reports();
    for (const failure& f : pending_) now.push_back({"Loading %s", f.name, f.number});
    pending_.clear();
    pending_names_.clear();
    const std::optional<current_file> doc = current_file_name();
    const std::string doc_name = doc ? doc->full_name : std::string{};
    std::erase_if(now, [&](const error_report& r) {
        return !reported_.insert(doc_name + "\n" + insert_argument(r.format, r.argument)).second;
    });
    if (now.empty()) return;
    reporting_ = true;
    report_errors(now);
    reporting_ = false;
}

void clear_picture_cache() {
    decoded_.clear();
    scaled_.clear();
    seen_.clear();
    ++generation_;  // and what was kept for the paint under way
    known_.clear();
    pending_.clear();
    pending_names_.clear();
    reported_.clear();
    (void)take_held_reports();
}

std::size_t picture_decode_count() { return decodes_; }
std::size_t scaled_picture_bytes() { return scaled_.bytes(); }

}  // namespace mdr

// The start's read ahead: one worker thread, its own tables, and the hand-over to the open.
#include "document/read_ahead.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "document/file_format.h"
#include "document/records.h"
#include "platform/error.h"

namespace mdr {

namespace {

// What the worker shares with the main thread: the rows only once `finished` is set under the
// lock, the progress figures and the stop request at any time.
struct read_ahead_state {
    std::string file;
    std::optional<document_tables> tables{std::in_place};
    std::atomic<std::uint64_t> done{0};
    std::atomic<std::uint64_t> total{0};
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable finished_cv;
    bool finished = false;
    bool read_whole = false;
    std::thread worker;

    // Also at the program's end, for a read ahead nobody took or dropped.
    ~read_ahead_state() {
        stop = true;
        if (worker.joinable()) worker.join();
    }
};

std::unique_ptr<read_ahead_state>& running() {
    static std::unique_ptr<read_ahead_state> state;
    return state;
}

void read_on_worker(read_ahead_state& s) {
    bool whole = false;
    try {
        read_table_file(s.file, s.tables->text_set(), nullptr, max_document_file_size,
                        [&s](std::uint64_t done, std::uint64_t total) {
                            s.done.store(done, std::memory_order_relaxed);
                            s.total.store(total, std::memory_order_relaxed);
                            return !s.stop.load(std::memory_order_relaxed);
                        });
        whole = true;
    } catch (...) {
        // Whatever failed, the open reads the file again itself and reports it there, on the
        // main thread, as it would have without the read ahead.
    }
    if (!whole) s.tables.reset();
    std::lock_guard<std::mutex> hold(s.lock);
    s.read_whole = whole;
    s.finished = true;
    s.finished_cv.notify_all();
}

}  // namespace

void start_read_ahead(const std::string& file) {
    drop_read_ahead();
    auto s = std::make_unique<read_ahead_state>();
    s->file = file;
    s->worker = std::thread(read_on_worker, std::ref(*s));
    running() = std::move(s);
}

bool take_read_ahead(const std::string& file, const read_progress& progress) {
    std::unique_ptr<read_ahead_state> s = std::move(running());
    // A read of another file stops as its state goes.
    if (!s || s->file != file) return false;
    bool go_on = true;
    {
        std::unique_lock<std::mutex> hold(s->lock);
        // A read that takes long shows its progress as the open's own read would.
        while (go_on && !s->finished_cv.wait_for(hold, std::chrono::milliseconds(50), [&] { return s->finished; })) {
            hold.unlock();
            go_on = !progress || progress(s->done.load(std::memory_order_relaxed), s->total.load(std::memory_order_relaxed));
            hold.lock();
        }
    }
    if (!go_on) throw numbered_error(read_cancelled);
    s->worker.join();
    if (!s->read_whole) return false;
    swap_document_tables(*s->tables);
    return true;
}

void drop_read_ahead() { running().reset(); }

}  // namespace mdr

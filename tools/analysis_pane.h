// The result pane the Analyzer's analyses write into, without any window: the dialog gives
// its editor and Stop button behind this interface, the tests an in-memory pane.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace mdr {

class analysis_pane {
public:
    virtual ~analysis_pane() = default;
    virtual void append(std::string_view text) = 0;
    // The whole text replaced (the progress display of a long scan).
    virtual void replace_text(std::string_view text) = 0;
    virtual void clear() = 0;
    // Lets pending window messages run; true once Stop has been pressed.
    virtual bool yield_stopped() = 0;
};

// A pane that only keeps its text; Stop counts as pressed from the stop_at-th yield on
// (0: never), so that a test can stop a scan part way.
class memory_pane : public analysis_pane {
public:
    explicit memory_pane(int stop_at = 0) : stop_at_(stop_at) {}
    void append(std::string_view text) override { text_ += text; }
    void replace_text(std::string_view text) override {
        text_ = text;
        ++replacements_;
    }
    void clear() override { text_.clear(); }
    bool yield_stopped() override {
        ++yields_;
        return stop_at_ > 0 && yields_ >= stop_at_;
    }
    const std::string& text() const { return text_; }
    int yields() const { return yields_; }
    int replacements() const { return replacements_; }

private:
    std::string text_;
    int stop_at_;
    int yields_ = 0;
    int replacements_ = 0;
};

// Output gathered and handed to the pane in large pieces, since an editor append costs a
// layout each time; flushed by flush() and when it goes out of scope.
class pane_writer {
public:
    explicit pane_writer(analysis_pane& pane) : pane_(pane) {}
    pane_writer(const pane_writer&) = delete;
    pane_writer& operator=(const pane_writer&) = delete;
    ~pane_writer() { flush(); }
    void append(std::string_view text) {
        buffer_ += text;
        if (buffer_.size() >= flush_bytes) flush();
    }
    void flush() {
        if (buffer_.empty()) return;
        pane_.append(buffer_);
        buffer_.clear();
    }

private:
    static constexpr std::size_t flush_bytes = 256 * 1024;
    analysis_pane& pane_;
    std::string buffer_;
};

// Whether it is time to yield: at most every 50 ms, the clock read only every 4096 bytes
// worked through.
class yield_timer {
public:
    bool due(std::size_t bytes = 1) {
        steps_ += bytes;
        if (steps_ < 4096) return false;
        steps_ = 0;
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < std::chrono::milliseconds(50)) return false;
        last_ = now;
        return true;
    }

private:
    std::size_t steps_ = 0;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace mdr

// Opening a document that memory cannot hold, in a program of its own whose allocator a test
// can make refuse large blocks: the open document stays, and the user reads one message.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "document/entities.h"
#include "platform/gui/message_box.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/ui/error_reporter.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"

namespace {

// Blocks larger than this are refused, as a process under a memory limit sees them refused.
std::atomic<std::size_t> largest_granted{std::numeric_limits<std::size_t>::max()};

// The replaced forms of operator new in this program all end here, so one limit covers them. A
// refusal is a null result, which allocate_or_throw turns into an exception and the nothrow forms
// hand on. The comparison is strict: a block of exactly the limit is still granted.
void* allocate(std::size_t n, std::size_t align = alignof(std::max_align_t)) {
    if (n > largest_granted.load(std::memory_order_relaxed)) return nullptr;
    // malloc(0) may return null, which would look like a refusal, while operator new has to return
    // a real pointer even for size 0.
    if (n == 0) n = 1;
    if (align <= alignof(std::max_align_t)) return std::malloc(n);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at 64 give (100 + 63) / 64 = 2, so 128 bytes.
    return std::aligned_alloc(align, (n + align - 1) / align * align);
}

void* allocate_or_throw(std::size_t n, std::size_t align = alignof(std::max_align_t)) {
    if (void* p = allocate(n, align)) return p;
    throw std::bad_alloc();
}

// The limit lasts as long as the object does, so it is also lifted when a failed ASSERT leaves the
// block. The destructor restores the maximum and not the previous limit, so two of these must not
// be nested.
class refuse_blocks_above {
public:
    explicit refuse_blocks_above(std::size_t bytes) { largest_granted = bytes; }
    ~refuse_blocks_above() { largest_granted = std::numeric_limits<std::size_t>::max(); }
    // Not copyable, because the end of a copy would lift the limit while the first one still
    // stands.
    refuse_blocks_above(const refuse_blocks_above&) = delete;
    refuse_blocks_above& operator=(const refuse_blocks_above&) = delete;
};

}  // namespace

// Every form of the allocation functions, so that none comes from the runtime beside these.
void* operator new(std::size_t n) { return allocate_or_throw(n); }
void* operator new[](std::size_t n) { return allocate_or_throw(n); }
void* operator new(std::size_t n, std::align_val_t a) { return allocate_or_throw(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocate_or_throw(n, static_cast<std::size_t>(a)); }
// The nothrow forms return the null of a refusal instead of throwing.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocate(n, static_cast<std::size_t>(a));
}
// free takes back blocks from malloc and from aligned_alloc alike, so the delete forms can ignore
// the size and the alignment they are given.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace mdr {
namespace {

namespace fs = std::filesystem;

class OutOfMemory : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"out-of-memory", {.settings = "settings", .user_data = "data"}};

    // Both documents have the same two Objects and differ only in the length of the second one's
    // Contents.
    std::string document(const std::string& name, std::size_t contents_bytes) const {
        const fs::path to = fs::path(folder.path()) / name;
        std::ofstream out(to, std::ios::binary);
        out << "p_(350,20310)\r\n";
        out << "j_(1,\"First\",1,0,0,3,0,161,15,8193,0,0,\"\")\r\n";
        out << "j_(2,\"Large\",1,300,0,3,0,161,15,8193,0,0,\"" << std::string(contents_bytes, 'x') << "\")\r\n";
        return to.string();
    }
};

TEST_F(OutOfMemory, ADocumentTooLargeForMemoryLeavesTheOpenOneWithOneMessage) {
    const std::string small = document("small.mdr", 10);
    // 4 MiB of Contents against a limit of 1 MiB, so they cannot be held in one block. Both files
    // are written before the limit starts, since building the text needs such a block too.
    const std::string large = document("large.mdr", 4u << 20);
    ASSERT_NE(start(small), no_window);
    settle();
    gui::clear_box_log();
    {
        const refuse_blocks_above limit(1u << 20);
        // The answer has to be waiting before the command, which asks for the file while it runs.
        gui::script_answer(gui::answer_path(large));
        give_command(menu_tag::open_file);
        settle();
    }
    // Settles once more with the limit lifted, so the messages are counted and the tables read
    // under normal memory.
    settle();
    std::vector<std::string> messages;
    for (const gui::box_record& b : gui::box_log())
        if (b.kind == gui::box_kind::message) messages.push_back(b.text);
    ASSERT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
    EXPECT_NE(messages[0].find("large.mdr"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("memory"), std::string::npos) << messages[0];
    ASSERT_EQ(j_.size(), 2u) << "the open document went";
    // Both documents have two Objects, so the count alone does not tell them apart; ten characters
    // show that the small one is still open.
    EXPECT_EQ(get_object(2)->contents, std::string(10, 'x'));
}

}  // namespace
}  // namespace mdr

// Mapping pages ahead of their first writes changes no byte, and a range that runs past the
// mapped memory is mapped as far as it goes, without a fault.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/heap_policy.h"

namespace mdr {
namespace {

TEST(PopulatePages, KeepsBytesAndStopsAtTheEndOfTheMapping) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* mapped = ::mmap(nullptr, 3 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* bytes = static_cast<unsigned char*>(mapped);
    // The third page goes, so that the range below ends in memory that is not mapped.
    ASSERT_EQ(::munmap(bytes + 2 * page, page), 0);
    std::memset(bytes + 10, 0xA5, page - 20);

    populate_pages(bytes + 10, 0);
    populate_pages(bytes + 10, 3 * page);

    for (std::size_t i = 0; i < 2 * page; ++i) {
        const unsigned char want = i >= 10 && i < page - 10 ? 0xA5 : 0;
        ASSERT_EQ(bytes[i], want) << "byte " << i;
    }
    bytes[2 * page - 1] = 1;  // the second page, mapped ahead, takes writes
    EXPECT_EQ(::munmap(bytes, 2 * page), 0);
}

}  // namespace
}  // namespace mdr

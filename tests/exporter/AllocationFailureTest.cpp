/* AllocationFailureTest.cpp - a writer whose i-th allocation fails: a shrunken cache or a clean refusal */
#include "ExportTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

/* This test program's allocations count down to a failure when armed. */
namespace {
long failAt = 0; /* 0: never */
long allocations = 0;
} // namespace

/* The replacements pair malloc with free themselves. */
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void *operator new(size_t size)
{
    if (failAt && ++allocations == failAt)
        throw std::bad_alloc();
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, size_t) noexcept { std::free(p); }

using namespace exporttest;

namespace {

/* The text a TVM slot points at. */
std::string slotText(const std::string &file, size_t slot)
{
    const auto *b = reinterpret_cast<const unsigned char *>(file.data()) + 118 + 4 * slot;
    const size_t offset = b[0] | b[1] << 8 | b[2] << 16 | size_t(b[3]) << 24;
    return file.c_str() + 118 + offset;
}

TEST(AllocationFailure, EveryFailedAllocationLeavesACorrectFileOrARefusal)
{
    const std::string whole = tvmHeader(4) + le32({16, 16, 21, 16}) + texts({"Same", "Other"});
    bool cacheGaveUp = false;
    bool refused = false;
    for (long i = 1;; ++i) {
        SCOPED_TRACE(i);
        /* Loaded afresh, so that the library's own bookkeeping allocates
           at the same points in every run. */
        loadRecords({{'M', 1, "Same"}, {'M', 2, "Same"}, {'M', 3, "Other"}, {'M', 4, "Same"}});
        Exporter e;
        const int fd = memfd_create("msgfile", 0);
        ASSERT_GE(fd, 0);
        allocations = 0;
        failAt = i;
        const int result = e.exp.TVM(fd, 4, 'M', "SERVER", 4, "5.0", "1.0");
        const bool failed = allocations >= i;
        failAt = 0;
        std::string file(static_cast<size_t>(lseek(fd, 0, SEEK_END)), '\0');
        ASSERT_EQ(pread(fd, file.data(), file.size(), 0), static_cast<ssize_t>(file.size()));
        close(fd);
        if (!failed) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(file, whole);
            break;
        }
        if (result == 0) {
            refused = true;
            EXPECT_STREQ(e.buf, "Error: Not enough memory to build the output file.\r\n");
            EXPECT_EQ(file, "");
            continue;
        }
        EXPECT_STREQ(e.buf, "");
        ASSERT_GT(file.size(), 118u + 16u);
        for (size_t slot = 0; slot < 4; ++slot)
            EXPECT_EQ(slotText(file, slot), slot == 2 ? "Other" : "Same");
        if (e.exp.cacheEnabled == 0) {
            cacheGaveUp = true;
            EXPECT_LT(e.exp.dupCount, 2);
        } else {
            EXPECT_EQ(file, whole);
            EXPECT_EQ(e.exp.dupCount, 2);
        }
    }
    EXPECT_TRUE(cacheGaveUp);
    EXPECT_TRUE(refused);
}

} // namespace

/* ThreadsTest.cpp - texts looked up from several threads at once are made once and handed out alike */
#include "MsgFileTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace msgfiletest;

namespace {

TEST(Threads, EveryThreadGetsTheSameTexts)
{
    std::vector<std::string> texts;
    // Every third text (i % 3 == 0) carries a reorder block and a number i / 2. The rest hold byte
    // 0x81 and the number i % 1000, so 1001 repeats the content of text 1.
    for (int i = 0; i < 4000; ++i)
        texts.push_back(i % 3 == 0 ? std::string("LDH!\x02\x02\x01", 7) + "%s von %s " + std::to_string(i / 2)
                                   : "Meldung \x81 " + std::to_string(i % 1000));
    std::string reason;
    FilePtr file = openBytes(buildFile(Kind::Tvm, texts), reason);
    ASSERT_TRUE(file) << reason;
    constexpr int Threads = 4;
    // Each thread writes only its own row of seen, so the rows need no lock. They are read only
    // after the joins.
    std::vector<std::vector<const char *>> seen(Threads, std::vector<const char *>(texts.size()));
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            for (size_t i = 0; i < texts.size(); ++i) {
                // Odd threads walk from the last message back, so threads meet on the same
                // messages from both ends while they are still being made.
                const size_t n = t % 2 ? texts.size() - 1 - i : i; /* half of them from the end */
                seen[t][n] = MsgFileText(file.get(), static_cast<int>(n));
            }
        });
    for (std::thread &th : threads)
        th.join();
    for (size_t n = 0; n < texts.size(); ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(seen[0][n], nullptr);
        // Every thread got the very same pointer, not just an equal text. So each text was
        // converted once and shared.
        for (int t = 1; t < Threads; ++t)
            ASSERT_EQ(seen[t][n], seen[0][n]);
    }
    // Byte 0x81 of the page reads as this UTF-8 character.
    EXPECT_STREQ(seen[0][1], "Meldung \xc3\xbc 1");
    // Text 3: 3 % 3 == 0 gives a block text with 3 / 2 = 1, handed out with its parameters
    // reordered.
    EXPECT_STREQ(seen[0][3], "%2$s von %1$s 1");
    // 1001 % 3 == 2 and 1001 % 1000 == 1, so its bytes equal text 1's and the library hands out
    // the same pointer.
    EXPECT_EQ(seen[0][1001], seen[0][1]); /* one text, made once */
}

} // namespace

/*
 * Checks that the XML platform, once a scoped XercesPlatform has brought it up, outlives that
 * object, and that parsers on eight threads can read one file side by side.
 */
#include "readers/CommonXML_Parser.h"
#include "readers/XercesPlatform.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(XercesPlatform, StaysUpForTheProcessOnceAReaderHadIt)
{
    {
        const XercesPlatform reference;
        ASSERT_TRUE(reference.ready());
    }
    // No reference is left, and the next reader still finds the platform up:
    // it does not pay for another start.
    EXPECT_NE(xercesc::XMLPlatformUtils::fgTransService, nullptr);
    const XercesPlatform next;
    EXPECT_TRUE(next.ready());
}

TEST(XercesPlatform, ReadersOnSeveralThreadsReadTheirDocumentsAtOnce)
{
    const std::string file = vaxlor::test::testDataFile("sdf3/h263decoder.xml").string();
    // One counter per thread, sized before any thread starts: each thread adds to its own element
    // only, so no lock is needed.
    std::vector<std::size_t> actors(8, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < actors.size(); ++t)
        threads.emplace_back([&file, &actors, t] {
            for (int round = 0; round < 20; ++round) {
                // A new parser each round makes construction and destruction overlap between
                // threads too, not only the parsing.
                CommonXML_Parser reader;
                reader.parse({file});
                std::vector<xercesc::DOMNode *> found;
                reader.getDOMNodes(found, reader.getRootDOMNode(0), "actor");
                actors[t] += found.size();
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    // Each of the 20 rounds must find 4 actors, so every thread ends at 80.
    EXPECT_EQ(actors, std::vector<std::size_t>(actors.size(), 20 * 4));
}

} // namespace

/*
 * Pins down how Place, PlaceCapacity and RelayStation store, compare and print their tokens.
 * Places are changed through setters that link the initial and current markings, while a relay
 * station exposes both counts as plain fields. Equality and printed form differ by type, so each
 * is checked with values that tell the fields apart.
 */
#include "model/Place.h"
#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

template <typename T>
std::string printed(const T &arc)
{
    std::ostringstream out;
    out << arc;
    return out.str();
}

TEST(Place, KeepsItsMarking)
{
    Place place;
    EXPECT_EQ(place.tokens(), 0u);
    EXPECT_EQ(place.initialTokens(), 0u);
    EXPECT_EQ(place.maxTokens(), 0u);
    EXPECT_TRUE(place.name.empty());

    place.setTokens(7);
    // Overwrites the 7 set before, so a caller that wants a different current marking must set it
    // after the initial one.
    place.setInitialTokens(3);
    EXPECT_EQ(place.initialTokens(), 3u);
    EXPECT_EQ(place.tokens(), 3u) << "setting the initial marking resets the current one";
    place.setTokens(5);
    EXPECT_EQ(place.initialTokens(), 3u);
    EXPECT_EQ(place.tokens(), 5u);

    place.tokensInc();
    EXPECT_EQ(place.tokens(), 6u);
    place.setTokens(0);
    // The count is unsigned, so a plain decrement at 0 would wrap to a huge value.
    place.tokensDec();
    EXPECT_EQ(place.tokens(), 0u) << "an empty place stays empty";
}

TEST(Place, ComparesMarkingsOnly)
{
    Place a, b;
    a.name = "a";
    b.name = "b";
    a.setMaxTokens(4);
    a.setInitialTokens(2);
    b.setInitialTokens(2);
    EXPECT_TRUE(a == b);
    // The initial markings are still 2 and 2; the current ones are now 2 and 1, which is enough to
    // differ.
    b.tokensDec();
    EXPECT_FALSE(a == b);
}

TEST(PlaceCapacity, ComparesCapacitiesToo)
{
    PlaceCapacity a, b;
    a.setInitialTokens(1);
    b.setInitialTokens(1);
    a.setCapacity(4);
    b.setCapacity(4);
    a.setOptimalCapacity(9);
    EXPECT_TRUE(a == b) << "optimal capacities are not compared";
    b.setCapacity(5);
    EXPECT_FALSE(a == b);
    // The comparison follows the static type: through Place references, the capacities 4 and 5 are
    // not looked at.
    const Place &asPlace = b;
    EXPECT_TRUE(asPlace == static_cast<const Place &>(a)) << "as places only the markings count";
    EXPECT_EQ(a.optimalCapacity(), 9u);
}

TEST(RelayStation, ClassifiesItsTokens)
{
    struct Case {
        unsigned int tokens;
        bool empty, half, full, error;
    };
    // A count of 3 belongs to none of the four classes, so a false isError does not imply that one
    // of the other three holds.
    const Case cases[] = {
        {0, true, false, false, false},
        {1, false, true, false, false},
        {2, false, false, true, false},
        {3, false, false, false, false},
        {4, false, false, false, true},
    };
    for (const auto &c : cases) {
        RelayStation station;
        station.tokens = c.tokens;
        EXPECT_EQ(station.isEmpty(), c.empty) << c.tokens;
        EXPECT_EQ(station.isHalf(), c.half) << c.tokens;
        EXPECT_EQ(station.isFull(), c.full) << c.tokens;
        EXPECT_EQ(station.isError(), c.error) << c.tokens;
    }
}

TEST(RelayStation, ComparesTokenCounts)
{
    RelayStation a, b;
    a.name = "x";
    a.tokens = b.tokens = 1;
    EXPECT_TRUE(a == b);
    // The current counts are still 1 and 1, so the initial counts must take part in the
    // comparison.
    b.initialTokens = 1;
    EXPECT_FALSE(a == b);
}

TEST(Arcs, PrintTheirMarkings)
{
    Place place;
    place.setInitialTokens(2);
    // Makes the two markings differ, so the output shows that the initial one is printed first.
    place.tokensDec();
    EXPECT_EQ(printed(place), "Place[2:1]");

    PlaceCapacity capacityPlace;
    capacityPlace.setInitialTokens(2);
    capacityPlace.tokensDec();
    capacityPlace.setCapacity(4);
    EXPECT_EQ(printed(capacityPlace), "PlaceCapacity[2:1:4]");

    RelayStation station;
    // Writing this field leaves tokens at 0, unlike setInitialTokens on a place.
    station.initialTokens = 1;
    EXPECT_EQ(printed(station), "RelayStation[1:0]");
}

} // namespace

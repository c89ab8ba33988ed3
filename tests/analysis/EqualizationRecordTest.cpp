#include "analysis/Equalization.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/PlaceCapacity.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

TEST(EqualizationRecord, StartsEmpty)
{
    const Equalization record;
    EXPECT_EQ(record.graphMG, nullptr);
    EXPECT_EQ(record.graphKMEG, nullptr);
    EXPECT_TRUE(record.adjList.empty());
    EXPECT_TRUE(record.circuits.empty());
    EXPECT_TRUE(record.addLatencies.empty());
    EXPECT_EQ(record.sccCount, 0u);
    EXPECT_EQ(record.lpModel, nullptr);
}

TEST(EqualizationRecord, ResetForgetsTheGraphButKeepsResults)
{
    GraphMG mg;
    GraphLID lid;
    PlaceCapacity place;
    Equalization record;
    record.graphMG = &mg;
    record.graphLID = &lid;
    record.adjList = {{1}, {0}};
    record.arcsPlaceCapacity = {&place};
    record.sccCount = 1;
    record.circuits = {{{0, 0}, {1, 1}}};
    record.criticalCircuits = record.circuits;
    record.sccNodeIndex = {0, 0};
    record.addLatencies = {0.5};

    record.resetGraphMode();
    EXPECT_EQ(record.graphMG, nullptr);
    EXPECT_EQ(record.graphLID, nullptr);
    EXPECT_TRUE(record.adjList.empty());
    EXPECT_TRUE(record.arcsPlaceCapacity.empty());
    EXPECT_EQ(record.sccCount, 0u);
    EXPECT_EQ(record.circuits.size(), 1u);
    EXPECT_EQ(record.criticalCircuits.size(), 1u);
    EXPECT_EQ(record.sccNodeIndex, (std::vector<int>{0, 0}));
    EXPECT_EQ(record.addLatencies, std::vector<double>{0.5});
    EXPECT_EQ(place.capacity(), 0u) << "the record never touches the arcs it lists";
}

/// Tells when it is deleted, to show who owns a record.
struct WatchedRecord : Equalization {
    explicit WatchedRecord(bool &deleted) : _deleted(deleted) {}
    ~WatchedRecord() override { _deleted = true; }
    bool &_deleted;
};

TEST(EqualizationRecord, IsDeletedWithTheGraphThatKeepsIt)
{
    const std::pair<const char *, std::function<std::unique_ptr<Equalizable>()>> kinds[] = {
        {"MG", [] { return std::make_unique<GraphMG>(); }},
        {"MG capacity", [] { return std::make_unique<GraphMGCapacity>(); }},
        {"LID", [] { return std::make_unique<GraphLID>(); }},
    };
    for (const auto &[what, make] : kinds) {
        SCOPED_TRACE(what);
        bool deleted = false;
        std::unique_ptr<Equalizable> graph = make();
        graph->lastEqualization = new WatchedRecord(deleted);
        graph.reset();
        EXPECT_TRUE(deleted);
    }
}

} // namespace

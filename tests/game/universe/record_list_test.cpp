#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/universe/id_index.h"
#include "game/universe/record_list.h"

namespace voidhaul::universe {
namespace {

struct Record {
    int id = 0;
    std::string name;
};

RecordList<Record> shared_list(int n) {
    RecordList<Record> list;
    for (int i = 0; i < n; ++i) list.push_back({i, "record " + std::to_string(i)});
    list.share();
    return list;
}

std::vector<int> ids(const RecordList<Record>& list) {
    std::vector<int> out;
    for (const Record& r : list) out.push_back(r.id);
    return out;
}

TEST(RecordList, CopiesShareRecordsUntilOneIsChanged) {
    const RecordList<Record> original = shared_list(4);
    RecordList<Record> copy = original;
    EXPECT_EQ(&std::as_const(copy)[2], &original[2]);  // read through const: the shared record

    copy[2].name = "changed";
    copy.push_back({9, "appended"});
    EXPECT_EQ(copy[2].name, "changed");
    EXPECT_EQ(original[2].name, "record 2");
    EXPECT_NE(&std::as_const(copy)[2], &original[2]);
    EXPECT_EQ(&std::as_const(copy)[1], &original[1]);
    EXPECT_EQ(ids(copy), (std::vector<int>{0, 1, 2, 3, 9}));
    EXPECT_EQ(ids(original), (std::vector<int>{0, 1, 2, 3}));

    // A copy of the copy keeps its change and shares the rest.
    RecordList<Record> second = copy;
    second[2].name += " again";
    EXPECT_EQ(copy[2].name, "changed");
    EXPECT_EQ(second[2].name, "changed again");
    EXPECT_EQ(second.back().id, 9);
}

TEST(RecordList, ARecordsOwnCopyStaysPutWhileOthersAreChanged) {
    RecordList<Record> list = shared_list(50);
    Record& first = list[3];
    for (std::size_t i = 0; i < 50; ++i) list[i].id += 100;
    EXPECT_EQ(&first, &list[3]);
    EXPECT_EQ(first.id, 103);
    EXPECT_EQ(std::as_const(list)[49].id, 149);
}

TEST(RecordList, ShareKeepsEveryRecordInOrder) {
    RecordList<Record> list = shared_list(3);
    list[1].name = "edited";
    list.push_back({3, "tail"});
    list.share();
    const RecordList<Record> copy = list;
    EXPECT_EQ(ids(copy), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(copy[1].name, "edited");
    EXPECT_EQ(&copy[3], &std::as_const(list)[3]);
}

TEST(RecordList, BoundsAndMoves) {
    RecordList<Record> list = shared_list(2);
    EXPECT_THROW((void)list.at(2), std::out_of_range);
    EXPECT_THROW((void)std::as_const(list).at(2), std::out_of_range);
    RecordList<Record> moved = std::move(list);
    EXPECT_EQ(moved.size(), 2u);
    EXPECT_TRUE(list.empty());  // NOLINT: the moved-from list is empty and usable
    list.push_back({7, ""});
    EXPECT_EQ(ids(list), (std::vector<int>{7}));
    const auto found = std::find_if(moved.begin(), moved.end(), [](const Record& r) { return r.id == 1; });
    EXPECT_EQ(found - moved.begin(), 1);
}

TEST(IdIndex, LooksUpInsertsAndCompares) {
    IdIndex index;
    EXPECT_TRUE(index.empty());
    EXPECT_TRUE(index.insert_or_assign(500, 3).second);
    EXPECT_TRUE(index.insert_or_assign(0, 0).second);
    EXPECT_FALSE(index.insert_or_assign(500, 4).second);  // replaces
    EXPECT_FALSE(index.emplace(0, 9).second);             // keeps
    EXPECT_TRUE(index.emplace(65535, 1).second);
    EXPECT_EQ(index.size(), 3u);
    EXPECT_EQ(index.at(500), 4u);
    EXPECT_EQ(index.at(0), 0u);
    EXPECT_EQ(index.find(65535)->second, 1u);
    EXPECT_EQ(index.find(499), index.end());
    EXPECT_EQ(index.count(1), 0u);
    EXPECT_THROW((void)index.at(1), std::out_of_range);

    std::vector<std::pair<std::uint16_t, std::uint64_t>> entries(index.begin(), index.end());
    EXPECT_EQ(entries, (std::vector<std::pair<std::uint16_t, std::uint64_t>>{{0, 0}, {500, 4}, {65535, 1}}));

    IdIndex other;
    other.insert_or_assign(500, 4);
    other.insert_or_assign(0, 0);
    EXPECT_FALSE(other == index);
    other.insert_or_assign(65535, 1);
    EXPECT_TRUE(other == index);
    IdIndex shorter;
    shorter.insert_or_assign(0, 0);
    IdIndex longer = shorter;
    longer.insert_or_assign(900, 2);
    EXPECT_FALSE(shorter == longer);
    EXPECT_FALSE(longer == shorter);
}

}  // namespace
}  // namespace voidhaul::universe

// Values read from a document live in the document's arena; these check that they still
// behave as plain values when the document is changed, when values move in and out of it,
// and when a value is assigned from inside itself. Run under the sanitizers, they also catch
// memory that is freed twice, used after the document went, or never freed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "util/json.h"
#include "util/json5.h"

namespace voidhaul::json {
namespace {

const std::string kLong = "a text long enough to need a block of its own";

// The same document through both readers: a value read by either must behave alike.
const struct {
    const char* name;
    std::function<std::optional<Value>(std::string_view)> read;
} kReaders[] = {
    {"json", [](std::string_view t) { return parse(t); }},
    {"json5", [](std::string_view t) { return json5::parse(t); }},
};

Value read(std::string_view text, const std::function<std::optional<Value>(std::string_view)>& reader) {
    auto v = reader(text);
    EXPECT_TRUE(v.has_value()) << text;
    return v ? std::move(*v) : Value{};
}

Value built_tree() {
    Value tree = Value::object();
    tree.set("name", Value::string(kLong));
    Value list = Value::array();
    list.items.push_back(Value::integer(1));
    list.items.push_back(Value::string(kLong + " again"));
    tree.set("list", list);
    return tree;
}

TEST(JsonStorage, TextsOfEveryLength) {
    for (std::size_t n : {0u, 1u, 5u, 6u, 7u, 8u, 40u}) {
        SCOPED_TRACE(n);
        const std::string s(n, 'x');
        Text t(s);
        EXPECT_EQ(t, s);
        EXPECT_EQ(t.size(), n);
        EXPECT_EQ(t.c_str()[n], '\0');
        t.append("yz");
        EXPECT_EQ(t, s + "yz");
        t.resize(n + 1);
        EXPECT_EQ(t, s + "y");
        EXPECT_EQ(t.c_str()[n + 1], '\0');
        t.append(t);  // from itself
        EXPECT_EQ(t, s + "y" + s + "y");
        t = std::string_view(t).substr(1);
        EXPECT_EQ(t.size(), 2 * n + 1);
        t.clear();
        EXPECT_TRUE(t.empty());
        EXPECT_EQ(std::string(t.c_str()), "");
    }
    Text a("abc");
    const std::string as_string = a;
    EXPECT_EQ(as_string, "abc");
    EXPECT_LT(a, Text("abd"));
    EXPECT_NE(a, "ab");
}

// Every change of a read document, through both readers, in place.
TEST(JsonStorage, DocumentsChangeInPlace) {
    const std::string text =
        R"({"name": "short", "desc": "a description of some length", "n": 12, "list": [1, "two", [3]],)"
        R"( "obj": {"k": true}, "empty": [], "none": {}})";
    for (const auto& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        Value doc = read(text, reader.read);
        ASSERT_EQ(doc.kind, Value::Kind::Object);
        doc.set("name", Value::string(kLong));                   // short text to long
        doc.set("desc", Value::string("tiny"));                  // long text to short
        doc.set("added", Value::integer(7));                     // the object grows
        Value& list = doc.members[3].second;
        list.items.push_back(Value::string(kLong));              // the array grows
        list.items[1].text.append(" and more, enough to grow");  // a text grows
        list.items[2].items.insert(list.items[2].items.begin(), Value::boolean(false));
        list.items.erase(list.items.begin());
        doc.members[5].second.items.push_back(built_tree());  // an empty list gets a block
        doc.members[6].second.set("deep", built_tree());
        doc.members[4].second.members.clear();
        doc.members[2].second = Value::string("was a number");
        const std::string want = serialize(doc);
        EXPECT_NE(want.find(kLong), std::string::npos);
        EXPECT_NE(want.find("\"two and more, enough to grow\""), std::string::npos);
        EXPECT_NE(want.find("\"added\": 7"), std::string::npos);
        EXPECT_NE(want.find("\"was a number\""), std::string::npos);
        const auto back = parse(want);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, doc);
        EXPECT_EQ(doc.members[3].second.items.size(), 3u);
        EXPECT_EQ(*doc.members[3].second.items[0].as_string(), "two and more, enough to grow");
        EXPECT_TRUE(doc.members[4].second.members.empty());
    }
}

TEST(JsonStorage, ValuesOutliveTheirDocument) {
    for (const auto& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        Value moved;
        Value copied;
        Value whole;
        {
            auto doc = reader.read(R"({"a": [")" + kLong + R"(", {"b": "x"}], "c": ")" + kLong + R"("})");
            ASSERT_TRUE(doc.has_value());
            copied = doc->members[0].second;
            moved = std::move(doc->members[0].second);
            EXPECT_TRUE(doc->members[0].second.items.empty());  // emptied by the move
            EXPECT_EQ(doc->members[0].second.kind, Value::Kind::Array);
            whole = std::move(*doc);
        }
        EXPECT_EQ(moved, copied);
        ASSERT_EQ(moved.items.size(), 2u);
        EXPECT_EQ(*moved.items[0].as_string(), kLong);
        EXPECT_EQ(*moved.items[1].find("b")->as_string(), "x");
        // The top value took the document with it.
        EXPECT_EQ(*whole.find("c")->as_string(), kLong);
        whole.members.push_back(Member("d", std::move(moved)));
        EXPECT_EQ(*whole.find("d")->items[0].as_string(), kLong);
        EXPECT_TRUE(moved.items.empty());
    }
}

TEST(JsonStorage, ValuesEnterDocuments) {
    for (const auto& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        Value doc = read("[1]", reader.read);
        const Value tree = built_tree();
        doc.items.push_back(tree);
        Value moving = built_tree();
        doc.items.push_back(std::move(moving));
        EXPECT_TRUE(moving.members.empty());
        doc.items.emplace_back(Value::string(kLong));
        doc.items.push_back(doc.items[1]);  // one of its own items
        ASSERT_EQ(doc.items.size(), 5u);
        EXPECT_EQ(doc.items[1], tree);
        EXPECT_EQ(doc.items[2], tree);
        EXPECT_EQ(doc.items[4], tree);
        EXPECT_EQ(*doc.items[3].as_string(), kLong);
        // Another document's values, then that document gone.
        {
            const Value other = read(R"({"x": [")" + kLong + R"("]})", reader.read);
            doc.items[0] = other;
            doc.items.resize(7);
            doc.items[6] = other.members[0].second;
        }
        EXPECT_EQ(*doc.items[0].find("x")->items[0].as_string(), kLong);
        EXPECT_EQ(doc.items[5].kind, Value::Kind::Null);
        EXPECT_EQ(*doc.items[6].items[0].as_string(), kLong);
    }
}

// The source of an assignment may lie inside the value assigned to.
TEST(JsonStorage, AssignFromInsideItself) {
    const std::string text = R"([[")" + kLong + R"(", [2]], {"k": ")" + kLong + R"("}])";
    for (const auto& reader : kReaders) {
        for (const bool built : {false, true}) {
            SCOPED_TRACE(std::string(reader.name) + (built ? " copied to the heap" : " as read"));
            const Value original = read(text, reader.read);
            const auto fresh = [&] { return built ? Value(original) : read(text, reader.read); };

            Value v = fresh();
            v = std::move(v.items[0]);
            EXPECT_EQ(v, original.items[0]);
            v = fresh();
            v = v.items[1];
            EXPECT_EQ(v, original.items[1]);
            v = fresh();
            v.items = v.items[0].items;
            EXPECT_EQ(v.items, original.items[0].items);
            v = fresh();
            v.items = std::move(v.items[0].items[1].items);
            ASSERT_EQ(v.items.size(), 1u);
            EXPECT_EQ(v.items[0].text, "2");
            v = fresh();
            v.items[1].members[0].second.text = v.items[0].items[0].text;
            EXPECT_EQ(*v.items[1].find("k")->as_string(), kLong);
            const Value& same = v;
            v = same;
            EXPECT_EQ(v.items.size(), 2u);
        }
    }
}

TEST(JsonStorage, TopValueReplaced) {
    for (const auto& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        auto doc = reader.read(R"({"a": ")" + kLong + R"("})");
        ASSERT_TRUE(doc.has_value());
        *doc = Value::string(kLong + "!");
        EXPECT_EQ(*doc->as_string(), kLong + "!");
        auto str = reader.read(R"(")" + kLong + R"(")");
        ASSERT_TRUE(str.has_value());
        str->text = "short";
        EXPECT_EQ(str->text, "short");
        str->text.append(kLong);
        EXPECT_EQ(str->text, "short" + kLong);
        auto list = reader.read("[1, 2, 3]");
        ASSERT_TRUE(list.has_value());
        list->items = std::move(doc->items);
        EXPECT_TRUE(list->items.empty());
        list->items.push_back(Value::integer(4));
        EXPECT_EQ(serialize(*list), "[\n  4\n]\n");
    }
}

TEST(JsonStorage, SortAndSwapInsideADocument) {
    for (const auto& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        Value doc = read(R"({"c": [")" + kLong + R"("], "a": 1, "b": "two"})", reader.read);
        std::sort(doc.members.begin(), doc.members.end(),
                  [](const Member& x, const Member& y) { return x.first < y.first; });
        ASSERT_EQ(doc.members.size(), 3u);
        EXPECT_EQ(doc.members[0].first, "a");
        EXPECT_EQ(doc.members[1].first, "b");
        EXPECT_EQ(doc.members[2].first, "c");
        EXPECT_EQ(*doc.members[2].second.items[0].as_string(), kLong);
        std::swap(doc.members[0].second, doc.members[2].second);
        EXPECT_EQ(*doc.find("a")->items[0].as_string(), kLong);
        EXPECT_EQ(doc.find("c")->text, "1");
    }
}

// A document larger than one chunk, with lists large enough for blocks of their own; values
// deep inside such a block grow in the document too.
TEST(JsonStorage, LargeDocuments) {
    std::string text = "[";
    for (int i = 0; i < 6000; ++i) text += R"({"id": "item number )" + std::to_string(i) + R"(", "v": [1, 2]},)";
    text.back() = ']';
    for (const auto& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        Value doc = read(text, reader.read);
        ASSERT_EQ(doc.items.size(), 6000u);
        Value& last = doc.items.back();
        last.set("note", Value::string(kLong));
        last.members[1].second.items.resize(300);
        EXPECT_EQ(*doc.items[5999].find("note")->as_string(), kLong);
        EXPECT_EQ(*doc.items[3000].find("id")->as_string(), "item number 3000");
        const auto back = parse(serialize(doc));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, doc);
    }
}

// Documents read, changed and freed on several threads at once.
TEST(JsonStorage, DocumentsOnSeveralThreads) {
    std::string text = "{";
    for (int i = 0; i < 400; ++i) text += "\"k" + std::to_string(i) + "\": \"" + kLong + "\",";
    text.back() = '}';
    std::vector<std::thread> threads;
    std::vector<int> good(4, 0);
    for (std::size_t t = 0; t < good.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                auto doc = round % 2 == 0 ? parse(text) : json5::parse(text);
                if (!doc) continue;
                doc->set("k399", Value::string(kLong + kLong));
                for (int i = 0; i < 50; ++i) doc->members[0].second.text.append(kLong);
                if (doc->members.size() == 400 && *doc->find("k399")->as_string() == kLong + kLong) ++good[t];
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (const int g : good) EXPECT_EQ(g, 20);
}

}  // namespace
}  // namespace voidhaul::json

#include "formats/texts/pfc_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voidhaul::pfc {
namespace {

const std::array<std::string, 5> kExtras = {"one", "two", "three", "four", "five"};

std::string sub(const std::string& text) { return substitute_tokens(text, "Rick", "Ace", "Harbor", kExtras); }

TEST(PfcText, SubstitutesTheKnownTokens) {
    const struct {
        const char* in;
        const char* out;
    } kCases[] = {
        {"$NM, $BN", "Rick, Harbor"},
        {"Hi $CS!", "Hi Ace!"},
        {"$U1$U2$U3$U4$U5", "onetwothreefourfive"},
        {"$U6 $U0 $XX", "$U6 $U0 $XX"},
        {"$NMX", "RickX"},
        {"$$NM", "$Rick"},
        {"cost $", "cost $"},
        {"cost $N", "cost $N"},
        {"$NM", "Rick"},
        {"$nm", "$nm"},
        {"", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(sub(c.in), c.out);
    }
}

TEST(PfcText, ReplacementValuesAreNotScannedAgain) {
    EXPECT_EQ(substitute_tokens("$NM and $CS", "$CS", "$NM", "", kExtras), "$CS and $NM");
}

TEST(PfcText, WrapsIntoTextBoxLines) {
    const std::string a35(35, 'a');
    const struct {
        const char* name;
        std::string in;
        std::vector<std::string> lines;
    } kCases[] = {
        {"empty", "", {}},
        {"short", "Hello", {"Hello"}},
        {"exactly 35", a35, {a35}},
        {"36th is a space", a35 + " ", {a35}},
        {"space after a full line", a35 + " tail", {a35, "tail"}},
        {"40 without space", std::string(40, 'x'), {std::string(35, 'x'), std::string(5, 'x')}},
        {"last space within the line",
         "The quick brown fox jumps over the lazy dog again",
         {"The quick brown fox jumps over the", "lazy dog again"}},
        {"two spaces at the break", std::string(34, 'b') + "  c", {std::string(34, 'b') + " ", "c"}},
        {"three lines",
         "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo",
         {"aaaa bbbb cccc dddd eeee ffff gggg", "hhhh iiii jjjj kkkk llll mmmm nnnn", "oooo"}},
        {"leading space is not a break", " " + std::string(40, 'z'), {" " + std::string(34, 'z'), std::string(6, 'z')}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrap_text_box(c.in), c.lines);
    }
}

TEST(PfcText, TokenCensusListsDistinctTokensInOrder) {
    Conversation conv;
    Record a;
    a.text = "Hi $NM, welcome to $BN12.";
    Record b;
    b.op = Op::marker;
    Record c;
    c.text = "$NM again, $U1 $CS $AB9x $ab $A";
    conv.records = {a, b, c};
    EXPECT_EQ(caption_tokens(conv), (std::vector<std::string>{"$NM", "$BN12", "$CS", "$AB9"}));
}

TEST(PfcText, TokenCensusScansOverlappingCandidates) {
    Conversation conv;
    Record r;
    r.text = "$$AB$CD";
    conv.records = {r};
    EXPECT_EQ(caption_tokens(conv), (std::vector<std::string>{"$AB", "$CD"}));
}

}  // namespace
}  // namespace voidhaul::pfc

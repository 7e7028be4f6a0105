/*
 * Reads tables and JSON texts that are partly or wholly broken, and checks that good data still
 * comes through while each fault is reported with its place. Tables are written as resource files,
 * read through the table cache, and their faults collected with takeFaults. The JSON tests need no
 * fixture, since they ask parsed values directly.
 */
#include <gmock/gmock.h>

#include "framework/GameInfo.h"
#include "framework/Json.h"
#include "framework/Table.h"
#include "tests/support/RuleTest.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

struct CityRow {
    std::string name;
    int walls = 0;

    static CityRow read(TableRow& row) { return {row.text("Name"), row.integer("Walls")}; }
    // ElementsAre compares whole rows with this.
    bool operator==(const CityRow&) const = default;
};

using Table = RuleTest;

TEST_F(Table, LeavesOutAFaultyRowAndSaysWhereItIs) {
    // Rows are counted from 1 in the faults. Row 2 fails because 2.5 is no integer, row 3 because
    // it has no name; rows 1 and 4 stay in their order.
    writeTable("Cities", R"({"Name": "洛阳", "Walls": 3}, {"Name": "许昌", "Walls": 2.5}, {"Walls": 1},
                            {"Name": "建业", "Walls": 4})");
    EXPECT_THAT(table<CityRow>("Cities"), ElementsAre(CityRow{"洛阳", 3}, CityRow{"建业", 4}));
    EXPECT_THAT(takeFaults(), ElementsAre(AllOf(HasSubstr("Json/Cities.json"), HasSubstr("row 2, column Walls")),
                                          HasSubstr("row 3, column Name: missing")));
}

TEST_F(Table, HasNoRowsWhenItsFileIsMissingOrBrokenAndSaysWhereItBroke) {
    writeResource("Json/Cut.json", R"({"Cut": [{"Name")");
    writeResource("Json/Misnamed.json", R"({"Cities": []})");
    // The column counts characters, as an editor shows them, not the bytes of 洛阳.
    writeResource("Json/Colonless.json", "{\"Colonless\": [\n{\"Name\": \"洛阳\", \"Walls\" 3}]}");
    // The cut text has 16 characters, so its fault is at column 17, just past the end. In the
    // colonless one, column 24 is the 3 where a colon should stand; counted in bytes it would be
    // 28.
    const struct {
        const char* name;
        const char* fault;
    } cases[] = {
        {"Absent", "Json/Absent.json: the table is missing"},
        {"Cut", "Json/Cut.json: not JSON at line 1, column 17: "},
        {"Misnamed", "Json/Misnamed.json: no array of rows"},
        {"Colonless", "Json/Colonless.json: not JSON at line 2, column 24: Missing a colon"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(table<CityRow>(c.name), IsEmpty());
        // Taking the faults must also clear them, as every case expects exactly one.
        EXPECT_THAT(takeFaults(), ElementsAre(HasSubstr(c.fault)));
    }
}

TEST_F(Table, IsReadOnceUntilTheCacheIsDroppedAndOldRowsOutliveThat) {
    writeTable("Cities", R"({"Name": "洛阳", "Walls": 3})");
    // A reference, not a copy: the last check holds only if dropping the cache leaves the old rows
    // in memory.
    const CityRow& before = table<CityRow>("Cities").front();
    engine::files::write(*engine::files::find("Json/Cities.json"), R"({"Cities": [{"Name": "长安", "Walls": 1}]})");
    EXPECT_EQ(table<CityRow>("Cities").front().name, "洛阳");

    dropTableCache();
    EXPECT_EQ(table<CityRow>("Cities").front().name, "长安");
    EXPECT_EQ(before.name, "洛阳");
}

TEST_F(Table, GivesTheFirstGameSettingOfAName) {
    writeTable("WJ_GameSet", R"({"Name": "上限", "Value": 60}, {"Name": "上限", "Value": 99})");
    EXPECT_EQ(getGameSetByKey("上限"), 60);
    EXPECT_EQ(getGameSetByKey("下限"), 0);
}

TEST(Json, AnswersEveryQuestionAboutWhatIsNotThere) {
    const JsonValue data =
        JsonValue::parse(R"({"data": {"list": [1, "2", null], "name": "云长", "big": 1e30}})")["data"];
    // A missing value can be asked for members and elements in turn, so a chain needs no checks on
    // the way; the fallback comes out at its end.
    EXPECT_EQ(data["absent"]["deeper"].at(3).asInt(-1), -1);
    EXPECT_EQ(data["name"]["member"].asString("none"), "none");
    EXPECT_EQ(data["name"].asInt(-1), -1);
    EXPECT_THAT(data["name"].elements(), IsEmpty());
    // A null in the list is there, while an index past the end is not.
    EXPECT_TRUE(data["list"].at(2).isNull());
    EXPECT_FALSE(data["list"].at(3).exists());
    // 1e30 is beyond an int and is held to the limit.
    EXPECT_EQ(data["big"].asInt(), INT_MAX);

    // The million open brackets are refused too; a parser that called itself for each of them
    // could run out of stack.
    for (const std::string& text : {std::string(), std::string("<html>"), std::string(1'000'000, '[')}) {
        EXPECT_FALSE(JsonValue::parse(text).exists());
    }
}

TEST(Json, OnlyLenientReadsTakeTextsForNumbers) {
    const JsonValue list = JsonValue::parse(R"([20200101, "20200102"])");
    EXPECT_EQ(list.at(1).integer(), std::nullopt);
    EXPECT_EQ(list.at(1).asInt(), 20200102);
    EXPECT_EQ(list.at(0).text(), std::nullopt);
    EXPECT_EQ(list.at(0).asString(), "20200101");
}

}  // namespace

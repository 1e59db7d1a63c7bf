/*
 * Walks the register tables of the models to check that conversions give and take the widths their
 * rows declare and that no method name occurs twice in a model, then checks a range error's debug
 * text.
 */
#include <gtest/gtest.h>

#include <set>

#include "servo/methods.hpp"
#include "servo/models.hpp"

namespace rotabus::servo {
namespace {

TEST(Tables, EachConversionFitsItsRow) {
    for (const Model* model : models) {
        for (const Register& row : model->registers) {
            if (!row.conversion) continue;
            SCOPED_TRACE(std::string(model->class_name) + " " + row.name);
            Bytes value, raw;
            // Zero bytes of the register's width serve as input; the result is fed back through
            // to_raw below, so this call must come first.
            row.conversion->from_raw(std::vector<std::uint8_t>(row.type.width), value);
            ASSERT_EQ(value.size(), row.python_type().width);
            if (row.access == read_only) continue;
            // Testing to_raw first makes a writable row without one fail rather than call nothing.
            ASSERT_TRUE(row.conversion->to_raw && row.conversion->to_raw(value, raw));
            EXPECT_EQ(raw.size(), row.type.width);
        }
    }
}

TEST(Tables, NoMethodHidesAnother) {
    for (const Model* model : models) {
        std::set<std::string> names;
        for_each_block(*model, [&](MethodBlock block) {
            for (const Method& method : block) {
                EXPECT_TRUE(names.insert(method.name()).second)
                    << model->class_name << " " << method.name();
            }
        });
    }
}

TEST(ConversionRangeError, DebugFormShowsItsFields) {
    EXPECT_EQ(feetech::sts3215::offset_to_raw(5000).error().debug(),
              R"(ConversionRangeError { what: "offset", value: 5000, min: -4095, max: 4095 })");
}

}  // namespace
}  // namespace rotabus::servo

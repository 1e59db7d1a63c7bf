/*
 * Checks the records from which Python type stubs can be made: one list describes classes, the
 * other blocks of methods, and a class key links the two. The helpers turn a key into a class name
 * and flatten a type or a whole method into one string, so that the tests can compare signatures
 * with literals. The last test reads the source files that the records name, so the source tree
 * under PROJECT_ROOT must be present at run time.
 */
#include "servo/stubs.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

namespace rotabus::servo {
namespace {

using python::MethodStub;
using python::MethodStubRecord;

// The records are fetched once and kept, as the tests call this for thousands of methods. A key
// without a record gives "unknown", which then fails the comparisons by name.
std::string class_name(python::ClassKey key) {
    static const auto classes = class_stub_records();
    for (const auto& record : classes) {
        if (record.class_key == key) return record.name;
    }
    return "unknown";
}

/// "name", "name<module to import>" or "name{class of the module}".
std::string text(const python::StubType& type) {
    std::string result = type.name;
    if (!type.module.empty()) result.append("<").append(type.module).append(">");
    if (!type.local_class.empty()) result.append("{").append(type.local_class).append("}");
    return result;
}

// The doc follows the result with no separator, so an expected text that ends at the result type
// also asserts that the doc is empty.
std::string text(const MethodStub& method) {
    std::string result = method.kind == MethodStub::Kind::constructor ? "new" : "self";
    for (const auto& [name, type, default_value] : method.parameters) {
        result.append(", ").append(name).append(": ").append(text(type));
        if (default_value) {
            result.append(" = ")
                .append(default_value->text)
                .append(" of ")
                .append(text(default_value->type));
        }
    }
    return result + " -> " + text(method.result) + method.doc;
}

TEST(Stubs, EachClassHasItsBlocksAndMethods) {
    std::map<std::string, std::pair<int, std::size_t>> counts;
    for (const MethodStubRecord& record : method_stub_records()) {
        auto& [blocks, methods] = counts[class_name(record.class_key)];
        blocks += 1;
        methods += record.methods.size();
    }
    // The second number counts methods over all blocks of the class; its + 1 is the constructor,
    // which sits in a block of its own.
    EXPECT_EQ(counts["MxPyController"], std::pair(93, std::size_t{141 + 1}));
    EXPECT_EQ(counts["Sts3215PyController"], std::pair(120, std::size_t{209 + 1}));
    EXPECT_EQ(counts["Xl330PyController"], std::pair(190, std::size_t{273 + 1}));
    EXPECT_EQ(counts["Gimbex2dFocPyController"], std::pair(124, std::size_t{153 + 1}));
    // The 17 class records less the 4 for Pid leave 13. An unresolved key would add "unknown" as
    // one more, and so would a name looked up above that has no blocks, since [] inserts it.
    EXPECT_EQ(counts.size(), 13U);
    EXPECT_EQ(method_stub_records().size(), 1408U);
}

TEST(Stubs, ThereIsAClassRecordForEachControllerAndEachPid) {
    std::set<python::ClassKey> keys;
    int pids = 0;
    for (const auto& record : class_stub_records()) {
        // Keys must differ even where names do not: the four Pid records share one name.
        EXPECT_TRUE(keys.insert(record.class_key).second);
        EXPECT_EQ(record.doc, record.name == "Pid" ? "Wrapper for PID gains." : "");
        pids += record.name == "Pid" ? 1 : 0;
    }
    EXPECT_EQ(keys.size(), 17U);
    EXPECT_EQ(pids, 4);
}

TEST(Stubs, BlocksListTheirMethodsInOrder) {
    std::set<std::string> blocks;
    for (const MethodStubRecord& record : method_stub_records()) {
        if (class_name(record.class_key) != "MxPyController") continue;
        std::string names;
        // Joining a block's names into one string makes both their order and the block's limits
        // count: "sync_write_led;write_led;" matches neither the reverse order nor two separate
        // blocks.
        for (const MethodStub& method : record.methods) names.append(method.name).append(";");
        blocks.insert(names);
    }
    for (const char* block : {
             "__new__;",
             "read_raw_data;write_raw_data;sync_read_raw_data;sync_write_raw_data;ping;reboot;"
             "factory_reset;",
             "read_led;",
             "sync_read_led;",
             "sync_write_led;write_led;",
             "sync_read_raw_goal_position;sync_read_goal_position;read_raw_goal_position;read_goal_"
             "position;",
             "sync_write_raw_goal_position;sync_write_goal_position;write_raw_goal_position;write_"
             "goal_position;",
         }) {
        EXPECT_TRUE(blocks.contains(block)) << block;
    }
}

TEST(Stubs, MethodsCarryTheirTypes) {
    std::map<std::string, std::string> stubs;
    for (const MethodStubRecord& record : method_stub_records()) {
        for (const MethodStub& method : record.methods) {
            stubs[class_name(record.class_key) + "." + method.name] = text(method);
        }
    }
    // Two methods of one name in a class would overwrite each other in the map and lower this
    // total of 2107 methods and 13 constructors.
    EXPECT_EQ(stubs.size(), 2107U + 13);
    EXPECT_EQ(stubs["MxPyController.__new__"],
              "new, serial_port: str, baudrate: int, timeout: float"
              " -> MxPyController{MxPyController}");
    EXPECT_EQ(stubs["MxPyController.factory_reset"],
              "self, id: int, conserve_id_only: bool = True of bool, "
              "conserve_id_and_baudrate: bool = True of bool -> None");
    EXPECT_EQ(stubs["MxPyController.ping"], "self, id: int -> bool");
    EXPECT_EQ(stubs["MxPyController.sync_read_led"], "self, ids: list -> typing.Any<typing>");
    EXPECT_EQ(stubs["MxPyController.sync_write_led"], "self, ids: list, values: list -> None");

    const std::pair<const char*, std::string> value_types[] = {
        {"MxPyController.write_goal_position", "float"},
        {"MxPyController.write_raw_goal_position", "int"},
        {"Sts3215PyController.write_offset", "int"},
        {"Sts3215PyController.write_lock", "bool"},
        {"Gimbex2dFocPyController.write_voltage_limit", "float"},
        {"Gimbex2dFocPyController.write_angle_pid", "Pid{Pid}"},
        {"Gimbex3dFocPyController.write_goal_position", "builtins.list[float]<builtins>"},
        {"Gimbex2dMivanePyController.write_torque_enable", "builtins.list[bool]<builtins>"},
        {"Gimbex3dMivanePyController.write_flux_pid", "builtins.list[Pid]<builtins>{Pid}"},
    };
    for (const auto& [method, type] : value_types) {
        // A method that does not exist yields an empty string from [], so it fails here too.
        EXPECT_EQ(stubs[method], "self, id: int, value: " + type + " -> None") << method;
    }
}

TEST(Stubs, LocationIsWhereTheTableIsDeclaredAsThatClass) {
    for (const MethodStubRecord& record : method_stub_records()) {
        std::ifstream source(std::string(PROJECT_ROOT "/") + record.location.file);
        std::string line;
        for (unsigned i = 0; i < record.location.line; ++i) std::getline(source, line);
        ASSERT_NE(line.find(class_name(record.class_key)), std::string::npos)
            << record.location.file << ":" << record.location.line;
    }
}

}  // namespace
}  // namespace rotabus::servo

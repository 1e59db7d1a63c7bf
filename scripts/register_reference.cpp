// Copies docs/registers.md from standard input to standard output, with each model's table made
// anew. A model's section is the one whose heading has its class name; a line with just "|" in it
// will do as its first table.

#include <iostream>
#include <set>

#include "servo/methods.hpp"
#include "servo/models.hpp"

namespace {

using namespace rotabus::servo;

const Model* model_named_in(const std::string& heading) {
    for (const Model* model : models) {
        if (heading.find(model->class_name) != std::string::npos) return model;
    }
    return nullptr;
}

const char* access_text(Access access) {
    if (access == read_write) return "read, write";
    return access == read_only ? "read" : "write";
}

void print_table(const Model& model) {
    std::cout << "| register | address | type | access | unit | same address as "
                 "|\n|---|--:|---|---|---|---|\n";
    for (const Register& row : model.registers) {
        // A record of records is best known by its own name.
        const bool nested = row.type.element && row.type.element->element;
        std::cout << "| `" << row.name << "` | " << int{row.address} << " | `"
                  << (nested ? row.type.name : type_text(row.type)) << "` | "
                  << access_text(row.access) << " | "
                  << (row.conversion ? row.conversion->unit : "") << " |";
        for (const Register& other : model.registers) {
            if (other.address == row.address && &other != &row) {
                std::cout << " `" << other.name << "`";
            }
        }
        std::cout << " |\n";
    }
}

}  // namespace

int main() {
    std::set<const Model*> left(models.begin(), models.end());
    const Model* current = nullptr;
    for (std::string line; std::getline(std::cin, line);) {
        if (line.starts_with("## ")) current = model_named_in(line);
        if (!current || !line.starts_with('|')) {
            std::cout << line << '\n';
        } else if (left.erase(current) != 0) {
            print_table(*current);
        }
    }
    for (const Model* model : left) {
        std::cerr << "No section with a table for " << model->class_name << '\n';
    }
    return left.empty() ? 0 : 1;
}

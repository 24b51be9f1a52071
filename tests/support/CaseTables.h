#pragma once
// Helpers for table-driven tests: one name generator for TEST_P suites, and the
// printing of a case row, so that a failing row shows its name and every field.

#include "QtPrinters.h"

#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// The case's name made into a valid test name: letters, digits and underscores only.
// Usage: INSTANTIATE_TEST_SUITE_P(Cases, SomeTest, testing::Values(...), CaseName);
struct CaseNameGenerator {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& testCase) const {
        std::string name(testCase.param.name);
        for (char& c : name) {
            if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
                c = '_';
            }
        }
        return name.empty() ? "Case" + std::to_string(testCase.index) : name;
    }
};
inline constexpr CaseNameGenerator CaseName{};

namespace case_tables {

// A C string as text between quotes, with line breaks and other controls visible.
inline void PrintValue(const char* text, std::ostream* out) {
    if (text == nullptr) {
        *out << "null";
        return;
    }
    PrintQuotedUtf8(text, out);
}

template <typename Value> void PrintValue(const Value& value, std::ostream* out) {
    *out << testing::PrintToString(value);
}

inline void PrintFields(std::ostream*, const char*) {}

template <typename Value, typename... Rest>
void PrintFields(std::ostream* out, const char* separator, const char* label, const Value& value,
                 const Rest&... rest) {
    *out << separator << label << '=';
    PrintValue(value, out);
    PrintFields(out, ", ", rest...);
}

} // namespace case_tables

// Writes a row as "Name {label=value, ...}"; the fields come as label, value pairs.
// Each case struct's PrintTo calls it, so gtest shows the row that failed.
template <typename... Fields>
void PrintCase(std::ostream* out, const char* name, const Fields&... fields) {
    static_assert(sizeof...(Fields) % 2 == 0, "fields come as label, value pairs");
    *out << (name == nullptr ? "(unnamed)" : name) << " {";
    case_tables::PrintFields(out, "", fields...);
    *out << '}';
}

/*
 * Brings each number of a parameter record within its row's limits; flags and texts pass through
 * unchanged, so text lengths are not checked here.
 */
#include "parameters/WindowLimits.h"

#include "parameters/ParameterDeclarations.h"

PasswordParameters WithinWindowLimits(PasswordParameters parameters) {
    for (const ParameterDeclaration& declaration : ParameterDeclarations()) {
        const auto* field = std::get_if<int PasswordParameters::*>(&declaration.Field);
        if (field == nullptr) {
            continue;
        }
        int& value = parameters.**field;
        if (declaration.Outside == OutOfLimits::Clamp) {
            value = declaration.Limits.Clamp(value);
        } else if (value < declaration.Limits.Min || value > declaration.Limits.Max) {
            // A word case of 7 becomes the default 0; clamping would have picked 4, a different
            // valid case.
            value = std::get<int>(declaration.Default);
        }
    }
    return parameters;
}

#pragma once
// The letter case of the words of a pass phrase. The numeric values are stored in
// the settings and carried by the drop-down items, so their order is fixed.

enum TPwdGenCase : int {
    pgcNone = 0,       // "Original": unchanged
    pgcLower = 1,      // Unicode lower case
    pgcUpper = 2,      // Unicode upper case
    pwcCapitalize = 3, // first character upper case, the rest lower case
    pgcRandom = 4,     // the whole word lower or upper case, chosen per word
};

inline constexpr int kWordCaseCount = 5;

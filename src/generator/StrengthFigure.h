#pragma once
// A strength as it is told to the user: the Shannon entropy of one password in bits,
// and its min-entropy (what the likeliest password is worth), each either exact or a
// lower bound that the truth may exceed but never falls below.

struct StrengthFigure final {
    double Bits = 0;
    bool BitsIsLowerBound = false;
    double MinEntropyBits = 0;
    bool MinEntropyIsLowerBound = false;
};

// Whether the min-entropy is worth telling beside the Shannon figure: more than a
// bit below it.
inline bool MinEntropyDiffers(const StrengthFigure& figure) {
    return figure.Bits - figure.MinEntropyBits > 1;
}

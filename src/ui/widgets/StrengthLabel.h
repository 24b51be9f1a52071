#pragma once
// The strength of one password for the parameters shown: its quality word and its
// bits, in the quality's colour, or that no password can be made. Each change is
// announced to assistive tools.

#include "ui/widgets/OneLineLabel.h"

#include <optional>

struct PasswordParameters;
enum class StrengthQuality;

// The quality's colour, readable (4.5:1 at least) on the palette's window background.
QColor StrengthColour(StrengthQuality quality, const QPalette& palette);

class StrengthLabel final : public OneLineLabel {
public:
    explicit StrengthLabel(QWidget* parent);

    // The verdict shown; none when no password can be made.
    std::optional<StrengthQuality> ShowStrengthOf(const PasswordParameters& parameters);

private:
    void Show(const QString& text);
};

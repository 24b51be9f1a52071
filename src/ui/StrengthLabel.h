#pragma once
// The strength of one password for the parameters shown: its quality word and its
// bits, in the quality's colour, or that no password can be made.

#include <QLabel>

struct PasswordParameters;

class StrengthLabel final : public QLabel {
public:
    explicit StrengthLabel(QWidget* parent);

    void ShowStrengthOf(const PasswordParameters& parameters);
};

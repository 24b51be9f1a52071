#include "generator/uPasswordFormat.h"

#include "text/CodePoints.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// The value of a run of digits, or nothing when it does not fit a 32-bit signed integer.
std::optional<std::int32_t> RunValue(std::u32string_view digits) {
    std::int64_t value = 0;
    for (const char32_t digit : digits) {
        value = value * 10 + (digit - U'0');
        if (value > kMaxCount) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(value);
}

// Rest / shares rounded to the nearest integer, ties to the even one.
std::int64_t DivideRoundingToEven(std::int64_t rest, std::int64_t shares) {
    const std::int64_t quotient = rest / shares;
    const std::int64_t twiceRemainder = 2 * (rest % shares);
    if (twiceRemainder > shares || (twiceRemainder == shares && quotient % 2 != 0)) {
        return quotient + 1;
    }
    return quotient;
}

void DealShares(QList<TPwdFmtHolder>& holders, std::int32_t totalLength) {
    // Fixed groups may add up past 32 bits; the sums are kept wide so they never wrap.
    std::int64_t fixed = 0;
    std::int64_t shares = 0;
    for (const TPwdFmtHolder& holder : holders) {
        if (holder.Count != 0) {
            fixed += holder.Count;
        } else {
            ++shares;
        }
    }
    std::int64_t rest = std::int64_t{totalLength} - fixed;
    if (rest <= 0 || shares == 0) {
        return;
    }
    // Each share group takes its rounded share of what is left, so the last one
    // takes exactly the remainder and the groups always add up.
    for (TPwdFmtHolder& holder : holders) {
        if (holder.Count == 0) {
            const std::int64_t count = DivideRoundingToEven(rest, shares);
            holder.Count = static_cast<std::int32_t>(count);
            rest -= count;
            --shares;
        }
    }
}

} // namespace

TPwdFormat ParsePasswordFormat(const QString& pattern, std::int32_t totalLength) {
    const std::u32string characters = ToCodePoints(pattern);
    std::u32string literals;
    QList<TPwdFmtHolder> holders;

    auto nextPosition = [&literals] { return static_cast<std::int32_t>(literals.size()) + 1; };
    std::size_t index = 0;
    while (index < characters.size()) {
        const char32_t c = characters[index];
        if (IsDigit(c)) {
            const std::size_t runEnd = static_cast<std::size_t>(
                std::find_if_not(characters.begin() + static_cast<std::ptrdiff_t>(index),
                                 characters.end(), IsDigit) -
                characters.begin());
            const auto run = std::u32string_view(characters).substr(index, runEnd - index);
            if (const auto value = RunValue(run)) {
                holders.append({nextPosition(), *value});
            }
            index = runEnd;
            continue;
        }
        if (c == U'*') {
            holders.append({nextPosition(), 0});
        } else {
            literals.push_back(c);
        }
        ++index;
    }

    DealShares(holders, totalLength);
    return {FromCodePoints(literals), holders};
}

QString ApplyPasswordFormat(const TPwdFormat& format, const QString& password) {
    return ApplyPasswordFormat(format, ToCodePoints(format.Template), password);
}

QString ApplyPasswordFormat(const TPwdFormat& format, std::u32string_view literals,
                            const QString& password) {
    const std::u32string characters = ToCodePoints(password);
    std::u32string result;

    // Groups stand in pattern order, so the output is the literals with each
    // group's slice of the password put in at its place; what no group asks for is dropped.
    std::size_t literalsCopied = 0;
    std::size_t passwordRead = 0;
    for (const TPwdFmtHolder& holder : format.Holders) {
        const auto position =
            std::clamp<std::size_t>(static_cast<std::size_t>(std::max(holder.Position, 1) - 1),
                                    literalsCopied, literals.size());
        result.append(literals.substr(literalsCopied, position - literalsCopied));
        literalsCopied = position;

        const std::size_t take = std::min<std::size_t>(
            static_cast<std::size_t>(std::max(holder.Count, 0)), characters.size() - passwordRead);
        result.append(characters, passwordRead, take);
        passwordRead += take;
    }
    result.append(literals.substr(literalsCopied));
    return FromCodePoints(result);
}

QString FormatPassword(const QString& pattern, const QString& password) {
    const auto length = static_cast<std::int32_t>(ToCodePoints(password).size());
    return ApplyPasswordFormat(ParsePasswordFormat(pattern, length), password);
}

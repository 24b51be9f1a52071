#pragma once
// References written between two delimiters ("#APPDIR#", "%HOME%") replaced in
// one left-to-right pass, so that the cost grows with the text and its result,
// never with their product.

#include <QString>
#include <QStringView>
#include <functional>
#include <limits>
#include <optional>

// The value a reference stands for, given with both its delimiters; empty for none.
using ReferenceValue = std::function<QString(QStringView reference)>;

inline constexpr qsizetype kUnboundedExpansion = std::numeric_limits<qsizetype>::max();

// Each pair of delimiters, from the left, is replaced by its value; a reference
// without one is deleted when removeUnknown is set and otherwise left as written.
// Text that was inserted or passed over is never searched again, and the closing
// delimiter of a reference never opens the next. Nothing when the result would be
// longer than maximalLength (UTF-16 units): the pass stops there.
std::optional<QString> ExpandReferences(QStringView text, QChar delimiter,
                                        const ReferenceValue& valueOf, bool removeUnknown,
                                        qsizetype maximalLength = kUnboundedExpansion);

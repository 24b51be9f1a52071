/*
 * Copies the text piece by piece into a result, putting values in place of references as it meets
 * them. Each piece passes through one length check, and the first that does not fit ends the work.
 */
#include "storage/ReferenceExpansion.h"

std::optional<QString> ExpandReferences(QStringView text, QChar delimiter,
                                        const ReferenceValue& valueOf, bool removeUnknown,
                                        qsizetype maximalLength) {
    QString result;
    qsizetype copied = 0; // text before this index is in the result already
    const auto append = [&](QStringView part) {
        // Subtracting keeps the test from overflowing when maximalLength is the largest qsizetype.
        if (part.size() > maximalLength - result.size()) {
            return false;
        }
        result += part;
        return true;
    };
    for (;;) {
        const qsizetype start = text.indexOf(delimiter, copied);
        const qsizetype stop = start < 0 ? -1 : text.indexOf(delimiter, start + 1);
        if (stop < 0) {
            break;
        }
        const QStringView reference = text.sliced(start, stop + 1 - start);
        const QString value = valueOf(reference);
        if (!value.isEmpty()) {
            if (!append(text.sliced(copied, start - copied)) || !append(value)) {
                return std::nullopt;
            }
        } else if (!append(text.sliced(copied, (removeUnknown ? start : stop + 1) - copied))) {
            return std::nullopt;
        }
        // In "a#X#b" the reference runs from 1 to 3, so copying resumes at 4, the "b".
        copied = stop + 1;
    }
    if (!append(text.sliced(copied))) {
        return std::nullopt;
    }
    return result;
}

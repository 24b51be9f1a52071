#pragma once
// Custom password formats: a short pattern such as "4-*-4" into which the
// characters of an already generated password are dealt, in order.
//
// A run of digits is a fixed group of that many characters (0 counts as "*"; a
// value beyond 2147483647 is dropped), "*" is a share group that receives part of
// what the fixed groups leave over, and every other character is a literal.

#include <QList>
#include <QString>
#include <cstdint>
#include <string_view>

struct TPwdFmtHolder {
    std::int32_t Position = 0; // 1-based character index in Template where the group goes
    std::int32_t Count = 0;    // password characters placed there

    friend bool operator==(const TPwdFmtHolder&, const TPwdFmtHolder&) = default;
};

struct TPwdFormat {
    QString Template;             // the pattern's literals alone, in order
    QList<TPwdFmtHolder> Holders; // one per group, in pattern order
};

TPwdFormat ParsePasswordFormat(const QString& pattern, std::int32_t totalLength);
QString ApplyPasswordFormat(const TPwdFormat& format, const QString& password);
// The same with the template's literals already as code points, as a batch keeps them.
QString ApplyPasswordFormat(const TPwdFormat& format, std::u32string_view literals,
                            const QString& password);
QString FormatPassword(const QString& pattern, const QString& password);

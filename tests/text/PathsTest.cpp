/*
 * Checks that a path ending in a slash or a backslash counts as ending with a separator and is
 * left unchanged, and that other paths get the native separator added. The expected text holds a
 * placeholder for it, so the same rows serve platforms with different separators.
 */
#include "text/Paths.h"

#include "CaseTables.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* name;
    const char* path;
    bool endsWithSeparator;
    const char* withSeparator; // "<SEP>" stands for the native separator
};

void PrintTo(const PathCase& c, std::ostream* out) {
    PrintCase(out, c.name, "path", c.path, "endsWithSeparator", c.endsWithSeparator,
              "withSeparator", c.withSeparator);
}

class PathsTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathsTest, EitherSlashCountsAndTheNativeOneIsAdded) {
    const QString path = QString::fromUtf8(GetParam().path);
    EXPECT_EQ(EndsWithSeparator(path), GetParam().endsWithSeparator);
    EXPECT_EQ(IncludeTrailingSeparator(path),
              QString::fromUtf8(GetParam().withSeparator)
                  .replace(QStringLiteral("<SEP>"), QDir::separator()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathsTest,
    testing::Values(PathCase{"PosixFolder", "/usr/lib", false, "/usr/lib<SEP>"},
                    PathCase{"PosixFolderWithSlash", "/usr/lib/", true, "/usr/lib/"},
                    PathCase{"Root", "/", true, "/"},
                    PathCase{"WindowsFolder", "C:\\Data", false, "C:\\Data<SEP>"},
                    PathCase{"WindowsFolderWithBackslash", "C:\\Data\\", true, "C:\\Data\\"},
                    PathCase{"BackslashAfterSlashes", "a/b\\", true, "a/b\\"},
                    PathCase{"RelativeName", "Words", false, "Words<SEP>"},
                    PathCase{"BlankAfterTheSlashHidesIt", "a/ ", false, "a/ <SEP>"},
                    PathCase{"DivisionSlashIsNoSeparator", "a\xE2\x88\x95", false,
                             "a\xE2\x88\x95<SEP>"}),
    CaseName);

} // namespace

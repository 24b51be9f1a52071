// The run's report and exit status: what each kind of error chooses, and how it reads.

#include "program/ProgramRun.h"

#include "CaseTables.h"
#include "text/UserError.h"

#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <sstream>

namespace {

// The report is the complete expected output, line feed included; an empty one means that nothing
// may be written.
struct ReportCase {
    const char* name;
    std::function<ExitStatus()> run;
    ExitStatus status;
    const char* report;
    friend void PrintTo(const ReportCase& c, std::ostream* out) {
        PrintCase(out, c.name, "status", static_cast<int>(c.status), "report", c.report);
    }
};

class RunReportedTest : public testing::TestWithParam<ReportCase> {};

// The whole stream is compared, so a message written twice fails just as a missing one does.
TEST_P(RunReportedTest, ChoosesTheStatusAndReportsOnce) {
    std::ostringstream err;
    EXPECT_EQ(RunReported(err, GetParam().run), GetParam().status);
    EXPECT_EQ(err.str(), GetParam().report);
}

// Lambdas that only throw spell out their return type: it would otherwise be deduced as void,
// which does not convert to a function returning ExitStatus. The int thrown by NoException has no
// message to show, so a fixed text stands in.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunReportedTest,
    testing::Values(
        ReportCase{"Success", [] { return ExitStatus::Success; }, ExitStatus::Success, ""},
        ReportCase{"FailureWithoutError", [] { return ExitStatus::Failure; }, ExitStatus::Failure,
                   ""},
        ReportCase{"UsageError",
                   []() -> ExitStatus {
                       throw UsageError(QStringLiteral("--file needs the name of the file."));
                   },
                   ExitStatus::Usage, "brindle: --file needs the name of the file.\n"},
        ReportCase{"UserError",
                   []() -> ExitStatus { throw UserError(QStringLiteral("Cannot write \"x\"")); },
                   ExitStatus::Failure, "brindle: Cannot write \"x\"\n"},
        ReportCase{"OutOfMemory", []() -> ExitStatus { throw std::bad_alloc(); },
                   ExitStatus::Failure, "brindle: out of memory\n"},
        ReportCase{"OtherException", []() -> ExitStatus { throw std::runtime_error("broken"); },
                   ExitStatus::Failure, "brindle: broken\n"},
        ReportCase{"NoException", []() -> ExitStatus { throw 42; }, ExitStatus::Failure,
                   "brindle: an unknown error ended the run\n"},
        ReportCase{"ControlCharactersEscaped",
                   []() -> ExitStatus {
                       // The escape character and the inner line feed must come out as visible
                       // text, \x1B and \n, so the terminal does not act on them and the report
                       // stays one line. Only the closing line feed is real.
                       throw UserError(QStringLiteral("Cannot write \"a\x1b[2Jb\nc\""));
                   },
                   ExitStatus::Failure, "brindle: Cannot write \"a\\x1B[2Jb\\nc\"\n"},
        ReportCase{"BidirectionalControlsEscaped",
                   []() -> ExitStatus {
                       // U+202E makes a terminal that honours it draw what follows from right to
                       // left, so this name would appear as invoiceexe.txt. Written as an escape,
                       // it shows the true order.
                       throw UserError(QStringLiteral("Cannot write \"invoice\u202Etxt.exe\""));
                   },
                   ExitStatus::Failure, "brindle: Cannot write \"invoice\\u202Etxt.exe\"\n"}),
    CaseName);

} // namespace

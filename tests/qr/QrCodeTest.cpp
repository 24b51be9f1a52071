// The QR code of one password, as the terminal shows it: what a scanner reads from
// the half blocks drawn as an image is the password, byte for byte, and --qr prints
// the code of the password --stdout would have printed, and nothing else.

#include "qr/QrCode.h"

#include "QrDecoding.h"
#include "ScriptedRandom.h"
#include "TempFolder.h"
#include "command/CommandRunner.h"
#include "qr/HalfBlocks.h"
#include "text/UserError.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// What a scanner reads from the text drawn as an image.
QByteArray ScannedFrom(const QString& halfBlocks) {
    const TempFolder folder;
    folder.Write(QStringLiteral("code.pgm"), HalfBlocksAsImage(halfBlocks, 6));
    return DecodedQrCode(folder.FilePath(QStringLiteral("code.pgm")));
}

struct PasswordCase {
    const char* name;
    QByteArray password; // UTF-8
};

void PrintTo(const PasswordCase& c, std::ostream* out) {
    *out << c.name;
}

class HalfBlockScanTest : public testing::TestWithParam<PasswordCase> {};

TEST_P(HalfBlockScanTest, ScannerReadsThePasswordExactly) {
    EXPECT_EQ(ScannedFrom(HalfBlockText(QrCode::Of(GetParam().password))), GetParam().password);
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, HalfBlockScanTest,
    testing::Values(PasswordCase{"Characters", "q7Lx!fR2#vZp9&Kd"},
                    PasswordCase{"Digits", "0123456789"},
                    PasswordCase{"PassPhraseWithBlanks", "correct horse battery staple"},
                    PasswordCase{"Umlauts", "Gr\xc3\xbc\xc3\x9f"
                                            "e-Stra\xc3\x9f"
                                            "e-\xc3\x84pfel"},
                    PasswordCase{"Cyrillic", "\xd0\xbf\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c-42"},
                    PasswordCase{"Symbols", "\"'\\`~<>{}[]()|;:,.?/@$%^*_+="},
                    PasswordCase{"ThousandCharacters", QByteArray(1000, 'x') + QByteArray("!")}),
    [](const testing::TestParamInfo<PasswordCase>& c) { return c.param.name; });

// A dark module is a block: on dark-on-light the code reads as printed, and the
// quiet zone is blank.
TEST(HalfBlockTextTest, DrawsDarkModulesAsBlocksInsideAQuietZone) {
    const QrCode code = QrCode::Of("Abc123");
    ASSERT_EQ(code.Size(), 21); // the smallest version
    const QStringList lines = HalfBlockText(code).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), (21 + 2 * kQrQuietZone + 1) / 2 + 1); // the last line feed ends it
    EXPECT_EQ(lines.last(), QString());
    const QString blank(21 + 2 * kQrQuietZone, QLatin1Char(' '));
    EXPECT_EQ(lines.at(0), blank);
    EXPECT_EQ(lines.at(1), blank);
    // The finder pattern's top edge over its hollow row, then its core over the hollow.
    const QString quiet(kQrQuietZone, QLatin1Char(' '));
    EXPECT_TRUE(lines.at(2).startsWith(quiet + QStringLiteral("█▀▀▀▀▀█ ")))
        << lines.at(2).toStdString();
    EXPECT_TRUE(lines.at(3).startsWith(quiet + QStringLiteral("█ ███ █ ")))
        << lines.at(3).toStdString();
    EXPECT_TRUE(lines.at(2).endsWith(QStringLiteral(" █▀▀▀▀▀█") + quiet));
    // The last row of modules (20) over the quiet zone's first, then the quiet zone.
    EXPECT_TRUE(lines.at(12).startsWith(quiet + QStringLiteral("▀▀▀▀▀▀▀ ")))
        << lines.at(12).toStdString();
    EXPECT_EQ(lines.at(13), blank);
    EXPECT_EQ(lines.at(14), blank);
}

TEST(QrCodeTest, RefusesATextTooLongForTheLargestCode) {
    // The largest code at level M holds 2331 bytes.
    EXPECT_EQ(QrCode::Of(QByteArray(2331, 'x')).Size(), 177);
    try {
        QrCode::Of(QByteArray(2332, 'x'));
        ADD_FAILURE() << "no error";
    } catch (const UserError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("The password is too long for a QR code."));
    }
}

TEST(QrCodeCommandTest, PrintsTheCodeOfOnePasswordAndNothingElse) {
    PasswordParameters parameters;
    parameters.GeneratorType = gtCharacters;
    parameters.UseCustomChars = true;
    parameters.CustomChars = QStringLiteral("ab");
    parameters.PasswordLength = 3;
    parameters.NumberOfPasswords = 5; // one code holds one password
    ScriptedRandom source(ScriptedRandom::Draws({{1, 2}, {0, 2}, {1, 2}}));
    std::ostringstream out;
    CommandRunner runner(
        parameters, [&source]() -> RandomSource& { return source; }, out);
    runner.Run({CommandKind::QrCode, {}});
    const QString printed = QString::fromStdString(out.str());
    EXPECT_EQ(printed, HalfBlockText(QrCode::Of("bab")));
    EXPECT_EQ(ScannedFrom(printed), QByteArray("bab"));
    EXPECT_FALSE(printed.contains(QStringLiteral("bab")));
}

} // namespace

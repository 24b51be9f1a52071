// The secure source seen from outside: a large --stdout batch of the default set,
// tested in five blocks by chi-square (an alarm needs three blocks past the 1%
// quantile: a false alarm once in 100,000 runs), and measured by `ent`.

#include "ChiSquare.h"
#include "ProgramCopy.h"
#include "TempFolder.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

namespace {

QByteArray LargeBatch(const TempFolder& folder) {
    const QString program = CopyProgramInto(folder);
    if (program.isEmpty()) {
        return {};
    }
    folder.Write(QStringLiteral("Settings.ini"),
                 "[General]\r\nPasswordLength=1000\r\nNumberOfPasswords=1000\r\n");
    QProcess process;
    process.setWorkingDirectory(folder.Path());
    process.start(program, {QStringLiteral("--stdout")});
    process.waitForFinished(60000);
    return process.readAllStandardOutput().replace("\n", "");
}

TEST(RandomnessHealthTest, DefaultSetIsEvenInEveryBlockAndToEnt) {
    TempFolder folder;
    const QByteArray characters = LargeBatch(folder);
    ASSERT_EQ(characters.size(), 1'000'000);

    // The default set: 47 letters once, the digits 2 to 9 twice, 63 members.
    const QByteArray set = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ2345678923456789";
    std::map<char, double> weight;
    for (const char c : set) {
        weight[c] += 1.0 / set.size();
    }
    constexpr int kBlocks = 5;
    constexpr double kQuantile99 = 81.069; // chi-square, 54 degrees of freedom
    const qsizetype blockSize = characters.size() / kBlocks;
    int alarms = 0;
    for (int block = 0; block < kBlocks; ++block) {
        std::map<char, double> seen;
        for (const char c : characters.mid(block * blockSize, blockSize)) {
            seen[c] += 1;
        }
        ASSERT_EQ(seen.size(), weight.size()) << "a character outside the set";
        std::vector<double> observed;
        std::vector<double> expected;
        for (const auto& [c, p] : weight) {
            observed.push_back(seen[c]);
            expected.push_back(p * static_cast<double>(blockSize));
        }
        alarms += ChiSquare(observed, expected) > kQuantile99 ? 1 : 0;
    }
    EXPECT_LT(alarms, 3);

    // ent, an outside witness: the entropy per character of a perfect draw from this
    // set is 5.723 bits; a million draws estimate it within a thousandth.
    folder.Write(QStringLiteral("batch.txt"), characters);
    QProcess ent;
    ent.start(QStringLiteral("ent"), {folder.FilePath(QStringLiteral("batch.txt"))});
    ASSERT_TRUE(ent.waitForFinished(60000));
    const QString report = QString::fromUtf8(ent.readAllStandardOutput());
    const QRegularExpressionMatch entropy =
        QRegularExpression(QStringLiteral("Entropy = ([0-9.]+) bits per byte")).match(report);
    ASSERT_TRUE(entropy.hasMatch()) << report.toStdString();
    EXPECT_GT(entropy.captured(1).toDouble(), 5.715) << report.toStdString();
}

} // namespace

// Which files the read rule trusts: the caller's or root's, in a folder that nobody
// else can rename in, and writable by nobody else.

#include "files/ForeignWriters.h"

#include <gtest/gtest.h>

namespace {

// The user the rule judges for, passed as the last argument in every case. Neither this id nor
// kOther is 0, so root stays a third owner, distinct from both.
constexpr uid_t kCaller = 1000;
constexpr uid_t kOther = 65534;

// Builds the status in memory, so a case can combine owners and modes without root rights or a
// file on disk. Every other field stays zero.
struct stat StatusOf(uid_t owner, mode_t mode) {
    struct stat status {};
    status.st_uid = owner;
    status.st_mode = mode;
    return status;
}

// The modes hold permission and sticky bits without a file type, which the test adds. An empty
// reason means that the file is accepted.
struct Case {
    const char* name;
    uid_t fileOwner;
    mode_t fileMode;
    uid_t folderOwner;
    mode_t folderMode;
    const char* reason;
};

class ForeignWritersTest : public testing::TestWithParam<Case> {};

TEST_P(ForeignWritersTest, GivesTheReasonOrNone) {
    const Case& c = GetParam();
    EXPECT_EQ(ForeignWriterReason(StatusOf(c.fileOwner, S_IFREG | c.fileMode),
                                  StatusOf(c.folderOwner, S_IFDIR | c.folderMode), kCaller),
              QString::fromUtf8(c.reason));
}

// Neighbouring rows differ in little, to show what decides. The caller's file in root's folder is
// refused at 0777 but accepted at 01777, because the sticky bit keeps others from renaming it.
// Where two reasons could apply, the row fixes which is given: with both file and folder owned by
// kOther at 01777, the planted file is named, not the folder's owner.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignWritersTest,
    testing::Values(Case{"CallersOwn", kCaller, 0600, kCaller, 0700, ""},
                    Case{"RootsInRootsFolder", 0, 0644, 0, 0755, ""},
                    Case{"CallersInRootsSharedFolder", kCaller, 0644, 0, 01777, ""},
                    Case{"ReadableByAll", kCaller, 0644, kCaller, 0755, ""},
                    Case{"AnotherUsers", kOther, 0644, kCaller, 0755, "it belongs to another user"},
                    Case{"PlantedInASharedFolder", kOther, 0644, 0, 01777,
                         "it was left by another user in a folder that everyone may write to"},
                    Case{"PlantedByTheSharedFolderOwner", kOther, 0644, kOther, 01777,
                         "it was left by another user in a folder that everyone may write to"},
                    Case{"WritableByGroup", kCaller, 0664, kCaller, 0755,
                         "other users may write to it"},
                    Case{"WritableByOthers", 0, 0602, 0, 0755, "other users may write to it"},
                    Case{"InAnotherUsersFolder", kCaller, 0644, kOther, 0755,
                         "its folder belongs to another user"},
                    Case{"InAnotherUsersStickyFolder", kCaller, 0644, kOther, 01777,
                         "its folder belongs to another user"},
                    Case{"InAFolderOthersMayRenameIn", kCaller, 0644, 0, 0777,
                         "other users may replace it in its folder"},
                    Case{"InAFolderTheGroupMayRenameIn", kCaller, 0644, kCaller, 0775,
                         "other users may replace it in its folder"},
                    Case{"InAStickyGroupFolder", kCaller, 0644, 0, 01775, ""}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

} // namespace

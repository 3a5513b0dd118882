// The picture's file: what it may replace, what it keeps of the file it replaces, and where
// a symbolic link or a long name leads it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "memory_streams.hpp"
#include "roots_app/cli.hpp"
#include "roots_app/picture_file.hpp"

namespace {

namespace fs = std::filesystem;
using memory_streams::OutputStream;

// A fresh folder, removed with what it holds.
class Folder {
public:
    Folder() {
        char name[] = "/tmp/picture_file_test.XXXXXX";
        path_ = mkdtemp(name);
    }
    ~Folder() { fs::remove_all(path_); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // The names in it, in order.
    std::string names() const {
        std::string all;
        for (const auto& entry : fs::directory_iterator(path_)) {
            all += entry.path().filename().string() + " ";
        }
        return all;
    }

private:
    std::string path_;
};

std::string contents(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

struct Written {
    int opened;       // open()'s status
    bool committed;   // commit()'s
    std::string err;  // the messages
};

// The picture "<svg/>" written to `path` as --plot writes it.
Written write_picture(const std::string& path, std::FILE* in = nullptr, std::FILE* out = nullptr) {
    OutputStream err, none;
    roots_app::PictureFile file;
    Written w{file.open(path.c_str(), in, out ? out : none.file, err.file), false, ""};
    if (w.opened == 0) w.committed = file.commit("<svg/>\n", err.file);
    w.err = err.text();
    return w;
}

TEST(PictureFile, KeepsTheOwnerAndGroupOfTheFileItReplaces) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    Folder folder;
    const std::string path = folder / "theirs.svg";
    write_file(path, "old");
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    const Written w = write_picture(path);
    ASSERT_EQ(w.opened, 0) << w.err;
    ASSERT_TRUE(w.committed) << w.err;
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(contents(path), "<svg/>\n");
}

// The pipe standard output writes the roots to, or standard input reads the numbers from, by
// the name /dev/fd gives it: refused, as the file standard output writes to is.
TEST(PictureFile, RefusesThePipesOfStandardOutputAndInput) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::FILE* reading = fdopen(fds[0], "r");
    std::FILE* writing = fdopen(fds[1], "w");
    const Written to_output = write_picture("/dev/fd/" + std::to_string(fds[1]), nullptr, writing);
    EXPECT_EQ(to_output.opened, show::exit_usage);
    EXPECT_NE(to_output.err.find("the pipe standard output writes the roots to"), std::string::npos)
        << to_output.err;
    const Written to_input = write_picture("/dev/fd/" + std::to_string(fds[1]), reading);
    EXPECT_EQ(to_input.opened, show::exit_usage);
    EXPECT_NE(to_input.err.find("the pipe standard input reads the numbers from"),
              std::string::npos)
        << to_input.err;
    std::fclose(reading);
    std::fclose(writing);
}

TEST(PictureFile, RefusesTheFileStandardInputReads) {
    Folder folder;
    const std::string path = folder / "problem.txt";
    write_file(path, "1 0 0 1 1e-6 -1 1\n");
    std::FILE* in = std::fopen(path.c_str(), "r");
    const Written w = write_picture(path, in);
    std::fclose(in);
    EXPECT_EQ(w.opened, show::exit_usage);
    EXPECT_NE(w.err.find("the file standard input reads the numbers from"), std::string::npos)
        << w.err;
    EXPECT_EQ(contents(path), "1 0 0 1 1e-6 -1 1\n");
}

// A dangling symbolic link is followed as `>` follows it: the file it names is made, and the
// link stays, through a chain of links, relative or absolute.
TEST(PictureFile, FollowsADanglingSymbolicLink) {
    Folder folder;
    fs::create_directory(folder / "sub");
    fs::create_symlink("sub/made.svg", folder / "link.svg");
    fs::create_symlink("link.svg", folder / "chain.svg");
    fs::create_symlink(folder / "absolute.svg", folder / "to_absolute.svg");
    for (const char* name : {"chain.svg", "to_absolute.svg"}) {
        const Written w = write_picture(folder / name);
        ASSERT_EQ(w.opened, 0) << name << ": " << w.err;
        EXPECT_TRUE(w.committed) << name << ": " << w.err;
        EXPECT_TRUE(fs::is_symlink(folder / name)) << name;
    }
    EXPECT_TRUE(fs::is_symlink(folder / "link.svg"));
    EXPECT_EQ(contents(folder / "sub/made.svg"), "<svg/>\n");
    EXPECT_EQ(contents(folder / "absolute.svg"), "<svg/>\n");
    EXPECT_EQ(fs::directory_iterator(folder / "sub")->path().filename(), "made.svg");
}

// A name as long as the folder allows, whose temporary name with its suffix would be longer.
TEST(PictureFile, TakesTheLongestNameTheFolderAllows) {
    Folder folder;
    const long longest = pathconf((folder / "").c_str(), _PC_NAME_MAX);
    ASSERT_GT(longest, 10);
    for (const std::string& name :
         {std::string(static_cast<std::size_t>(longest) - 4, 'p') + ".svg",
          std::string(static_cast<std::size_t>(longest) - 7, 'q') + "\xc3\xa9.svg"}) {
        const Written w = write_picture(folder / name);
        ASSERT_EQ(w.opened, 0) << w.err;
        EXPECT_TRUE(w.committed) << w.err;
        EXPECT_EQ(contents(folder / name), "<svg/>\n");
    }
    // Nothing left beside them.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "")) ++files;
    EXPECT_EQ(files, 2u) << folder.names();
}

}  // namespace
